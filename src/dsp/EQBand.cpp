#include "dsp/EQBand.h"

#include "base/XmlUtils.h"

#include <complex>

namespace cmn
{
namespace
{
// JUCE's designs check nothing, and divide by each of these.
constexpr auto lowestFrequency = 2.0;
constexpr auto highestShareOfRate = 0.499;
constexpr auto lowestQ = 0.001;
constexpr auto lowestGain = 1.0e-5;

/** The order of juce::IIRCoefficients::coefficients. */
enum Coefficient
{
    b0,
    b1,
    b2,
    a1,
    a2
};

juce::IIRCoefficients design (EQBand::Type type, double rate, double frequency, double q, float gain)
{
    using Design = juce::IIRCoefficients;

    switch (type)
    {
        case EQBand::Type::lowPass:
            return Design::makeLowPass (rate, frequency, q);
        case EQBand::Type::highPass:
            return Design::makeHighPass (rate, frequency, q);
        case EQBand::Type::bandPass:
            return Design::makeBandPass (rate, frequency, q);
        case EQBand::Type::notch:
            return Design::makeNotchFilter (rate, frequency, q);
        case EQBand::Type::lowShelf:
            return Design::makeLowShelf (rate, frequency, q, gain);
        case EQBand::Type::highShelf:
            return Design::makeHighShelf (rate, frequency, q, gain);
        case EQBand::Type::peak:
            return Design::makePeakFilter (rate, frequency, q, gain);
        case EQBand::Type::allPass:
            break;
    }

    return Design::makeAllPass (rate, frequency, q);
}

/** At extreme settings, rounding to float can push a pole onto the unit circle or beyond. */
juce::IIRCoefficients stabilised (juce::IIRCoefficients biquad)
{
    constexpr auto margin = std::numeric_limits<float>::epsilon();
    auto* const c = biquad.coefficients;

    c[a2] = std::clamp (c[a2], -1.0f + margin, 1.0f - margin);
    const auto limit = 1.0f + c[a2] - margin;
    c[a1] = std::clamp (c[a1], -limit, limit);
    return biquad;
}
} // namespace

EQBand::EQBand (double low, double high) : rangeLow (low), rangeHigh (high), frequency (std::midpoint (low, high))
{
    updateCoefficients();
}

EQBand EQBand::at (Type type, double sampleRate, double frequency, double q, double gainDb)
{
    EQBand band (frequency, frequency);
    band.setParameters (type, sampleRate, frequency, q, juce::Decibels::decibelsToGain (gainDb));
    return band;
}

void EQBand::setType (Type newType)
{
    setParameters (newType, sampleRate, frequency, q, gain);
}

void EQBand::setQ (double newQ)
{
    setParameters (type, sampleRate, frequency, newQ, gain);
}

void EQBand::setGain (double newGain)
{
    setFrequencyAndGain (frequency, newGain);
}

void EQBand::setFrequencyAndGain (double newFrequency, double newGain)
{
    setParameters (type, sampleRate, newFrequency, q, newGain);
}

void EQBand::setSampleRate (double newSampleRate)
{
    setParameters (type, newSampleRate, frequency, q, gain);
}

void EQBand::setParameters (Type newType, double newSampleRate, double newFrequency, double newQ, double newGain)
{
    type = newType;
    sampleRate = newSampleRate;
    frequency = newFrequency;
    q = newQ;
    gain = newGain;
    updateCoefficients();
}

void EQBand::updateCoefficients()
{
    const auto usableFrequency = std::min (std::max (lowestFrequency, frequency), highestShareOfRate * sampleRate);
    const auto usableGain = static_cast<float> (std::max (lowestGain, gain));
    coefficients = stabilised (design (type, sampleRate, usableFrequency, std::max (lowestQ, q), usableGain));

    for (auto& filter : filters)
        filter.setCoefficients (coefficients);
}

double EQBand::getMagnitude (double atFrequency) const noexcept
{
    const auto delay = std::polar (1.0, -juce::MathConstants<double>::twoPi * atFrequency / sampleRate);
    const auto polynomial = [delay] (double c0, double c1, double c2) { return c0 + delay * (c1 + delay * c2); };
    const auto* const c = coefficients.coefficients;

    return std::abs (polynomial (c[b0], c[b1], c[b2]) / polynomial (1.0, c[a1], c[a2]));
}

double EQBand::getMagnitudeWithGain (double atFrequency) const noexcept
{
    const auto heedsGain = type == Type::lowShelf || type == Type::highShelf || type == Type::peak;
    return getMagnitude (atFrequency) * (heedsGain ? 1.0 : gain);
}

void EQBand::process (int channel, float* samples, int count) noexcept
{
    filters[static_cast<size_t> (channel)].processSamples (samples, count);
}

void EQBand::saveState (juce::XmlElement& element) const
{
    constexpr auto decimals = 4;
    element.setAttribute ("type", static_cast<int> (type));
    element.setAttribute ("freq", std::round (frequency));
    element.setAttribute ("q", juce::String (q, decimals));
    element.setAttribute ("gain", juce::String (gain, decimals));
}

void EQBand::loadState (const juce::XmlElement& element)
{
    const auto storedType = static_cast<Type> (element.getIntAttribute ("type", static_cast<int> (Type::peak)));
    const auto storedQ = getFiniteAttribute (element, "q", defaultQ);
    setParameters (storedType, sampleRate, getFiniteAttribute (element, "freq", 0.0),
                   storedQ > 0.0 ? storedQ : defaultQ, getFiniteAttribute (element, "gain", 1.0));
}

} // namespace cmn
