#include "models/cabsdrives/ImpulseEffect.h"

#include "models/CopySamples.h"
#include "models/DspConvolver.h"
#include "models/ImpulseData.h"

#include <limits>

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

    void process (const juce::MidiBuffer&, const float* input, float* output, int numSamples) override
    {
        if (hasImpulse)
        {
            // A plain loop, which the compiler gives the vectors of the processor at hand.
            convolver.process (input, output, static_cast<size_t> (numSamples));

            if (gain != 1.0f)
                std::for_each (output, output + numSamples, [g = gain] (float& x) { x *= g; });
        }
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
    if (takesValuesOnAudioThread (index))
        setParameterOnAudioThread (index, value);
    else
        choiceChanged();
}

bool ImpulseEffect::takesValuesOnAudioThread (int index) const noexcept
{
    return index >= getNumChoices() && index < getNumParameters();
}

void ImpulseEffect::setParameterOnAudioThread (int index, float value) noexcept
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
            return;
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
    wet.resize (static_cast<size_t> (newBlockSize));
    lowCutFilter = highCutFilter = {};
    isTuned = false;
    tuneCuts (ramps[lowCut].getCurrentValue(), ramps[highCut].getCurrentValue());
    samplesUntilTuning = 0;

    // The ramps may have jumped to targets that no piece has seen, so the next glide works out its pace anew.
    tunedLowTarget = tunedHighTarget = std::numeric_limits<float>::quiet_NaN();
    samplesPerTuning = 1;

    const auto glideLength = std::max (1.0, newSampleRate * standardRampSeconds);
    lowCutStep = getParameterRange (getNumChoices() + lowCut) / static_cast<float> (glideLength);
    highCutStep = getParameterRange (getNumChoices() + highCut) / static_cast<float> (glideLength);
}

bool ImpulseEffect::cutTargetsHaveChanged() noexcept
{
    const auto low = ramps[lowCut].getTargetValue(), high = ramps[highCut].getTargetValue();
    const auto hasChanged = low != tunedLowTarget || high != tunedHighTarget;
    tunedLowTarget = low;
    tunedHighTarget = high;
    return hasChanged;
}

size_t ImpulseEffect::getSamplesPerTuning() noexcept
{
    auto most = longestTuning;

    // A gliding cut is retuned once it has come one sample of a glide from end to end from where it was tuned, a
    // step that a cut which jumps makes anyway. The filters' design costs more than a sample.
    for (const auto& [knob, glideStep] : { std::pair { lowCut, lowCutStep }, { highCut, highCutStep } })
    {
        auto& ramp = ramps[static_cast<size_t> (knob)];

        if (const auto step = ramp.isSmoothing() ? ramp.getStepSize() : 0.0f; step > 0.0f)
            most = std::min (most, static_cast<size_t> (std::max (1.0f, std::floor (glideStep / step + 1.0e-3f))));
    }

    return most;
}

void ImpulseEffect::tuneCuts (float lowHz, float highKilohertz) noexcept
{
    // Only the cut that moved: each design takes a tangent.
    if (std::exchange (tunedLowHz, lowHz) != lowHz || ! isTuned)
        lowCutFilter.setHighPass (std::max (lowHz, lowestCutHz), cmn::StateVariableFilter::flatQ, sampleRate);

    if (std::exchange (tunedHighKilohertz, highKilohertz) != highKilohertz || ! isTuned)
        highCutFilter.setLowPass (highKilohertz * 1000.0, cmn::StateVariableFilter::flatQ, sampleRate);

    isTuned = true;
}

void ImpulseEffect::process (const juce::MidiBuffer& midi, const float* const* inputs, float* const* outputs,
                             int numSamples)
{
    const juce::ScopedNoDenormals noDenormals;
    auto* const output = outputs[0];

    copySamples (inputs[0], dry.data(), numSamples);
    VyrEffectDspChain::process (midi, inputs, outputs, numSamples);

    // The cuts run a filter at a time over each piece, where the filter's memories stay in registers.
    const auto block = std::span (wet).first (static_cast<size_t> (numSamples));
    std::copy (output, output + numSamples, block.begin());

    for (size_t done = 0, total = static_cast<size_t> (numSamples); done < total;)
    {
        // Pieces run on across blocks, so that the sound does not depend on the host's block lengths. A new target
        // may move a cut faster than the piece under way allows.
        const auto lowCutGlides = ramps[lowCut].isSmoothing(), highCutGlides = ramps[highCut].isSmoothing();
        const auto isGliding = lowCutGlides || highCutGlides;
        auto tunedSamples = 0;

        // A cut's ramp keeps its speed until it is given a new target.
        if (isGliding && cutTargetsHaveChanged())
        {
            samplesPerTuning = getSamplesPerTuning();
            samplesUntilTuning = 0;
        }

        if (isGliding && samplesUntilTuning == 0)
        {
            samplesUntilTuning = samplesPerTuning;
            tuneCuts (ramps[lowCut].skip (1), ramps[highCut].skip (1));
            tunedSamples = 1;
        }
        else if (! isGliding)
        {
            // Once more where the cuts arrive.
            samplesUntilTuning = 0;

            if (ramps[lowCut].getCurrentValue() != tunedLowHz || ramps[highCut].getCurrentValue() != tunedHighKilohertz)
                tuneCuts (ramps[lowCut].getCurrentValue(), ramps[highCut].getCurrentValue());
        }

        const auto count = samplesUntilTuning > 0 ? std::min (total - done, samplesUntilTuning) : total - done;
        // A cut that holds stays where it is.
        if (lowCutGlides)
            ramps[lowCut].skip (static_cast<int> (count) - tunedSamples);

        if (highCutGlides)
            ramps[highCut].skip (static_cast<int> (count) - tunedSamples);
        samplesUntilTuning -= std::min (samplesUntilTuning, count);

        lowCutFilter.process (block.subspan (done, count));
        highCutFilter.process (block.subspan (done, count));
        done += count;
    }

    // Mixed once for the block, however many pieces its cuts took.
    std::ranges::transform (block, output, [] (double x) { return static_cast<float> (x); });
    ramps[mix].applyMix (output, dry.data(), numSamples);
    ramps[level].applyGain (output, numSamples);
}

} // namespace vyr
