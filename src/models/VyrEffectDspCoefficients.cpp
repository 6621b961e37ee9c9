#include "models/VyrEffectDsp.h"

namespace vyr
{
namespace
{

double toRadians (double frequency, double sampleRate)
{
    return juce::MathConstants<double>::twoPi * frequency / sampleRate;
}

double toGain (double decibels)
{
    return std::pow (10.0, decibels / 20.0);
}

BiquadCoeffs makeCoeffs (double b0, double b1, double b2, double a1, double a2)
{
    return { static_cast<float> (b0), static_cast<float> (b1), static_cast<float> (b2), static_cast<float> (a1),
             static_cast<float> (a2) };
}

/** The polynomial c0 + c1 / z. */
struct FirstOrder
{
    double c0, c1;
};

/** The root of a factor with its corner at w: (sin w - 1) / cos w, in the form that is also defined at a quarter of
    the sample rate. */
double cornerRoot (double w)
{
    return -std::cos (w) / (1.0 + std::sin (w));
}

/** A factor with the root t, scaled to dcWeight at 0 Hz and nyquistWeight at half the rate. */
FirstOrder cornerFactor (double t, double dcWeight, double nyquistWeight)
{
    const auto atDc = (1.0 + t) * dcWeight;
    const auto atNyquist = (1.0 - t) * nyquistWeight;
    return { (atDc + atNyquist) / 2.0, (atDc - atNyquist) / 2.0 };
}

BiquadCoeffs divide (FirstOrder numerator, FirstOrder denominator)
{
    return makeCoeffs (numerator.c0 / denominator.c0, numerator.c1 / denominator.c0, 0.0,
                       -denominator.c1 / denominator.c0, 0.0);
}

/** A shelf with the given gains at both ends, and either its pole or its zero exactly at the corner, from the root
    of the corner's factor. */
BiquadCoeffs makeShelfFromRoot (double t, double dcGain, double nyquistGain, bool poleAtCorner)
{
    const auto corner = cornerFactor (t, 1.0, 1.0);

    return poleAtCorner ? divide (cornerFactor (t, dcGain, nyquistGain), corner)
                        : divide (corner, cornerFactor (t, 1.0 / dcGain, 1.0 / nyquistGain));
}

/** The same with its corner at w. */
BiquadCoeffs makeShelf (double w, double dcGain, double nyquistGain, bool poleAtCorner)
{
    return makeShelfFromRoot (cornerRoot (w), dcGain, nyquistGain, poleAtCorner);
}

/** The feedback terms of a second-order resonance. */
struct Resonance
{
    Resonance (double w, double q)
        : a1 (4.0 * q * std::cos (w) / (2.0 * q + std::sin (w))),
          a2 (-(2.0 * q - std::sin (w)) / (2.0 * q + std::sin (w)))
    {
    }

    double a1, a2;
};

} // namespace

BiquadCoeffs VyrEffectDsp::calcPeakCoeffs (float frequency, float gainDb, float q) const noexcept
{
    return calcPeakCoeffs (frequency, gainDb, q, sampleRate);
}

BiquadCoeffs VyrEffectDsp::calcPeakCoeffs (float frequency, float gainDb, float q, double rate) noexcept
{
    if (gainDb == 0.0f)
        return {};

    // A cut lowers Q, which makes it the mirror image of the boost.
    const auto gain = toGain (gainDb);
    const auto [a1, a2] = Resonance (toRadians (frequency, rate), gainDb < 0.0f ? gain * q : q);
    const auto lift = (a2 + 1.0) * (gain - 1.0) / 2.0;

    return makeCoeffs (1.0 + lift, -a1, -lift - a2, a1, a2);
}

BiquadCoeffs VyrEffectDsp::calcHighShelfLowCorner (float frequency, float gainDb) const noexcept
{
    return calcHighShelfLowCorner (frequency, gainDb, sampleRate);
}

BiquadCoeffs VyrEffectDsp::calcHighShelfLowCorner (float frequency, float gainDb, double rate) noexcept
{
    return makeShelf (toRadians (frequency, rate), 1.0, toGain (gainDb), gainDb <= 0.0f);
}

VyrEffectDsp::ShelfCorner VyrEffectDsp::calcShelfCorner (float frequency) const noexcept
{
    return { cornerRoot (toRadians (frequency, sampleRate)) };
}

VyrEffectDsp::ShelfGain VyrEffectDsp::calcShelfGain (float gainDb) noexcept
{
    return { toGain (gainDb), gainDb <= 0.0f };
}

BiquadCoeffs VyrEffectDsp::calcHighShelfLowCorner (ShelfCorner corner, ShelfGain gain) noexcept
{
    return makeShelfFromRoot (corner.root, 1.0, gain.factor, gain.cuts);
}

BiquadCoeffs VyrEffectDsp::calcHighShelfHighCorner (float frequency, float gainDb) const noexcept
{
    return calcHighShelfHighCorner (frequency, gainDb, sampleRate);
}

BiquadCoeffs VyrEffectDsp::calcHighShelfHighCorner (float frequency, float gainDb, double rate) noexcept
{
    return makeShelf (toRadians (frequency, rate), 1.0, toGain (gainDb), gainDb > 0.0f);
}

BiquadCoeffs VyrEffectDsp::calcLowShelf (float frequency, float gainDb) const noexcept
{
    // The corner is the lower end of the transition, as in the low-corner high shelf.
    return makeShelf (toRadians (frequency, sampleRate), toGain (gainDb), 1.0, gainDb > 0.0f);
}

BiquadCoeffs VyrEffectDsp::calcBandPassCoeffs (float frequency, float q) const noexcept
{
    const auto [a1, a2] = Resonance (toRadians (frequency, sampleRate), q);
    const auto b0 = (1.0 + a2) / 2.0;
    return makeCoeffs (b0, -b0, 0.0, a1, a2);
}

BiquadCoeffs VyrEffectDsp::calcOnePoleLowPass (float frequency) const noexcept
{
    const auto pole = std::exp (-toRadians (frequency, sampleRate));
    return makeCoeffs (1.0 - pole, 0.0, 0.0, pole, 0.0);
}

BiquadCoeffs VyrEffectDsp::calcOnePoleHighPass (float frequency) const noexcept
{
    const auto pole = std::exp (-toRadians (frequency, sampleRate));
    const auto b0 = (1.0 + pole) / 2.0;
    return makeCoeffs (b0, -b0, 0.0, pole, 0.0);
}

float VyrEffectDsp::calcDecayCoefficient (float milliseconds) const noexcept
{
    const auto numSamples = static_cast<double> (sampleRate) * milliseconds / 1000.0;
    return static_cast<float> (toGain (-60.0 / numSamples));
}

} // namespace vyr
