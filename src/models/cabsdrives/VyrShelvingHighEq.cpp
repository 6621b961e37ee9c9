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
    // A sweep of one knob takes only its own part of the design again.
    if (const auto hertz = static_cast<float> (getKnobAhead (corner)); hertz != tunedCorner)
    {
        tunedCorner = hertz;
        cornerPart = calcShelfCorner (hertz);
    }

    if (const auto decibels = static_cast<float> (getKnobAhead (gain)); decibels != tunedGain)
    {
        tunedGain = decibels;
        gainPart = calcShelfGain (decibels);
    }

    const auto design = calcHighShelfLowCorner (cornerPart, gainPart);

    coefficients.rampTo ({ design.b0, design.b1, design.a1 }, steps.restart (getRampLength()));

    if (! coefficients.isRamping())
        applyCoefficients();
}

void VyrShelvingHighEq::render (std::span<float> samples, std::span<float>) noexcept
{
    if (! coefficients.isRamping())
        return filter (samples);

    // Along a ramp the section's memories and coefficients stay in registers from one step to the next, and the
    // section takes the coefficients where the piece leaves them. The sum is the section's own, in its order.
    auto [x1, x2, y1, y2] = shelf.getMemories();

    steps.play (
        samples, {}, [this] { return coefficients.isRamping(); }, [this] { coefficients.step(); },
        [&] (std::span<float> run, std::span<float>)
        {
            const double b0 = coefficients[0], b1 = coefficients[1], a1 = coefficients[2];

            for (auto& sample : run)
            {
                const double x = sample;
                y1 = b0 * x + (b1 * x1 + a1 * y1);
                x1 = x;
                sample = static_cast<float> (y1);
            }
        });

    shelf.setMemories ({ x1, x2, y1, y2 });
    applyCoefficients();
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
