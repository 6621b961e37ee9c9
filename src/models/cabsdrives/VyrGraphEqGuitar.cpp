#include "models/cabsdrives/VyrGraphEqGuitar.h"

namespace vyr
{
namespace
{

constexpr ParamDefRow slider (const char* name, float rangeDb = 15.0f)
{
    return { name, -rangeDb, rangeDb, 0, 1, "dB", ParamDefRow::Kind::decibels };
}

constexpr int level = VyrGraphEqGuitar::numBands;

constexpr ParamDefRow parameters[] { slider ("160"),  slider ("400"),  slider ("800"),   slider ("1600"),
                                     slider ("3200"), slider ("6400"), slider ("12000"), slider ("Level", 20.0f) };

struct Band
{
    double frequency, q;
};

/** Each is wide enough to meet its neighbours. The highest ones make up for the narrowing near half the rate. */
constexpr Band bands[VyrGraphEqGuitar::numBands] { { 160.0, 0.75 }, { 400.0, 0.95 }, { 800.0, 1.1 },  { 1600.0, 1.1 },
                                                   { 3200.0, 1.1 }, { 6400.0, 1.0 }, { 12000.0, 0.7 } };

void tune (cmn::StateVariableFilter& filter, size_t band, double gainDb, double sampleRate)
{
    filter.setPeak (bands[band].frequency, bands[band].q, gainDb, sampleRate);
}

} // namespace

VyrGraphEqGuitar::VyrGraphEqGuitar (double initialSampleRate)
    : GlidingEffect (EffectTypeId::graphEqGuitar, initialSampleRate, Channels::mono, parameters)
{
    // A slider moves every band, and seven designs cost more than the ramps between them.
    rampToTunings();
}

void VyrGraphEqGuitar::setParameter (int index, float value)
{
    if (! juce::isPositiveAndBelow (index, numBands))
        return GlidingEffect::setParameter (index, value);

    slidersDb[static_cast<size_t> (index)] = std::clamp (value, getParameterMin (index), getParameterMax (index));
    solveBandGains();
}

void VyrGraphEqGuitar::setSampleRate (float newSampleRate)
{
    GlidingEffect::setSampleRate (newSampleRate);
    solveBandGains();
}

void VyrGraphEqGuitar::solveBandGains()
{
    constexpr auto numRounds = 24;
    std::array<cmn::StateVariableFilter, numBands> trial;
    std::array<double, numBands> gainsDb {};

    for (size_t band = 0; band < numBands; ++band)
        tune (trial[band], band, 0.0, sampleRate);

    // Each band in turn takes up what is still missing at its centre.
    for (int round = 0; round < numRounds; ++round)
    {
        for (size_t band = 0; band < numBands; ++band)
        {
            gainsDb[band] += slidersDb[band];

            for (const auto& filter : trial)
                gainsDb[band] -= filter.getGainDb (bands[band].frequency, sampleRate);

            tune (trial[band], band, gainsDb[band], sampleRate);
        }
    }

    for (int band = 0; const auto gainDb : gainsDb)
        setTarget (band++, static_cast<float> (gainDb));
}

void VyrGraphEqGuitar::reset()
{
    bandStates = lowStates = {};

    for (size_t band = 0; band < numBands; ++band)
        corners[band] = cmn::warpFrequency (bands[band].frequency, sampleRate);
}

void VyrGraphEqGuitar::applyKnobs() noexcept
{
    decltype (coefficients)::Values tuned;

    for (size_t band = 0; band < numBands; ++band)
    {
        // Q holds where the gain is half as many decibels, so a cut is the mirror image of a boost.
        const auto halfGain = std::pow (10.0, getKnobAhead (static_cast<int> (band)) / 40.0);
        const auto bandDamping = 1.0 / (bands[band].q * halfGain);
        tuned[damping * numBands + band] = bandDamping;
        tuned[scale * numBands + band] = 1.0 / (1.0 + corners[band] * (corners[band] + bandDamping));
        tuned[bandGain * numBands + band] = halfGain / bands[band].q;
    }

    coefficients.rampTo (tuned, (getRampLength() + samplesPerStep - 1) / samplesPerStep);
    samplesUntilStep = 0;
    outputGain.rampTo (static_cast<float> (decibelsToGain (getKnobAhead (level))), getRampLength());
}

void VyrGraphEqGuitar::render (std::span<float> samples, std::span<float>) noexcept
{
    outputGain.applyTo (samples);
    outputGain.advance (samples.size());

    for (auto& x : samples)
    {
        if (samplesUntilStep == 0)
        {
            coefficients.step();
            samplesUntilStep = samplesPerStep;
        }

        --samplesUntilStep;
        double y = x;

        for (size_t band = 0; band < numBands; ++band)
        {
            const auto corner = corners[band], bandDamping = coefficients[damping * numBands + band];
            auto& bandState = bandStates[band];
            auto& lowState = lowStates[band];

            const auto high =
                (y - (bandDamping + corner) * bandState - lowState) * coefficients[scale * numBands + band];
            const auto bandPass = bandState + corner * high;
            const auto low = lowState + corner * bandPass;
            bandState = bandPass + corner * high;
            lowState = low + corner * bandPass;
            y = 1.0 * high + coefficients[bandGain * numBands + band] * bandPass + 1.0 * low;
        }

        x = static_cast<float> (y);
    }
}

} // namespace vyr
