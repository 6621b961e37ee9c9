#include "models/amps/ParametricFilter.h"

#include <juce_dsp/juce_dsp.h>

namespace vyr
{
namespace
{

constexpr double lowestFrequency = 2.0;   // Hz
constexpr double highestFrequency = 0.49; // of the sample rate
constexpr double lowestQ = 0.01;
constexpr double shelfQ = 0.7;
constexpr double lowestGain = 1e-15;

std::array<double, 6> asSecondOrder (const std::array<double, 4>& c)
{
    return { c[0], c[1], 0.0, c[2], c[3], 0.0 };
}

} // namespace

ParametricFilter::ParametricFilter (Type responseType, float frequencyHz, float quality, float gainDb) noexcept
    : type (responseType),
      frequency (frequencyHz),
      q (quality),
      gain (gainDb)
{
}

void ParametricFilter::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    updateCoefficients();
}

void ParametricFilter::setFrequencyAndGain (float frequencyHz, float gainDb) noexcept
{
    if (juce::approximatelyEqual (frequencyHz, frequency) && juce::approximatelyEqual (gainDb, gain.load()))
        return;

    frequency = frequencyHz;
    gain = gainDb;
    updateCoefficients();
}

void ParametricFilter::setQ (float quality) noexcept
{
    if (juce::approximatelyEqual (quality, q))
        return;

    q = quality;
    updateCoefficients();
}

bool ParametricFilter::isNeutral() const noexcept
{
    const auto usesGain = type == Type::peak || type == Type::lowShelf || type == Type::highShelf;
    return usesGain && juce::approximatelyEqual (gain.load(), 0.0f);
}

std::array<double, 6> ParametricFilter::design() const noexcept
{
    using Design = juce::dsp::IIR::ArrayCoefficients<double>;

    const auto hertz = std::min (std::max (lowestFrequency, double { frequency }), highestFrequency * sampleRate);
    const auto quality = std::max (lowestQ, double { q });
    const auto factor = std::max (lowestGain, juce::Decibels::decibelsToGain (double { gain }));

    // clang-format off
    switch (type)
    {
        case Type::firstOrderLowPass:  return asSecondOrder (Design::makeFirstOrderLowPass (sampleRate, hertz));
        case Type::firstOrderHighPass: return asSecondOrder (Design::makeFirstOrderHighPass (sampleRate, hertz));
        case Type::lowPass:            return Design::makeLowPass (sampleRate, hertz);
        case Type::highPass:           return Design::makeHighPass (sampleRate, hertz);
        case Type::bandPass:           return Design::makeBandPass (sampleRate, hertz, quality);
        case Type::notch:              return Design::makeNotch (sampleRate, hertz);
        case Type::peak:               return Design::makePeakFilter (sampleRate, hertz, quality, factor);
        case Type::lowShelf:           return Design::makeLowShelf (sampleRate, hertz, shelfQ, factor);
        case Type::highShelf:          return Design::makeHighShelf (sampleRate, hertz, shelfQ, factor);
        case Type::allPass:            break;
    }
    // clang-format on

    return Design::makeAllPass (sampleRate, hertz);
}

void ParametricFilter::updateCoefficients() noexcept
{
    const auto [b0, b1, b2, a0, a1, a2] = design();

    FilterSection<2> atRest;
    atRest.setCoefficients (b0 / a0, b1 / a0, b2 / a0, -a1 / a0, -a2 / a0);

    const juce::ScopedLock scope (lock);
    section = atRest;
}

void ParametricFilter::process (float* samples, int numSamples) noexcept
{
    const juce::ScopedLock scope (lock);

    for (int i = 0; i < numSamples; ++i)
        samples[i] = static_cast<float> (section.process (samples[i]));
}

} // namespace vyr
