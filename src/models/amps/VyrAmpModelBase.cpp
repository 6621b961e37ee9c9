#include "models/amps/VyrAmpModelBase.h"

#include "dsp/WideVectors.h"
#include "models/LevelKnob.h"
#include "models/amps/TaperCurve.h"

#include <juce_dsp/juce_dsp.h>

namespace vyr
{
namespace
{

using FilterType = ParametricFilter::Type;

constexpr int firstRowOfOutputFilter[] { AmpRow::equaliserLowShelf, AmpRow::equaliserPeaks,
                                         AmpRow::equaliserPeaks + AmpRow::rowsPerPeak,
                                         AmpRow::equaliserPeaks + 2 * AmpRow::rowsPerPeak, AmpRow::equaliserHighShelf };

constexpr double lowestClipperGain = 32.0;
/** Each of the two stages through which drive and master follow their knobs; together they arrive within 60 dB in
    some 40 ms. */
constexpr float knobDecayMilliseconds = 30.0f;

/** The top of the band that the head keeps, as a share of the rate, and how far it takes down what lies above. */
constexpr double bandLimitPassShare = 0.41, bandLimitStopDb = -60.0;

} // namespace

VyrAmpModelBase::VyrAmpModelBase (EffectTypeId typeId, double initialSampleRate)
    : VyrEffectDsp (initialSampleRate),
      head (getAmpHead (typeId)),
      parameters (makeParameterTable (head)),
      core (head, loadModelData(), initialSampleRate, 1.0 - calcDecayCoefficient (knobDecayMilliseconds)),
      outputFilters { { { FilterType::lowShelf, 10.0f },
                        { FilterType::peak, 320.0f },
                        { FilterType::peak, 3200.0f },
                        { FilterType::peak, 7500.0f },
                        { FilterType::highShelf, 20000.0f } } }
{
    designBandLimit (initialSampleRate);
    setParameterTable (parameters);
}

void VyrAmpModelBase::designBandLimit (double rate)
{
    // Elliptic, so that it is steep with few sections.
    const auto sections = juce::dsp::FilterDesign<double>::designIIRLowpassHighOrderEllipticMethod (
        bandLimitPassShare * rate, rate, 0.5 - bandLimitPassShare, -0.1, bandLimitStopDb);

    jassert (sections.size() <= static_cast<int> (bandLimitSections));

    for (int i = 0; i < static_cast<int> (bandLimitSections); ++i)
    {
        if (i < sections.size())
        {
            const auto& c = sections[i]->coefficients;
            const auto isFirstOrder = c.size() == 3;
            bandLimit.setCoefficients (
                static_cast<size_t> (i),
                { c[0], c[1], isFirstOrder ? 0.0 : c[2], -c[isFirstOrder ? 2 : 3], isFirstOrder ? 0.0 : -c[4] });
        }
        else
        {
            bandLimit.setCoefficients (static_cast<size_t> (i), { 1.0, 0.0, 0.0, 0.0, 0.0 });
        }
    }
}

AmpModelData VyrAmpModelBase::loadModelData()
{
    initStateBlock (sharedStateSize + AmpModelData::numWords * sizeof (float), loadResource (head.modelData));
    return AmpModelData (modelData.first<AmpModelData::numWords>());
}

void VyrAmpModelBase::setParameter (int index, float value)
{
    if (! juce::isPositiveAndBelow (index, AmpRow::count))
        return;

    // Beyond their ranges the filters would not be stable.
    const auto limited = std::min (std::max (getParameterMin (index), value), getParameterMax (index));
    setNormalisedParameter (index, limited);

    if (findKnobRow (index) >= 0)
    {
        storeKnob (index, limited);
        knobsMoved.store (true, std::memory_order_release);
    }
    else if (index < AmpRow::equaliserLowShelf)
    {
        updateVoicing();
    }
    else
    {
        updateOutputStages();
    }
}

void VyrAmpModelBase::setParameterOnAudioThread (int index, float value) noexcept
{
    if (takesValuesOnAudioThread (index))
    {
        storeKnob (index, std::min (std::max (getParameterMin (index), value), getParameterMax (index)));
        updateKnobs();
    }
}

int VyrAmpModelBase::findKnobRow (int row) noexcept
{
    return row < AmpRow::numKnobs         ? row
           : row == AmpRow::gainFloor     ? AmpRow::numKnobs
           : row == AmpRow::gainCurvature ? AmpRow::numKnobs + 1
                                          : -1;
}

float VyrAmpModelBase::getKnobPosition (int row) const noexcept
{
    const auto& knob = knobRows[static_cast<size_t> (findKnobRow (row))];
    return normaliseParameter (row, knob.load (std::memory_order_relaxed));
}

void VyrAmpModelBase::storeKnob (int row, float value) noexcept
{
    knobRows[static_cast<size_t> (findKnobRow (row))].store (value, std::memory_order_relaxed);
}

void VyrAmpModelBase::takeKnobs() noexcept
{
    if (knobsMoved.exchange (false, std::memory_order_acquire))
        updateKnobs();
}

void VyrAmpModelBase::updateKnobs() noexcept
{
    const auto getPosition = [this] (int row) { return getKnobPosition (row); };
    const TaperCurve taper { getPosition (AmpRow::gainFloor), 1.0, 2.0 * getPosition (AmpRow::gainCurvature) - 1.0 };
    const auto gain = static_cast<float> (taper.evaluate (getPosition (AmpRow::gain)));

    auto& knobs = core.knobs;
    knobs.drive = (gain * gain + gain) / 2.0f;
    knobs.master = juce::square (getPosition (AmpRow::master));
    knobs.bass.setTargetValue (getPosition (AmpRow::bass));
    knobs.middle.setTargetValue (getPosition (AmpRow::middle));
    knobs.treble.setTargetValue (getPosition (AmpRow::treble));
    knobs.output.setTargetValue (juce::square (getPosition (AmpRow::output)));
    knobs.presence.setTargetValue (static_cast<float> (applyLaw (head.presenceLaw, getPosition (AmpRow::presence))));
    knobs.level.setTargetValue (levelKnobGain (getPosition (AmpRow::level)));
}

void VyrAmpModelBase::updateVoicing() noexcept
{
    const auto isOn = [this] (int row) { return juce::roundToInt (getValue (row)) != 0; };
    const auto hertz = [this] (int row) { return static_cast<float> (limitCorner (getValue (row), sampleRate)); };
    const auto decibels = [this] (int row) { return getTenths (row + AmpRow::gainOffset); };

    const auto peak = [&] (int firstRow, int number, double rate)
    {
        const auto row = firstRow + number * AmpRow::rowsPerPeak;
        return calcPeakCoeffs (hertz (row), decibels (row), getTenths (row + AmpRow::qOffset), rate);
    };

    const auto outputRate = AmpCore::outputRateFactor * static_cast<double> (sampleRate);

    using enum AmpCore::Voicing::ToneStackPosition;

    core.setVoicing ({
        .lowCutPole = getPosition (AmpRow::lowCutPole),
        .inputHighPass = calcOnePoleHighPass (hertz (AmpRow::inputHighPass)),
        .preVoicing = { peak (AmpRow::preVoicing, 0, sampleRate), peak (AmpRow::preVoicing, 1, sampleRate) },
        .toneStackPosition = isOn (AmpRow::toneStackPosition) ? afterClipper : beforeClipper,
        .clipperGain = std::ldexp (lowestClipperGain, juce::roundToInt (getValue (AmpRow::gainExponent))),
        .powerHighPass = calcOnePoleHighPass (hertz (AmpRow::powerHighPass)),
        .power = { isOn (AmpRow::powerCurve), isOn (AmpRow::powerFilter), isOn (AmpRow::powerSag),
                   getPosition (AmpRow::powerDrive) },
        .powerShelf = calcHighShelfHighCorner (hertz (AmpRow::powerShelf), decibels (AmpRow::powerShelf), outputRate),
        .outputGain =
            getValue (AmpRow::powerLevel) / 100.0 * juce::Decibels::decibelsToGain (getTenths (AmpRow::outputTrim)),
        .postVoicing = { peak (AmpRow::postVoicing, 0, outputRate), peak (AmpRow::postVoicing, 1, outputRate),
                         peak (AmpRow::postVoicing, 2, outputRate), peak (AmpRow::postVoicing, 3, outputRate) },
        .presenceShelf =
            calcHighShelfLowCorner (hertz (AmpRow::presenceShelf), decibels (AmpRow::presenceShelf), outputRate),
    });
}

void VyrAmpModelBase::updateOutputStages() noexcept
{
    for (size_t i = 0; i < outputFilters.size(); ++i)
    {
        const auto row = firstRowOfOutputFilter[i];
        outputFilters[i].setFrequencyAndGain (getValue (row), getTenths (row + AmpRow::gainOffset));

        if (row != AmpRow::equaliserLowShelf && row != AmpRow::equaliserHighShelf)
            outputFilters[i].setQ (getTenths (row + AmpRow::qOffset));
    }

    saturationStage.setInputScale (getPosition (AmpRow::saturationInput));
    saturationStage.setAmount (getPosition (AmpRow::saturationAmount));
}

void VyrAmpModelBase::prepare (double newSampleRate, int newBlockSize)
{
    VyrEffectDsp::prepare (newSampleRate, newBlockSize);

    for (auto& filter : outputFilters)
        filter.prepare (newSampleRate);

    saturationStage.setSampleRate (newSampleRate);
    saturationRate.reset();

    bandLimit.reset();
}

void VyrAmpModelBase::setSampleRate (float newSampleRate)
{
    VyrEffectDsp::setSampleRate (newSampleRate);
    takeKnobs();
    core.setSampleRate (newSampleRate);
}

VORDA_WIDE_VECTORS void VyrAmpModelBase::processSaturation (float* samples, int numSamples) noexcept
{
    const auto isSaturating = ! saturationStage.leavesAlone();

    if (! std::exchange (wasSaturating, isSaturating))
        saturationRate.reset();

    if (! isSaturating)
        return;

    for (int start = 0; start < numSamples; start += saturationPieceLength)
    {
        const auto piece =
            std::span (samples + start, static_cast<size_t> (std::min (saturationPieceLength, numSamples - start)));
        const auto raised = saturationRate.processUp (piece);
        saturationStage.process (raised.data(), static_cast<int> (raised.size()));
        saturationRate.processDown (piece);
    }
}

void VyrAmpModelBase::process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs,
                               int numSamples)
{
    const juce::ScopedNoDenormals noDenormals;

    takeKnobs();
    core.process (inputs[0], outputs[0], numSamples);

    ParametricFilter::processInSeries (outputFilters, outputs[0], numSamples);

    processSaturation (outputs[0], numSamples);
    processBandLimit (outputs[0], numSamples);
}

VORDA_WIDE_VECTORS void VyrAmpModelBase::processBandLimit (float* samples, int numSamples) noexcept
{
    bandLimit.process<bandLimitSections> (std::span (samples, static_cast<size_t> (std::max (0, numSamples))));
}

} // namespace vyr
