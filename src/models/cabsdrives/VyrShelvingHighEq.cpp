#include "models/cabsdrives/VyrShelvingHighEq.h"

namespace vyr
{
namespace
{

enum Parameter
{
    corner,
    gain
};

constexpr std::array<ParamDefRow, 2> makeParameters (float defaultGainDb)
{
    return { { { "Corner", 100, 16000, 3581, 1, "Hz", ParamDefRow::Kind::hertz },
               { "Gain", -64, 24, defaultGainDb, 0.1f, "dB", ParamDefRow::Kind::decibels } } };
}

constexpr auto emphasis = makeParameters (4.5f), deEmphasis = makeParameters (-4.5f);

} // namespace

VyrShelvingHighEq::VyrShelvingHighEq (EffectTypeId id, double initialSampleRate)
    : GlidingEffect (id, initialSampleRate, Channels::mono,
                     id == EffectTypeId::shelvingHighEqEmphasis ? emphasis : deEmphasis)
{
    // A design takes a power, a sine and a cosine, which cost as much as a block of the shelf: the coefficients ramp
    // from one to the next over the longest pieces, in steps short enough that no step is heard.
    rampToTunings (longestRetuning);
}

void VyrShelvingHighEq::applyKnobs() noexcept
{
    const auto design =
        calcHighShelfLowCorner (static_cast<float> (getKnobAhead (corner)), static_cast<float> (getKnobAhead (gain)));

    coefficients.rampTo ({ design.b0, design.b1, design.a1 }, steps.restart (getRampLength()));

    if (! coefficients.isRamping())
        applyCoefficients();
}

void VyrShelvingHighEq::render (std::span<float> samples, std::span<float>) noexcept
{
    steps.play (
        samples, {}, [this] { return coefficients.isRamping(); },
        [this]
        {
            coefficients.step();
            applyCoefficients();
        },
        [this] (std::span<float> run, std::span<float>) { filter (run); });
}

void VyrShelvingHighEq::filter (std::span<float> samples) noexcept
{
    for (auto& x : samples)
        x = static_cast<float> (shelf.process (x));
}

void VyrShelvingHighEq::applyCoefficients() noexcept
{
    shelf.setCoefficients (coefficients[0], coefficients[1], 0.0, coefficients[2], 0.0);
}

} // namespace vyr
