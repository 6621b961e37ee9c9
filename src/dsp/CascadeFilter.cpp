#include "dsp/CascadeFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cmn
{
namespace
{
constexpr auto lowestFrequency = 0.1f;
constexpr auto limitBelowHalfRate = 500.0f;
constexpr auto lowestQ = 0.001f;
constexpr auto largestRatioWithoutFade = 3.0f;
} // namespace

CascadeFilter::CascadeFilter (float rate, Type initialType, float initialFrequency, float initialQ, int initialOrder)
    : sampleRate (rate),
      type (initialType),
      frequency (std::max (lowestFrequency, initialFrequency)),
      q (initialQ),
      order (std::clamp (initialOrder, 0, highestOrder))
{
    updateCoefficients();
}

void CascadeFilter::setFrequency (float newFrequency) noexcept
{
    newFrequency = std::max (lowestFrequency, newFrequency);
    const auto ratio = std::max (frequency, newFrequency) / std::min (frequency, newFrequency);

    if (mayFade && (ratio > largestRatioWithoutFade || isAboveLimit (newFrequency) != isAboveLimit (frequency)))
    {
        fadingOut = current;
        fadeIsDue = true;
    }

    frequency = newFrequency;
    mayFade = true;
    updateCoefficients();
}

void CascadeFilter::setQAndFrequency (float newFrequency, float newQ) noexcept
{
    q = newQ;
    setFrequency (newFrequency);
}

void CascadeFilter::setType (Type newType) noexcept
{
    type = newType;
    updateCoefficients();
}

void CascadeFilter::setOrder (int newOrder) noexcept
{
    order = std::clamp (newOrder, 0, highestOrder - 1);
    reset();
    updateCoefficients();
}

void CascadeFilter::reset() noexcept
{
    current.histories.fill ({});
    fadeIsDue = false;
}

void CascadeFilter::processBlock (float* samples, int count) noexcept
{
    for (auto i = 0; i < count; ++i)
    {
        const auto input = samples[i];
        samples[i] = current.process (input, order);

        if (fadeIsDue)
            samples[i] = std::lerp (fadingOut.process (input, order), samples[i],
                                    static_cast<float> (i) / static_cast<float> (count));
    }

    if (count > 0)
        fadeIsDue = false;
}

bool CascadeFilter::isAboveLimit (float candidate) const noexcept
{
    return candidate > std::floor (std::nearbyint (sampleRate) / 2.0f) - limitBelowHalfRate;
}

void CascadeFilter::updateCoefficients() noexcept
{
    current.c = isAboveLimit (frequency) ? designAboveLimit() : design();
}

CascadeFilter::Coefficients CascadeFilter::design() const noexcept
{
    const auto w = 2.0 * std::numbers::pi * frequency / sampleRate;
    const auto cosine = std::cos (w);

    // The sections share a resonance between them, so that together they peak as one would.
    const double sectionQ = q > 1.0f ? std::pow (q, 1.0 / (order + 1)) : std::max (lowestQ, q);
    const auto alpha = std::sin (w) / (2.0 * (type == Type::notch ? std::sqrt (sectionQ) : sectionQ));

    const auto biquad = [&] (double b0, double b1, double b2) -> Coefficients
    {
        const auto a0 = 1.0 + alpha;
        return { b0 / a0, b1 / a0, b2 / a0, 2.0 * cosine / a0, (alpha - 1.0) / a0 };
    };

    const auto pole = std::exp (-w);
    const auto bandGain = alpha * std::sqrt (sectionQ + 1.0);

    switch (type)
    {
        case Type::onePoleHighPass:
            return { .b0 = (1.0 + pole) / 2.0, .b1 = -(1.0 + pole) / 2.0, .p1 = pole };
        case Type::lowPass:
            return biquad ((1.0 - cosine) / 2.0, 1.0 - cosine, (1.0 - cosine) / 2.0);
        case Type::highPass:
            return biquad ((1.0 + cosine) / 2.0, -(1.0 + cosine), (1.0 + cosine) / 2.0);
        case Type::bandPass:
            return biquad (bandGain, 0.0, -bandGain);
        case Type::notch:
            return biquad (1.0, -2.0 * cosine, 1.0);
        case Type::peak:
        case Type::lowShelf:
        case Type::highShelf:
            return { .b0 = 1.0 };
        case Type::onePoleLowPass:
            break;
    }

    return { .b0 = 1.0 - pole, .p1 = pole };
}

/** What each response tends to as its frequency leaves the band. */
CascadeFilter::Coefficients CascadeFilter::designAboveLimit() const noexcept
{
    if (type == Type::onePoleHighPass)
        return { .b0 = 0.5, .b1 = -0.5 };

    return { .b0 = type == Type::highPass || type == Type::bandPass ? 0.0 : 1.0 };
}

} // namespace cmn
