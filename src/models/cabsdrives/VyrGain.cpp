#include "models/cabsdrives/VyrGain.h"

namespace vyr
{
namespace
{

enum Parameter
{
    boost
};

constexpr ParamDefRow parameters[] { { "Gain", 0, 100, 25 } };
constexpr auto fullBoostDb = 24.0;

} // namespace

VyrGain::VyrGain (double initialSampleRate)
    : GlidingEffect (EffectTypeId::gain, initialSampleRate, Channels::stereo, parameters)
{
    // A block of gains costs about as much as following the knob and the exponential, which then come once a piece.
    rampToTunings();
}

void VyrGain::applyKnobs() noexcept
{
    // The power of ten that decibelsToGain() takes, as a natural exponential in single precision, which costs a
    // fifth as much and rounds to the same gain or the next one.
    const auto nepers = static_cast<float> (fullBoostDb * std::numbers::ln10 / 20.0 * getPositionAhead (boost));
    gain.rampTo (std::exp (nepers), getRampLength());
}

void VyrGain::render (std::span<float> left, std::span<float> right) noexcept
{
    gain.applyTo (left, right);
    gain.advance (left.size());
}

} // namespace vyr
