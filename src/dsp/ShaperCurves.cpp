#include "dsp/ShaperCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace cmn
{
namespace
{
constexpr auto pi = std::numbers::pi_v<float>;
constexpr auto twoPi = 2.0f * pi;

constexpr float square (float x) noexcept
{
    return x * x;
}

constexpr float cube (float x) noexcept
{
    return x * x * x;
}

float toThePowerOneAndAHalf (float x) noexcept
{
    return x * std::sqrt (x);
}

// Each curve is a function of the amount k. It works out what depends on k alone, usually a gain g, and
// returns the function of a sample x. The small offsets keep the divisions finite at k = 0.

float steepGain (float k)
{
    return std::pow (10.0f, 3.0f * square (k)) - 1.0f + 0.001f;
}

float cubicGain (float k)
{
    return 32.0f * cube (k) + 0.0001f;
}

float clipLevel (float k)
{
    return std::exp2 (-8.0f * square (k));
}

/** What a full-scale input reaches, as long as the gain keeps it below the sine's crest. */
float sinePeak (float g)
{
    return g < 1.57f ? fastSine (g) : 1.0f;
}

auto arctangent (float k)
{
    const auto g = steepGain (k), peak = std::atan (g);
    return [=] (float x) { return std::atan (g * x) / peak; };
}

auto skewedSine (float k)
{
    const auto g = 32.0f * square (k) + 0.0001f, peak = g < 1.0f ? fastSine (g) + 0.1f : 1.1f;
    return [=] (float x) { return fastSine (x * (g + 0.1f - g * x)) / peak; };
}

auto cubic (float k)
{
    const auto g = 20.0f * cube (k) + 0.0001f, scale = 3.0f / std::min (g, 1.0f);
    return [=] (float x) { return std::abs (g * x) < 1.0f ? scale * (g * x - cube (g * x)) : 0.0f; };
}

auto sine (float k)
{
    const auto g = cubicGain (k), peak = sinePeak (g);
    return [=] (float x) { return fastSine (g * x) / peak; };
}

auto quantiser (float k)
{
    const auto step = square (k) + 0.000001f;
    return [=] (float x) { return std::floor (x / step + 0.15f) * step; };
}

auto zigzag (float k)
{
    // The cubic's crest is exactly 1, so rounding may take it beyond the arcsine's range.
    const auto g = cubicGain (k), peak = g < 1.0f ? fastSine (g) : 1.0f;
    return [=] (float x) { return std::asin (std::clamp (fastSine (g * x), -1.0f, 1.0f)) / peak; };
}

auto hardClip (float k)
{
    return [level = clipLevel (k)] (float x) { return std::clamp (x / level, -1.0f, 1.0f); };
}

auto upperClip (float k)
{
    return [level = clipLevel (k)] (float x) { return 2.0f * std::min (x, level); };
}

auto lowerClip (float k)
{
    return [level = clipLevel (k)] (float x) { return 2.0f * std::max (x, -level); };
}

auto deadZone (float k)
{
    const auto width = (std::exp2 (6.0f * k) - 1.0f) / 64.0f;
    return [=] (float x) { return x - std::clamp (x, -width, width); };
}

auto wrap (float k)
{
    const auto g = (std::pow (5.0f, square (k)) - 0.5f) * 0.9999f;
    return [=] (float x) { return g * x - std::floor (g * x + 0.5f); };
}

auto skewedCubic (float k)
{
    const auto g = 30.0f * cube (k) + 0.001f, peak = g < 0.3f ? g : 1.0f;

    return [=] (float x)
    {
        const auto v = g * x;
        return v > -2.0f && v < 1.0f ? (1.0f - v) * v * (v + 2.0f) / peak : 0.0f;
    };
}

auto parabola (float k)
{
    const auto g = cubicGain (k), peak = g < 1.0f ? (g + 1.0f) * g * 0.5f : 1.0f;

    return [=] (float x)
    {
        const auto v = g * x;

        if (v > -1.0f && v < std::numbers::phi_v<float>)
            return (1.0f - v) * v / peak;

        return v > 0.0f ? -1.0f : -2.0f;
    };
}

auto sigmoid (float k)
{
    // The logistic function about its middle, written as the tanh that keeps its precision near 0.
    const auto g = 80.0f * cube (k) * square (k) + 0.0001f, peak = g > 10.0f ? 1.0f : std::tanh (0.5f * g);
    return [=] (float x) { return std::tanh (0.5f * std::clamp (g * x, -10.0f, 10.0f)) / peak; };
}

auto knees (float k, float lowerSlope)
{
    return [g = 100.0f * square (k) + 1.0f, lowerSlope] (float x)
    {
        const auto v = g * x;

        if (v < -0.65f)
            return std::max (-0.6139445f - std::sqrt (-lowerSlope * v), -1.0f);

        return v > 0.67f ? std::min (0.6365834f + std::sqrt (0.0016666f * v), 1.0f) : v;
    };
}

auto rootKnees (float k)
{
    return knees (k, 0.002f);
}

auto upperRootKnee (float k)
{
    return knees (k, 0.0f);
}

auto rectifier (float k)
{
    return [g = 30.0f * square (k) + 1.0f] (float x) { return std::min (1.0f, g * std::abs (x)); };
}

auto doubleModulatedSine (float k)
{
    const auto g = twoPi * k + 0.00001f, peak = sinePeak (g);
    return [=] (float x) { return fastSine (fastSine (2.0f * g * x) + g * x) / peak; };
}

auto modulatedSine (float k)
{
    const auto g = twoPi * k + 0.0001f, peak = sinePeak (g);
    return [=] (float x) { return fastSine (fastSine (g * x) / peak + g * x); };
}

auto squareRoot (float k)
{
    return [g = steepGain (k)] (float x) { return std::copysign (std::sqrt (g * std::abs (x)), x); };
}

auto expander (float k)
{
    const auto g = std::pow (4.0f, square (k) + 1.0f);
    return [=] (float x) { return std::copysign (g * std::pow (std::abs (x), std::numbers::sqrt2_v<float>), x); };
}

auto upperFold (float k)
{
    const auto g = std::pow (20.0f, square (k)) + 0.5f, knee = 1.0f / g;

    return [=] (float x)
    {
        const auto c = std::clamp (x, -1.0f, 1.0f);
        return g * (c <= knee ? c : knee + (c - knee) * square ((1.0f - c) / (1.0f - knee)));
    };
}

auto exponential (float k)
{
    const auto g = std::pow (110.0f, k) + 5.0f;
    return [=] (float x) { return std::copysign (1.0f - std::exp2 (-2.0f * g * std::abs (x)), x); };
}

/** Cuts off at x = -bias, and rises with the square of the input from there until it saturates. */
float biasedSquareLaw (float x, float g, float bias)
{
    return 1.0f - 2.0f / (1.0f + g * square (std::max (x + bias, 0.0f)));
}

auto squareLaw (float k)
{
    const auto g = std::pow (35.0f, square (k)) + 4.0f, bias = std::sqrt (1.0f / g);
    return [=] (float x) { return biasedSquareLaw (x, g, bias); };
}

// The curves with a memory.

/** A slightly leaky one-pole smoother. */
void follow (float& value, float input, float smoothing)
{
    value = smoothing * (value + (1.0f - smoothing) * input);

    // Left alone, it would decay into the denormal range and stay there.
    if (std::abs (value) < 1.0e-20f)
        value = 0.0f;
}

auto shiftingSquareLaw (float k, ShaperState& state)
{
    return [g = std::pow (85.0f, square (k)) + 10.0f, &state] (float x)
    {
        follow (state.envelope, std::abs (x) > 0.15f ? std::abs (x) : 0.0f, state.smoothing);
        return biasedSquareLaw (x, g, std::sqrt ((0.05f * state.envelope + 1.0f) / g));
    };
}

/** Bends what passes the threshold towards twice the threshold, which gives way by a share of the excess. */
float limit (float v, float magnitude, float base, float give, float& threshold)
{
    if (magnitude > threshold)
    {
        const auto excess = (magnitude - threshold) * threshold / magnitude;
        v = v > 0.0f ? threshold + excess : -(threshold + excess);
        threshold = base + give * excess;
    }

    threshold = std::max (std::min (threshold, magnitude), base);
    return v;
}

auto envelopeLimiter (float k, ShaperState& state)
{
    return [g = 150.0f * k + 4.0f, give = 1.0f - 0.25f * k, &state] (float x)
    {
        follow (state.envelope, 0.01f * std::abs (g * x), state.smoothing);
        return limit (g * x, std::abs (g * x) + state.envelope, 0.25f, give, state.threshold);
    };
}

auto stiffLimiter (float g, float base, ShaperState& state)
{
    return [g, base, &state] (float x) { return limit (g * x, std::abs (g * x), base, 0.05f, state.threshold); };
}

auto drivenLimiter (float k, ShaperState& state)
{
    return stiffLimiter (150.0f * k + 1.0f, 0.5f, state);
}

auto railLimiter (float, ShaperState& state)
{
    return stiffLimiter (1.0f, 3.5f, state);
}

/** Passes what is above the knee, and bends the rest so that it never reaches 0. */
float softFloor (float v, float knee)
{
    return v > knee ? v : knee / (2.0f - v / knee);
}

constexpr auto supplyVolts = 200.0f, voltsAtFullScale = 100.0f;

auto tubeStageA (float k, ShaperState& state)
{
    return [g = std::pow (4.0f, square (k)) - 0.98f, &state] (float x)
    {
        constexpr auto bias = 0.075f, perveance = 0.0002f, loadOhms = 220000.0f, swing = 197.5f, plateAtRest = 106.243f;

        const auto grid = softFloor (g * x + bias - 0.1f * state.tubeShiftA, 0.05f);
        const auto current = perveance * toThePowerOneAndAHalf (grid);
        const auto drop = swing - swing / (1.0f + loadOhms * current);
        const auto y = (supplyVolts - drop - plateAtRest) / voltsAtFullScale;

        follow (state.tubeShiftA, y, state.smoothing);
        return y;
    };
}

auto tubeStageB (float k, ShaperState& state)
{
    return [g = std::pow (110.0f, k), &state] (float x)
    {
        constexpr auto gridAtRest = 150.0f, dropAtRest = 105.0f;

        const auto grid = softFloor (gridAtRest + voltsAtFullScale * (g * x + state.tubeShiftB), 12.0f);
        const auto plate = softFloor (supplyVolts - dropAtRest * toThePowerOneAndAHalf (grid / gridAtRest), 40.0f);
        const auto y = (plate - (supplyVolts - dropAtRest)) / voltsAtFullScale;

        follow (state.tubeShiftB, y, state.smoothing);
        return y;
    };
}

template <auto curve>
void bend (float k, std::span<float> samples, ShaperState& state)
{
    if constexpr (std::is_invocable_v<decltype (curve), float>)
        std::ranges::transform (samples, samples.begin(), curve (k));
    else
        std::ranges::transform (samples, samples.begin(), curve (k, state));
}

// clang-format off
/** In the order of ShaperCurve. */
constexpr decltype (&bend<arctangent>) curves[] {
    bend<arctangent>,    bend<skewedSine>,        bend<cubic>,               bend<sine>,          bend<quantiser>,
    bend<zigzag>,        bend<hardClip>,          bend<upperClip>,           bend<lowerClip>,     bend<deadZone>,
    bend<wrap>,          bend<skewedCubic>,       bend<parabola>,            bend<sigmoid>,       bend<rootKnees>,
    bend<upperRootKnee>, bend<rectifier>,         bend<doubleModulatedSine>, bend<modulatedSine>, bend<envelopeLimiter>,
    bend<squareRoot>,    bend<expander>,          bend<upperFold>,           bend<drivenLimiter>, bend<railLimiter>,
    bend<squareLaw>,     bend<shiftingSquareLaw>, bend<tubeStageA>,          bend<tubeStageB>,    bend<exponential>,
};
// clang-format on

static_assert (std::size (curves) == numShaperCurves);
} // namespace

ShaperState::ShaperState (float sampleRate) noexcept
{
    constexpr auto timeConstant = 0.0167f;
    smoothing = timeConstant / (1.0f / sampleRate + timeConstant);
    reset();
}

void ShaperState::reset() noexcept
{
    threshold = 0.25f;
    envelope = 0.0f;
}

void applyShaperCurve (ShaperCurve curve, float amount, std::span<float> samples, ShaperState& state) noexcept
{
    if (const auto index = static_cast<size_t> (curve); index < std::size (curves))
        curves[index](amount, samples, state);
}

float fastSine (float x) noexcept
{
    const auto withinTurn = std::abs (x) > twoPi ? std::fmod (x, twoPi) : x;
    const auto magnitude = std::abs (withinTurn);

    // Mirrored about the crests into -pi/2 to pi/2, where the cubic holds.
    const auto angle = magnitude <= 0.5f * pi ? magnitude : std::max (pi - magnitude, magnitude - twoPi);
    const auto y = angle - 4.0f / 27.0f * cube (angle);
    return withinTurn < 0.0f ? -y : y;
}

} // namespace cmn
