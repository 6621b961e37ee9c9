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
}

void VyrShelvingHighEq::applyKnobs() noexcept
{
    shelf.setCoefficients (
        calcHighShelfLowCorner (static_cast<float> (getKnob (corner)), static_cast<float> (getKnob (gain))));
}

void VyrShelvingHighEq::render (std::span<float> samples, std::span<float>) noexcept
{
    for (auto& x : samples)
        x = static_cast<float> (shelf.process (x));
}

} // namespace vyr
