#include "models/cabsdrives/ImpulseEffect.h"

#include "models/CopySamples.h"
#include "models/DspConvolver.h"
#include "models/ImpulseData.h"

namespace vyr
{
namespace
{

/** The last rows of the table, and the ramps that carry their values. */
enum Knob
{
    lowCut,
    highCut,
    mix,
    level,
    numKnobs
};

/** What a low cut of 0 stands for. A filter at 0 Hz would hold its last offset for ever. */
constexpr auto lowestCutHz = 2.0f;

} // namespace

class ImpulseEffect::ImpulseStage final : public DspConvolver
{
public:
    ImpulseStage (ImpulseEffect& model, ImpulseLoader loader) : DspConvolver (model), load (std::move (loader)) {}

    void prepare (double rate, int longestBlock) override
    {
        const auto bytes = load();
        const auto [image, imageGain] = ImpulseData::parse (bytes);

        juce::AudioFormatManager formats;
        ImpulseData::registerFormats (formats);
        hasImpulse = ! image.empty() && convolver.loadImpulse (image.data(), image.size(), formats);
        gain = imageGain;
        DspConvolver::prepare (rate, longestBlock);
    }

    void process (const juce::MidiBuffer& midi, const float* input, float* output, int numSamples) override
    {
        if (hasImpulse)
            DspConvolver::process (midi, input, output, numSamples);
        else
            copySamples (input, output, numSamples);
    }

private:
    const ImpulseLoader load;
    bool hasImpulse = false;
};

ImpulseEffect::ImpulseEffect (double initialSampleRate) : VyrEffectDspChain (initialSampleRate)
{
    // Level has a ramp of its own, because it also scales the dry signal.
    ramps[outputGain].setTargetValue (1.0f);
}

int ImpulseEffect::getNumChoices() const noexcept
{
    return getNumParameters() - numKnobs;
}

void ImpulseEffect::setParameter (int index, float value)
{
    const auto limited = std::clamp (value, getParameterMin (index), getParameterMax (index));

    switch (const auto knob = index - getNumChoices())
    {
        case lowCut:
        case highCut:
            return ramps[static_cast<size_t> (knob)].setTargetValue (limited);
        case mix:
            return ramps[mix].setTargetValue (normaliseParameter (index, value));
        case level:
            return ramps[level].setTargetValue (juce::Decibels::decibelsToGain (limited));
        default:
            return choiceChanged();
    }
}

void ImpulseEffect::setImpulse (ImpulseLoader loader)
{
    updateFilterChain ({ std::make_shared<ImpulseStage> (*this, std::move (loader)) }, true);
}

void ImpulseEffect::chooseImpulse (cmn::ResourceRange family)
{
    auto place = 0;

    for (int index = 0; index < getNumChoices(); ++index)
        place = place * (getNumSteps (index) + 1) + getCurrentStep (index);

    if (std::exchange (chosenImpulse, place) != place)
        setImpulse ([id = family[place]] { return loadResource (id); });
}

void ImpulseEffect::prepare (double newSampleRate, int newBlockSize)
{
    VyrEffectDspChain::prepare (newSampleRate, newBlockSize);
    dry.resize (static_cast<size_t> (newBlockSize));
    lowCutFilter = highCutFilter = {};
    tuneCuts (ramps[lowCut].getCurrentValue(), ramps[highCut].getCurrentValue());

    const auto glideLength = std::max (1.0, newSampleRate * standardRampSeconds);
    lowCutStep = getParameterRange (getNumChoices() + lowCut) / static_cast<float> (glideLength);
    highCutStep = getParameterRange (getNumChoices() + highCut) / static_cast<float> (glideLength);
}

bool ImpulseEffect::cutsHaveMoved (float lowHz, float highKilohertz) noexcept
{
    // Retuned once a cut is one sample of a glide from end to end away from where it was tuned, a step that a cut
    // which jumps makes anyway, and once more where it arrives. The filters' design costs more than a sample.
    const auto hasMoved = [] (float now, float tuned, float step, bool isGliding)
    { return isGliding ? std::abs (now - tuned) >= step : now != tuned; };

    return hasMoved (lowHz, tunedLowHz, lowCutStep, ramps[lowCut].isSmoothing())
           || hasMoved (highKilohertz, tunedHighKilohertz, highCutStep, ramps[highCut].isSmoothing());
}

void ImpulseEffect::tuneCuts (float lowHz, float highKilohertz) noexcept
{
    tunedLowHz = lowHz;
    tunedHighKilohertz = highKilohertz;
    lowCutFilter.setHighPass (std::max (lowHz, lowestCutHz), cmn::StateVariableFilter::flatQ, sampleRate);
    highCutFilter.setLowPass (highKilohertz * 1000.0, cmn::StateVariableFilter::flatQ, sampleRate);
}

void ImpulseEffect::process (const juce::MidiBuffer& midi, const float* const* inputs, float* const* outputs,
                             int numSamples)
{
    const juce::ScopedNoDenormals noDenormals;
    auto* const output = outputs[0];

    copySamples (inputs[0], dry.data(), numSamples);
    VyrEffectDspChain::process (midi, inputs, outputs, numSamples);

    for (size_t i = 0; i < static_cast<size_t> (numSamples); ++i)
    {
        if (ramps[lowCut].isSmoothing() || ramps[highCut].isSmoothing())
        {
            const auto lowHz = ramps[lowCut].getNextValue(), highKilohertz = ramps[highCut].getNextValue();

            if (cutsHaveMoved (lowHz, highKilohertz))
                tuneCuts (lowHz, highKilohertz);
        }

        const auto wet = static_cast<float> (highCutFilter.process (lowCutFilter.process (output[i])));
        output[i] = dry[i] + ramps[mix].getNextValue() * (wet - dry[i]);
    }

    ramps[level].applyGain (output, numSamples);
}

} // namespace vyr
