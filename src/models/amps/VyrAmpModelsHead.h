#pragma once

#include "models/VyrEffectDspChain.h"

#include <optional>

namespace vyr
{

/** Plays one of nineteen heads, chosen by a parameter, at a level that matches it to the others. A switch fades to a
    newly built head, which takes over the positions of the knobs. */
class VyrAmpModelsHead final : public VyrEffectDspChain
{
public:
    enum Row : int
    {
        model,
        gain,
        bass,
        middle,
        treble,
        presence,
        master,
        level
    };

    explicit VyrAmpModelsHead (double initialSampleRate);

    EffectTypeId getTypeId() const override { return EffectTypeId::ampModelsHead; }
    void setParameter (int index, float value) override;
    void prepare (double newSampleRate, int newBlockSize) override;

private:
    class Dsp_AmpModel;

    void rebuild();
    void forwardKnob (int row);

    std::optional<int> modelIndex;
    std::shared_ptr<Dsp_AmpModel> currentStage;
};

} // namespace vyr
