#pragma once

#include "models/Crossfade.h"
#include "models/amps/VyrAmpModelBase.h"

namespace vyr
{

/** A head with a blue and a red channel under one set of knobs. Both follow the knobs, but only the chosen one runs. */
class VyrAmpFourteen final : public VyrEffectDsp
{
public:
    /** Not a row of the table: only setCurrentStep() and getCurrentStep() know it. Step 0 is blue and step 1 red. */
    static constexpr int channelIndex = 1024;

    explicit VyrAmpFourteen (double initialSampleRate);

    EffectTypeId getTypeId() const override { return EffectTypeId::ampFourteen; }
    void setParameter (int index, float value) override;

    /** The knobs, and the channel, which takes its step as its value. */
    bool takesValuesOnAudioThread (int index) const noexcept override
    {
        return index == channelIndex
               || (juce::isPositiveAndBelow (index, getNumParameters()) && blueHead.takesValuesOnAudioThread (index));
    }
    void setParameterOnAudioThread (int index, float value) noexcept override
    {
        if (index == channelIndex)
            wantsRed = value > 0.5f;

        blueHead.setParameterOnAudioThread (index, value);
        redHead.setParameterOnAudioThread (index, value);
    }
    void setCurrentStep (int index, int step) override;
    int getCurrentStep (int index) const override;
    void prepare (double newSampleRate, int newBlockSize) override;
    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) override;

private:
    VyrAmpModelBase& getHead (bool red) noexcept { return red ? redHead : blueHead; }

    VyrAmpModelBase blueHead, redHead;
    std::atomic<bool> wantsRed { false };

    // The audio thread's.
    bool playsRed = false;
    Crossfade crossfade;
    std::vector<float> outgoing;
};

} // namespace vyr
