#include "models/cabsdrives/VyrLoudness.h"

namespace vyr
{
namespace
{

enum Parameter
{
    amount,
    lowCorner,
    lowLift,
    highCorner,
    highLift,
    fullTrim,
    saturation
};

using enum ParamDefRow::Kind;

/** The gains count tenths of a decibel. */
constexpr auto decibelsPerStep = 0.1;

/** Saturation keeps the peaks 3 dB below full scale. */
constexpr auto saturationCeiling = 0.7;

constexpr ParamDefRow parameters[] {
    { "Mix", 0, 100, 0 },
    { "LowCorner", 1, 10000, 304, 1, "Hz", hertz },
    { "LowLift", 0, 240, 86, 1, "dB", decibels },
    { "HighCorner", 100, 16000, 3232, 1, "Hz", hertz },
    { "HighLift", 0, 240, 93, 1, "dB", decibels },
    { "Trim", 0, 240, 9, 1, "dB", decibels },
    { "Saturation", 0, 1, 0, 1, "", toggle },
};

} // namespace

VyrLoudness::VyrLoudness (double initialSampleRate)
    : GlidingEffect (EffectTypeId::loudness, initialSampleRate, Channels::stereo, parameters)
{
    // The gains and the rounding ramp from one tuning to the next, and the corners step along ramps of their own.
    rampToTunings();
}

void VyrLoudness::applyKnobs() noexcept
{
    // The lifts and the trim are gains, which ramp to where the knobs will be at the next tuning. The power of ten
    // is taken as a natural exponential, which costs half as much.
    const auto getGain = [this] (int index)
    {
        const auto decibels = getKnobAhead (index) * decibelsPerStep * getPositionAhead (amount);
        return static_cast<float> (std::exp (decibels * std::numbers::ln10 / 20.0));
    };

    lowGain.rampTo (getGain (lowLift), getRampLength());
    highGain.rampTo (getGain (highLift), getRampLength());
    trim.rampTo (1.0f / getGain (fullTrim), getRampLength());
    rounding.rampTo (static_cast<float> (getKnobAhead (saturation) / juce::square (saturationCeiling)),
                     getRampLength());

    // A corner takes a tangent, which a sweep of Mix or a lift should not cost with every tuning. The shelves ramp
    // to the corners where the knobs will be at the next tuning.
    if (const Corners corners { getKnobAhead (lowCorner), getKnobAhead (highCorner) }; corners != tunedCorners)
    {
        tunedCorners = corners;
        shares.rampTo ({ cmn::OnePoleFilter::getShare (corners[0], sampleRate),
                         cmn::OnePoleFilter::getShare (corners[1], sampleRate) },
                       steps.restart (getRampLength()));

        if (! shares.isRamping())
            applyShares();
    }
}

void VyrLoudness::applyShares() noexcept
{
    for (auto& [low, high] : shelves)
    {
        low.setShare (shares[0]);
        high.setShare (shares[1]);
    }
}

void VyrLoudness::render (std::span<float> left, std::span<float> right) noexcept
{
    steps.play (
        left, right, [this] { return shares.isRamping(); },
        [this]
        {
            shares.step();
            applyShares();
        },
        [this] (std::span<float> leftRun, std::span<float> rightRun) { liftPiece (leftRun, rightRun); });
}

void VyrLoudness::liftPiece (std::span<float> left, std::span<float> right) noexcept
{
    // Gains that hold for the whole piece are read once, and ramps are laid out once for both channels.
    const auto gains = { &lowGain, &highGain, &trim, &rounding };

    if (std::ranges::any_of (gains, &GainRamp::isRamping))
    {
        std::array<std::array<float, longestPiece>, std::tuple_size_v<Gains>> ramps;
        const auto count = left.size();

        for (size_t gain = 0; const auto* ramp : gains)
            ramp->fill (std::span (ramps[gain++]).first (count));

        lift (left, right,
              [&ramps] (size_t i) {
                  return Gains { ramps[0][i], ramps[1][i], ramps[2][i], ramps[3][i] };
              });
    }
    else
        lift (left, right,
              [held = Gains { lowGain.at (0), highGain.at (0), trim.at (0), rounding.at (0) }] (size_t)
              { return held; });

    for (auto* gain : gains)
        gain->advance (left.size());
}

template <typename GainsAt>
void VyrLoudness::lift (std::span<float> left, std::span<float> right, GainsAt gainsAt) noexcept
{
    for (size_t channel = 0; const auto samples : { left, right })
    {
        auto& [low, high] = shelves[channel++];

        for (size_t i = 0; i < samples.size(); ++i)
        {
            const double x = samples[i];
            const auto [lowLift, highLift, trimGain, roundness] = gainsAt (i);
            const auto lifted = trimGain * high.highShelf (x + (lowLift - 1.0) * low.lowPass (x), highLift);
            samples[i] = static_cast<float> (lifted / std::sqrt (1.0 + roundness * lifted * lifted));
        }
    }
}

} // namespace vyr
