#include "models/cabsdrives/VyrVolumePedal.h"

namespace vyr
{
namespace
{

enum Parameter
{
    pedal,
    pan
};

constexpr ParamDefRow parameters[] { { "Pedal", 0, 100, 50 }, { "Pan", -100, 100, 0 } };

/** For a pan that has come this far, 0 to 1, from the opposite side. The two sides' power adds up to the same at
    every position: a side panned hard keeps its level, and the middle gives each side 3 dB less. No side is ever
    raised, so a full-scale signal stays within full scale wherever it is panned. */
double getSideGain (double nearness)
{
    // The sine of a quarter turn at most, from its series up to the 13th power, which leaves it within 1e-9: a
    // fraction of what the gain's float keeps, for a sixth of what the library's sine counts.
    const auto angle = std::numbers::pi / 2.0 * nearness, squared = angle * angle;
    auto series = 1.0;

    // Each term is the one after it times the square over the next two whole numbers' product.
    for (const auto share : { 1.0 / 156.0, 1.0 / 110.0, 1.0 / 72.0, 1.0 / 42.0, 1.0 / 20.0, 1.0 / 6.0 })
        series = 1.0 - series * squared * share;

    return angle * series;
}

} // namespace

VyrVolumePedal::VyrVolumePedal (double initialSampleRate)
    : GlidingEffect (EffectTypeId::volumePedal, initialSampleRate, Channels::stereo, parameters)
{
    // A tuning costs more than a block of gains, so the gains ramp over the longest pieces: straight lines within half
    // a per cent of full scale of the laws even while a knob crosses its range in one glide.
    rampToTunings (longestRetuning);
}

void VyrVolumePedal::applyKnobs() noexcept
{
    // The pedal moves far more often than the pan, and the sides' law costs more than a block of gains.
    if (const auto balance = getPositionAhead (pan); balance != tunedBalance)
    {
        tunedBalance = balance;
        sideGains = { getSideGain (1.0 - balance), getSideGain (balance) };
    }

    const auto volume = volumeTaper (getPositionAhead (pedal));
    leftGain.rampTo (static_cast<float> (volume * sideGains[0]), getRampLength());
    rightGain.rampTo (static_cast<float> (volume * sideGains[1]), getRampLength());
}

void VyrVolumePedal::render (std::span<float> left, std::span<float> right) noexcept
{
    GainRamp::applyTo (leftGain, left, rightGain, right);
    leftGain.advance (left.size());
    rightGain.advance (right.size());
}

} // namespace vyr
