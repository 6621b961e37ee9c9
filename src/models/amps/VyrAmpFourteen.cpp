#include "models/amps/VyrAmpFourteen.h"

namespace vyr
{
namespace
{

constexpr float outputGain = 0.7f;

/** Feels instant, but hides the step between the channels and what is left in the one that rested. */
constexpr double switchSeconds = 0.02;

constexpr auto parameters = []
{
    auto rows = ampKnobRows;
    rows[AmpRow::output].defaultValue = 58;
    return rows;
}();

} // namespace

VyrAmpFourteen::VyrAmpFourteen (double initialSampleRate)
    : VyrEffectDsp (initialSampleRate),
      blueHead (EffectTypeId::ampFourteenBlue, initialSampleRate),
      redHead (EffectTypeId::ampFourteenRed, initialSampleRate)
{
    setParameterTable (parameters);
}

void VyrAmpFourteen::setParameter (int index, float value)
{
    blueHead.setParameter (index, value);
    redHead.setParameter (index, value);
}

void VyrAmpFourteen::setCurrentStep (int index, int step)
{
    if (index == channelIndex)
    {
        wantsRed = step > 0;
    }
    else if (index < getNumParameters())
    {
        VyrEffectDsp::setCurrentStep (index, step);
    }
    else
    {
        blueHead.setCurrentStep (index, step);
        redHead.setCurrentStep (index, step);
    }
}

int VyrAmpFourteen::getCurrentStep (int index) const
{
    if (index == channelIndex)
        return wantsRed ? 1 : 0;

    return index < getNumParameters() ? VyrEffectDsp::getCurrentStep (index) : blueHead.getCurrentStep (index);
}

void VyrAmpFourteen::prepare (double newSampleRate, int newBlockSize)
{
    VyrEffectDsp::prepare (newSampleRate, newBlockSize);
    blueHead.prepare (newSampleRate, newBlockSize);
    redHead.prepare (newSampleRate, newBlockSize);

    playsRed = wantsRed;
    crossfade.reset (newSampleRate, switchSeconds);
    outgoing.resize (static_cast<size_t> (newBlockSize));
}

void VyrAmpFourteen::process (const juce::MidiBuffer& midi, const float* const* inputs, float* const* outputs,
                              int numSamples)
{
    if (playsRed != wantsRed)
    {
        playsRed = ! playsRed;

        if (! crossfade.isRunning())
            getHead (playsRed).jumpToKnobs();

        crossfade.start();
    }

    // The outgoing channel runs first, because the other may overwrite the input.
    if (auto* const fading = outgoing.data(); crossfade.isRunning())
        getHead (! playsRed).process (midi, inputs, &fading, numSamples);

    getHead (playsRed).process (midi, inputs, outputs, numSamples);

    if (crossfade.isRunning())
    {
        crossfade.mix (outgoing.data(), outputs[0], outputs[0], numSamples);
        crossfade.advance (numSamples);
    }

    juce::FloatVectorOperations::multiply (outputs[0], outputGain, numSamples);
}

} // namespace vyr
