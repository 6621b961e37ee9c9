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

} // namespace

VyrGraphEqGuitar::VyrGraphEqGuitar (double initialSampleRate)
    : GlidingEffect (EffectTypeId::graphEqGuitar, initialSampleRate, Channels::mono, parameters)
{
    // A slider moves every band, and seven designs cost more than the ramps between them.
    rampToTunings();
    setSampleRate (sampleRate);
}

void VyrGraphEqGuitar::setParameter (int index, float value) noexcept
{
    if (! juce::isPositiveAndBelow (index, numBands))
        return GlidingEffect::setParameter (index, value);

    // A host may send every block the value that a slider has already.
    const auto clamped = std::clamp (value, getParameterMin (index), getParameterMax (index));

    if (slidersDb[static_cast<size_t> (index)].exchange (clamped, std::memory_order_relaxed) != clamped)
        slidersMoved.store (true, std::memory_order_release);
}

void VyrGraphEqGuitar::setSampleRate (float newSampleRate)
{
    GlidingEffect::setSampleRate (newSampleRate);

    // A peak of half-gain h has the response (1 - w^2 + j w h / q) / (1 - w^2 + j w / (q h)), w its frequency against
    // the corner, warped.
    for (size_t filter = 0; filter < numBands; ++filter)
    {
        const auto corner = cmn::warpFrequency (bands[filter].frequency, sampleRate);

        for (size_t centre = 0; centre < numBands; ++centre)
        {
            const auto w = cmn::warpFrequency (bands[centre].frequency, sampleRate) / corner;
            responses[filter][centre] = { juce::square (1.0 - w * w), juce::square (w / bands[filter].q) };
        }
    }

    solvedGains.fill (1.0);
    takeSliders();
    solveBandGains (mostRounds);
}

void VyrGraphEqGuitar::takeKnobs() noexcept
{
    if (slidersMoved.exchange (false, std::memory_order_acquire))
        takeSliders();

    if (roundsLeft > 0)
        solveBandGains (roundsABlock);
}

void VyrGraphEqGuitar::takeSliders() noexcept
{
    for (size_t band = 0; band < numBands; ++band)
        sliderPowers[band] = std::pow (10.0, slidersDb[band].load (std::memory_order_relaxed) / 20.0);

    roundsLeft = mostRounds;
}

void VyrGraphEqGuitar::solveBandGains (int rounds) noexcept
{
    // Where a round moves no band's power by more than this, the response is within 0.0002 dB of every slider.
    constexpr auto settled = 2.3e-5;

    // Gains as powers, so that a round takes no logarithm. A slider that moves a little starts the rounds from the
    // gains that it moves away from, which a round or two then settle again.
    const auto& sliders = sliderPowers;
    auto& gains = solvedGains;

    // Each band in turn takes up what is still missing at its centre.
    for (; rounds > 0 && roundsLeft > 0; --rounds)
    {
        auto largestMove = 0.0;

        for (size_t band = 0; band < numBands; ++band)
        {
            auto power = 1.0;

            for (size_t filter = 0; filter < numBands; ++filter)
            {
                const auto [plain, bandPath] = responses[filter][band];
                const auto gain = gains[filter];
                power *= gain * (plain + gain * bandPath) / (gain * plain + bandPath);
            }

            const auto move = sliders[band] / std::sqrt (power);
            gains[band] *= move;
            largestMove = std::max (largestMove, std::abs (move - 1.0));
        }

        roundsLeft = largestMove < settled ? 0 : roundsLeft - 1;
    }

    for (size_t band = 0; band < numBands; ++band)
        setTarget (static_cast<int> (band), static_cast<float> (20.0 * std::log10 (gains[band])));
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
