#pragma once

#include <span>

namespace cmn
{

/** WaveShaper's transfer curves. Parameters select them by number, and other numbers bend nothing. */
enum class ShaperCurve
{
    arctangent = 0,
    skewedSine = 1,
    cubic = 2,
    sine = 3,
    quantiser = 4,
    zigzag = 5,
    hardClip = 6,
    upperClip = 7,
    lowerClip = 8,
    deadZone = 9,
    wrap = 10,
    skewedCubic = 11,
    parabola = 12,
    sigmoid = 13,
    rootKnees = 14,
    upperRootKnee = 15,
    rectifier = 16,
    doubleModulatedSine = 17,
    modulatedSine = 18,
    envelopeLimiter = 19,
    squareRoot = 20,
    expander = 21,
    upperFold = 22,
    drivenLimiter = 23,
    railLimiter = 24, // ignores the drive
    squareLaw = 25,
    shiftingSquareLaw = 26,
    tubeStageA = 27,
    tubeStageB = 28,
    exponential = 29
};

inline constexpr int numShaperCurves = 30;

/** What the curves with a memory carry from one sample to the next. */
struct ShaperState
{
    /** Takes the rate at which the curves run. */
    explicit ShaperState (float sampleRate) noexcept;

    /** Leaves the tube stages at their operating points. */
    void reset() noexcept;

    float smoothing; // of the envelope and the tube stages
    float threshold = 0.0f, envelope = 0.0f;
    float tubeShiftA = 0.0f, tubeShiftB = 0.0f;
};

/** Bends the samples in place. The amount, from 0 to 1, sets how hard. */
void applyShaperCurve (ShaperCurve, float amount, std::span<float> samples, ShaperState&) noexcept;

/** A sine made of cubics, within 0.02 of the true one. */
float fastSine (float x) noexcept;

} // namespace cmn
