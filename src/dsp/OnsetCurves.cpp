#include "dsp/OnsetCurves.h"

#include <algorithm>
#include <cmath>

namespace tmstr
{

AudioCurveBase::AudioCurveBase (int rate, int size) : sampleRate (rate), windowSize (size)
{
    updateLastBin();
}

void AudioCurveBase::setSampleRate (int newRate)
{
    sampleRate = newRate;
    updateLastBin();
}

void AudioCurveBase::setWindowSize (int newSize)
{
    windowSize = newSize;
    updateLastBin();
}

void AudioCurveBase::updateLastBin() noexcept
{
    constexpr int highestFrequency = 16000;
    lastBin = sampleRate == 0 ? 0 : std::min (windowSize / 2, windowSize * highestFrequency / sampleRate);
}

PercussiveCurve::PercussiveCurve (int rate, int size)
    : AudioCurveBase (rate, size),
      prevMagnitude ((size_t) (size / 2 + 1), 0.0)
{
}

void PercussiveCurve::setWindowSize (int newSize)
{
    AudioCurveBase::setWindowSize (newSize);
    prevMagnitude.assign ((size_t) (newSize / 2 + 1), 0.0);
}

float PercussiveCurve::process (const float* magnitudes, int)
{
    static const float riseThreshold = std::pow (10.0f, 0.15f);
    static const float zeroThreshold = std::pow (10.0f, -8.0f);

    // A bin far below the frame's loudest one holds only the rounding noise of the transform, which flickers from
    // frame to frame; counted, it turns a steady tone into a string of attacks.
    constexpr float noiseFloorBelowLoudest = 1.0e-5f; // -100 dB

    const float loudest = lastBin < 1 ? 0.0f : *std::max_element (magnitudes + 1, magnitudes + lastBin + 1);
    const double floor = std::max (zeroThreshold, loudest * noiseFloorBelowLoudest);
    int count = 0, nonZero = 0;

    for (int n = 1; n <= lastBin; ++n)
    {
        const double m = magnitudes[n], previous = prevMagnitude[(size_t) n];
        const double ratio = previous > floor ? m / previous : (m > floor ? riseThreshold : 0.0);

        if (ratio >= riseThreshold)
            ++count;
        if (m > floor)
            ++nonZero;
    }

    for (int n = 0; n <= lastBin; ++n)
        prevMagnitude[(size_t) n] = magnitudes[n];

    return nonZero == 0 ? 0.0f : float (count) / float (nonZero);
}

void PercussiveCurve::reset()
{
    std::fill (prevMagnitude.begin(), prevMagnitude.end(), 0.0);
}

float HiFreqCurve::process (const float* magnitudes, int)
{
    float sum = 0.0f;

    for (int n = 0; n <= lastBin; ++n)
        sum += magnitudes[n] * float (n);

    return sum;
}

float SilentCurve::process (const float* magnitudes, int)
{
    static const float threshold = std::pow (10.0f, -6.0f);

    for (int n = 0; n <= lastBin; ++n)
        if (magnitudes[n] > threshold)
            return 0.0f;

    return 1.0f;
}

template <typename T>
MovingMedian<T>::MovingMedian (float percentile)
    : index (std::clamp (int (float (length) * percentile / 100.0f), 0, length - 1))
{
}

template <typename T>
void MovingMedian<T>::push (T value)
{
    const auto oldest = std::lower_bound (sorted.begin(), sorted.end(), history.front());
    if (oldest != sorted.end())
    {
        std::move (oldest + 1, sorted.end(), oldest);
        sorted.back() = T {};
    }

    std::move (history.begin() + 1, history.end(), history.begin());
    history.back() = value;

    const auto last = sorted.begin() + (length - 1);
    const auto place = std::lower_bound (sorted.begin(), last, value);
    std::move_backward (place, last, last + 1);
    *place = value;
}

template <typename T>
void MovingMedian<T>::reset()
{
    history.fill (T {});
    sorted.fill (T {});
}

template class MovingMedian<double>;

CompoundCurve::CompoundCurve (int rate, int size)
    : AudioCurveBase (rate, size),
      percussive (rate, size),
      hiFreq (rate, size)
{
}

void CompoundCurve::setWindowSize (int newSize)
{
    percussive.setWindowSize (newSize);
    hiFreq.setWindowSize (newSize);
    AudioCurveBase::setWindowSize (newSize);
    lastHiFreq = lastRise = 0.0;
}

float CompoundCurve::process (const float* magnitudes, int hop)
{
    constexpr double percussiveShare = 0.35, peakScore = 0.5;
    constexpr int risingRun = 3;

    // A frame whose content did not change at all counts as rising, so a steady tone's run grows for ever, and the
    // first flicker of its high bins (a few in ten thousand, from rounding or a resampler's images) would end it
    // as a peak and reset the phases. A peak counts only when the last rise was a noticeable part of the content.
    constexpr double leastRelativeRise = 0.005;

    const double perc = percussive.process (magnitudes, hop);
    const double hf = hiFreq.process (magnitudes, hop);

    riseMedian.push (hf);
    changeMedian.push (hf - lastHiFreq);

    const double rise = hf - riseMedian.get() > 0.0 ? hf - lastHiFreq - changeMedian.get() : 0.0;
    lastHiFreq = hf;

    double result = 0.0;

    if (rise < lastRise)
    {
        result = risingCount > risingRun && lastRise > leastRelativeRise * hf ? peakScore : 0.0;
        risingCount = 0;
    }
    else
    {
        ++risingCount;
    }

    if (perc > percussiveShare && perc > result)
        result = perc;

    lastRise = rise;
    return float (result);
}

void CompoundCurve::reset()
{
    percussive.reset();
    hiFreq.reset();
    riseMedian.reset();
    changeMedian.reset();
    lastHiFreq = lastRise = 0.0;
}

} // namespace tmstr
