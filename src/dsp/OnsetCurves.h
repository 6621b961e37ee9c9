#pragma once

#include <array>
#include <vector>

namespace tmstr
{

/** A measure taken of each frame's magnitude spectrum, up to 16 kHz. */
class AudioCurveBase
{
public:
    AudioCurveBase (int sampleRate, int windowSize);
    virtual ~AudioCurveBase() = default;

    virtual void setSampleRate (int newRate);
    virtual void setWindowSize (int newSize);

    /** Reads magnitudes[0 ... lastBin]. */
    virtual float process (const float* magnitudes, int hop) = 0;
    virtual void reset() = 0;

    int getLastBin() const noexcept { return lastBin; }

protected:
    int sampleRate, windowSize, lastBin = 0;

private:
    void updateLastBin() noexcept;
};

/** The share of audible bins that rose by 3 dB since the previous frame. */
class PercussiveCurve : public AudioCurveBase
{
public:
    PercussiveCurve (int sampleRate, int windowSize);

    void setWindowSize (int newSize) override;
    float process (const float* magnitudes, int hop) override;
    void reset() override;

private:
    std::vector<double> prevMagnitude;
};

/** The magnitudes weighted by their bin numbers. */
class HiFreqCurve : public AudioCurveBase
{
public:
    using AudioCurveBase::AudioCurveBase;

    float process (const float* magnitudes, int hop) override;
    void reset() override {}
};

/** 1 for a frame with no magnitude above -120 dB, else 0. */
class SilentCurve : public AudioCurveBase
{
public:
    using AudioCurveBase::AudioCurveBase;

    float process (const float* magnitudes, int hop) override;
    void reset() override {}
};

/** A filter that takes one value at a time. */
template <typename T>
class SampleFilter
{
public:
    virtual ~SampleFilter() = default;

    virtual void push (T value) = 0;
    virtual T get() const = 0;
    virtual void reset() = 0;
};

/** A percentile over the last 19 values. */
template <typename T>
class MovingMedian : public SampleFilter<T>
{
public:
    static constexpr int length = 19;

    explicit MovingMedian (float percentile);

    void push (T value) override;
    T get() const override { return sorted[(size_t) index]; }
    void reset() override;

private:
    std::array<T, length> history {}, sorted {};
    int index;
};

/** The percussive share at a sharp attack, or 0.5 where a run of rising high-frequency content peaks. */
class CompoundCurve : public AudioCurveBase
{
public:
    enum Type
    {
        percussiveType,
        compoundType
    };

    CompoundCurve (int sampleRate, int windowSize);

    void setWindowSize (int newSize) override;
    float process (const float* magnitudes, int hop) override;
    void reset() override;
    virtual void setType (int newType) { type = newType; }

private:
    PercussiveCurve percussive;
    HiFreqCurve hiFreq;
    MovingMedian<double> riseMedian { 85.0f }, changeMedian { 90.0f };
    int type = compoundType;
    double lastHiFreq = 0.0, lastRise = 0.0;
    int risingCount = 0;
};

} // namespace tmstr
