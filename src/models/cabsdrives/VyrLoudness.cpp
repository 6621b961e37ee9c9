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
    // The lifts and the trim are gains, which ramp to where the knobs will be at the next tuning. A sweep of a corner
    // leaves them ramping to where the last tuning aimed them.
    if (const GainKnobs knobs { getPositionAhead (amount), getKnobAhead (lowLift), getKnobAhead (highLift),
                                getKnobAhead (fullTrim), getKnobAhead (saturation) };
        knobs != tunedGainKnobs)
    {
        tunedGainKnobs = knobs;
        const auto [mix, low, high, fullCut, saturated] = knobs;

        // The power of ten is taken as a natural exponential in single precision, which costs a fraction as much.
        const auto getGain = [mix] (double lift)
        { return std::exp (static_cast<float> (lift * decibelsPerStep * mix * std::numbers::ln10 / 20.0)); };

        lowGain.rampTo (getGain (low), getRampLength());
        highGain.rampTo (getGain (high), getRampLength());
        trim.rampTo (1.0f / getGain (fullCut), getRampLength());
        rounding.rampTo (static_cast<float> (saturated / juce::square (saturationCeiling)), getRampLength());
    }

    // A corner takes a tangent, which a sweep of Mix or a lift should not cost with every tuning. The shelves ramp
    // to the corners where the knobs will be at the next tuning.
    if (const Corners corners { getKnobAhead (lowCorner), getKnobAhead (highCorner) }; corners != tunedCorners)
    {
        // Only a corner that moved takes its tangent again.
        for (size_t corner = 0; corner < corners.size(); ++corner)
            if (! tunedCorners || (*tunedCorners)[corner] != corners[corner])
                tunedShares[corner] = cmn::OnePoleFilter::getShare (corners[corner], sampleRate);

        tunedCorners = corners;
        shares.rampTo (tunedShares, steps.restart (getRampLength()));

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
    const auto gains = { &lowGain, &highGain, &trim, &rounding };

    // Held gains have nowhere to move on to, which saves the corners' short runs between steps a few loads.
    if (std::ranges::any_of (gains, &GainRamp::isRamping))
    {
        liftAlongRamps (left, right);

        for (auto* gain : gains)
            gain->advance (left.size());
    }
    else
        liftHeld (left, right);
}

void VyrLoudness::liftHeld (std::span<float> left, std::span<float> right) noexcept
{
    const double lowLift = lowGain.at (0), highLift = highGain.at (0), trimGain = trim.at (0),
                 roundness = rounding.at (0);

    for (size_t channel = 0; const auto samples : { left, right })
    {
        auto& [low, high] = shelves[channel++];

        for (auto& sample : samples)
        {
            const double x = sample;
            const auto lifted = trimGain * high.highShelf (x + (lowLift - 1.0) * low.lowPass (x), highLift);
            sample = static_cast<float> (lifted / std::sqrt (1.0 + roundness * lifted * lifted));
        }
    }
}

void VyrLoudness::liftAlongRamps (std::span<float> left, std::span<float> right) noexcept
{
    // Only the low lift comes before a filter, so only it is read in the filters' loop; the high lift, the trim and
    // the rounding follow in a pass of their own, which the compiler takes four samples at a time. The rounding, a
    // switch, seldom moves with the gains.
    const auto count = left.size();
    std::array<std::array<float, longestPiece>, 4> ramps;

    for (size_t gain = 0; const auto* ramp : { &lowGain, &highGain, &trim, &rounding })
        if (ramp->isRamping() || ramp != &rounding)
            ramp->fill (std::span (ramps[gain++]).first (count));

    // Named references rather than a structured binding, which the lambdas below could not capture in every compiler.
    const auto &lowLifts = ramps[0], &highLifts = ramps[1], &trims = ramps[2], &roundness = ramps[3];

    for (size_t channel = 0; const auto samples : { left, right })
    {
        auto& [low, high] = shelves[channel++];
        std::array<float, longestPiece> aboveHigh;

        for (size_t i = 0; i < count; ++i)
        {
            const double x = samples[i];
            const auto lowLifted = x + (lowLifts[i] - 1.0) * low.lowPass (x);
            samples[i] = static_cast<float> (lowLifted);
            aboveHigh[i] = static_cast<float> (high.highPass (lowLifted));
        }

        const auto round = [&] (auto roundnessAt)
        {
            for (size_t i = 0; i < count; ++i)
            {
                const auto lifted = trims[i] * (samples[i] + (highLifts[i] - 1.0f) * aboveHigh[i]);
                samples[i] = lifted / std::sqrt (1.0f + roundnessAt (i) * lifted * lifted);
            }
        };

        if (rounding.isRamping())
            round ([&roundness] (size_t i) { return roundness[i]; });
        else
            round ([held = rounding.at (0)] (size_t) { return held; });
    }
}

} // namespace vyr
