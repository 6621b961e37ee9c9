#include "models/amps/VyrAmpModelsHead.h"

#include "models/LevelKnob.h"
#include "models/amps/VyrAmpModelBase.h"

namespace vyr
{
namespace
{

using Id = EffectTypeId;

struct Choice
{
    EffectTypeId typeId;
    float outputLevel;
};

// clang-format off
/** Presets store the index, so the order is fixed. */
constexpr Choice choices[] {
    { Id::ampCstClean, 3.59829f },
    { Id::ampCstOverd, 0.773392f },
    { Id::ampFdDeluxe, 2.89716f },
    { Id::ampFdTwin, 2.14128f },
    { Id::ampFdBassman, 2.31296f },
    { Id::ampVxAC15, 4.99739f },
    { Id::ampVxAC15Tb, 4.67412f },
    { Id::ampVxAc30, 2.49679f },
    { Id::ampVxAc30Tb, 2.14481f },
    { Id::ampMsJTM45, 3.07323f },
    { Id::ampMsPlexi, 1.40371f },
    { Id::ampMsJCM800, 0.931151f },
    { Id::ampMsJCM900, 0.617547f },
    { Id::ampMsJCM2000, 0.532904f },
    { Id::ampMsJVM410, 0.507244f },
    { Id::ampMbRectifier, 0.648783f },
    { Id::ampSlo100, 0.607456f },
    { Id::ampDzHerbert, 0.719342f },
    { Id::ampBgEcstasy, 0.797598f },
};

constexpr ParamDefRow parameters[] {
    { "Model", 0, std::size (choices) - 1, 0 },
    ampKnobRows[AmpRow::gain],
    ampKnobRows[AmpRow::bass],
    ampKnobRows[AmpRow::middle],
    ampKnobRows[AmpRow::treble],
    ampKnobRows[AmpRow::presence],
    ampKnobRows[AmpRow::master],
    ampKnobRows[AmpRow::level],
};
// clang-format on

/** The head's row for each of the selector's, from gain to master. */
constexpr int headRows[] {
    AmpRow::gain, AmpRow::bass, AmpRow::middle, AmpRow::treble, AmpRow::presence, AmpRow::master
};

} // namespace

/** The level belongs to the stage, so that a loud head never plays at the level of a quiet one during a switch. */
class VyrAmpModelsHead::Dsp_AmpModel final : public Dsp
{
public:
    Dsp_AmpModel (VyrAmpModelsHead& selector, const Choice& choice)
        : Dsp (selector, choice.outputLevel),
          head (choice.typeId, selector.getSampleRate())
    {
    }

    void prepare (double rate, int maxSamples) override
    {
        const juce::ScopedLock scope (settingsLock);
        head.prepare (rate, maxSamples);
    }

    void setKnob (int headRow, float position)
    {
        const juce::ScopedLock scope (settingsLock);
        head.setParameterValue (headRow, position, true);
    }

    void process (const juce::MidiBuffer& midi, const float* input, float* output, int numSamples) override
    {
        head.process (midi, &input, &output, numSamples);
        juce::FloatVectorOperations::multiply (output, static_cast<float> (level), numSamples);
    }

private:
    /** A knob may move while the chain's thread prepares the head. The audio thread never takes this. */
    juce::CriticalSection settingsLock;
    VyrAmpModelBase head;
};

VyrAmpModelsHead::VyrAmpModelsHead (double initialSampleRate) : VyrEffectDspChain (initialSampleRate)
{
    setParameterTable (parameters);
}

void VyrAmpModelsHead::setParameter (int index, float value)
{
    if (index == model)
    {
        setNormalisedParameter (model, value);

        if (modelIndex.has_value())
            rebuild();
    }
    else if (index == level)
    {
        ramps[outputGain].setTargetValue (levelKnobGain (normaliseParameter (level, value)));
    }
    else if (index >= gain && index <= master)
    {
        setNormalisedParameter (index, normaliseParameter (index, value));
        forwardKnob (index);
    }
}

void VyrAmpModelsHead::prepare (double newSampleRate, int newBlockSize)
{
    // The first head is built here, for the rate at which it will play.
    setSampleRate (static_cast<float> (newSampleRate));
    rebuild();
    VyrEffectDspChain::prepare (newSampleRate, newBlockSize);
}

void VyrAmpModelsHead::rebuild()
{
    const auto index = juce::roundToInt (getNormalisedParameter (model));

    if (std::exchange (modelIndex, index) == index)
        return;

    // Without a head there is no stage, and the input passes through.
    const auto exists = juce::isPositiveAndBelow (index, std::ssize (choices));
    currentStage = exists ? std::make_shared<Dsp_AmpModel> (*this, choices[index]) : nullptr;

    for (int row = gain; row <= master; ++row)
        forwardKnob (row);

    updateFilterChain (exists ? StageList { currentStage } : StageList {}, true);
}

void VyrAmpModelsHead::forwardKnob (int row)
{
    if (currentStage != nullptr)
        currentStage->setKnob (headRows[row - gain], getNormalisedParameter (row));
}

} // namespace vyr
