#pragma once

#include "models/VyrEffectDspChain.h"

namespace vyr
{

/** A bass amplifier: a preamp of two triodes, a three-band equaliser and a fixed voicing. A change of the equaliser
    fades to new stages; gain, bright and level reach those that play. */
class VyrBassSvt final : public VyrEffectDspChain
{
public:
    enum Row : int
    {
        bassShift, // 0 cuts, 2 boosts
        midSelect, // 200, 800 or 3000 Hz
        bright,
        bass,
        middle,
        treble,
        gain,
        level
    };

    explicit VyrBassSvt (double initialSampleRate);
    ~VyrBassSvt() override;

    EffectTypeId getTypeId() const override { return EffectTypeId::bassSvt; }
    void setParameter (int index, float value) override;

    /** Gain, Bright and Level, which the stages and the output's ramp follow; the tone builds new stages. */
    bool takesValuesOnAudioThread (int index) const noexcept override
    {
        return index == gain || index == bright || index == level;
    }
    void setParameterOnAudioThread (int index, float value) noexcept override;

private:
    class Dsp_PreAmp;

    std::shared_ptr<Dsp> createToneStack();
    std::shared_ptr<Dsp> createBassSound();
    void rebuild();

    /** Positions, for the preamp to follow. */
    std::atomic<float> gainKnob {}, brightSwitch {};
};

} // namespace vyr
