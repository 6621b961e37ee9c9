#include "models/AmpToneStackModel.h"

#include "models/FilterSections.h"

#include <tuple>

namespace vyr
{
namespace
{

/** Ohms and farads. */
struct Components
{
    double treblePot, bassPot, middlePot, slopeResistor, trebleCapacitor, bassCapacitor, middleCapacitor;
};

// clang-format off
constexpr Components circuits[AmpToneStackModel::numCircuits] {
    // treble  bass  middle   slope   treble    bass  middle
    {   1e6,    1e6,   10e3,  100e3,  50e-12,  22e-9,  22e-9 }, // 1
    { 250e3,    1e6,   25e3,   32e3, 470e-12,  22e-9,  22e-9 }, // 2
    { 250e3,  250e3,   10e3,  100e3, 100e-12, 100e-9,  47e-9 }, // 3
    { 250e3,    1e6,   25e3,   56e3, 250e-12,  20e-9,  20e-9 }, // 4
    { 250e3,    1e6,   33e3,   51e3, 220e-12,  15e-9,  47e-9 }, // 5
    { 220e3,  220e3,   10e3,  100e3, 220e-12,  47e-9,  47e-9 }, // 6
    { 250e3,    1e6,   20e3,  100e3, 600e-12,  47e-9,  47e-9 }, // 7
    { 250e3,  250e3,   25e3,  100e3, 250e-12,  22e-9,  22e-9 }, // 8
    { 250e3,  250e3,   10e3,  100e3, 250e-12, 100e-9,  47e-9 }, // 9
    { 250e3,  250e3,   25e3,  130e3, 250e-12, 100e-9,  22e-9 }, // 10
    { 250e3,  250e3, 23.5e3, 67.5e3, 100e-12, 240e-9,  80e-9 }, // 11
    { 220e3,    1e6,   22e3,   68e3, 470e-12,  22e-9,  22e-9 }, // 12
    { 250e3,  250e3,   10e3,  100e3, 270e-12, 100e-9,  40e-9 }, // 13
    { 220e3,    1e6,   22e3,   33e3, 470e-12,  22e-9,  22e-9 }, // 14
    { 250e3,    1e6,   25e3,   56e3, 500e-12,  22e-9,  22e-9 }, // 15
    { 250e3,    1e6,   25e3,   33e3, 270e-12,  22e-9,  22e-9 }, // 16
    { 250e3,  250e3,   25e3,   56e3, 250e-12,  47e-9,  47e-9 }, // 17
    { 250e3,  250e3,   25e3,  100e3, 250e-12, 100e-9,  47e-9 }, // 18
    { 250e3,    1e6,   25e3,   33e3, 500e-12,  22e-9,  22e-9 }, // 19
    { 250e3,  250e3,   20e3,   68e3, 270e-12,  22e-9,  22e-9 }, // 20
    { 250e3,  250e3,  4.8e3,  100e3, 250e-12, 100e-9,  47e-9 }, // 21
    { 250e3,  250e3,   10e3,   41e3, 240e-12,  33e-9,  82e-9 }, // 22
    { 250e3,    1e6,   25e3,   47e3, 470e-12,  20e-9,  20e-9 }, // 23
    { 500e3,    1e6,   10e3,   47e3, 470e-12,  22e-9,  22e-9 }, // 24
    { 250e3,  250e3,   10e3,  100e3, 120e-12, 100e-9,  47e-9 }, // 25
};
// clang-format on

/** The factors of s^0 to s^3, or of z^0 to z^-3. */
using Cubic = std::array<double, 4>;

struct TransferFunction
{
    Cubic numerator, denominator;
};

/** The nodal analysis of Yeh and Smith (DAFx 2006), in their symbols. */
TransferFunction analyse (const Components& components, const ToneKnobs& knobs)
{
    const auto [r1, r2, r3, r4, c1, c2, c3] = components;
    const auto t = knobs.treble, m = knobs.middle;

    // From the top of the bass potentiometer to ground, and the two parts into which the middle wiper cuts that.
    const auto leg = knobs.getTaperedBass() * r2 + r3;
    const auto below = m * r3, above = leg - below;

    const auto first = (c1 + c2) * leg + c3 * below;
    const auto second = c1 * leg * (c2 * (r1 + r4) + c3 * r4) + c3 * below * (c1 * r1 + (c1 + c2) * above);
    const auto third = c1 * c2 * c3 * above;
    const auto throughTreble = c1 * (c2 + c3) * r1 * r4;

    return { { 0.0, first + t * c1 * r1, second + t * throughTreble, third * (below * (r1 + r4) + t * r1 * r4) },
             { 1.0, first + c1 * r1 + (c2 + c3) * r4, second + throughTreble + c2 * c3 * r4 * above,
               third * (below * (r1 + r4) + r1 * r4) } };
}

/** Substitutes s = k (1 - 1/z) / (1 + 1/z). */
Cubic bilinearTransform (const Cubic& analogue, double k)
{
    const auto p0 = analogue[0], p1 = analogue[1] * k, p2 = analogue[2] * k * k, p3 = analogue[3] * k * k * k;
    return { p0 + p1 + p2 + p3, 3.0 * (p0 - p3) + p1 - p2, 3.0 * (p0 + p3) - p1 - p2, p0 - p1 + p2 - p3 };
}

} // namespace

AmpToneStackModel::AmpToneStackModel (int circuitNumber, double sampleRate) noexcept : circuit (circuitNumber)
{
    feedForward[0] = circuit == 0 ? 1.0 : 0.0;
    prepare (sampleRate);
}

void AmpToneStackModel::prepare (double sampleRate) noexcept
{
    bilinearConstant = 2.0 * limitDesignRate (sampleRate);
    updateCoefficients();
    reset();
}

void AmpToneStackModel::setKnobs (const ToneKnobs& newKnobs) noexcept
{
    if (newKnobs == knobs && rampLeft == 0)
        return;

    knobs = newKnobs;
    rampLeft = 0;
    updateCoefficients();
}

void AmpToneStackModel::rampToKnobs (const ToneKnobs& newKnobs, int numSamples) noexcept
{
    if (numSamples <= 1)
        return setKnobs (newKnobs);

    const auto from = std::pair (feedForward, feedback);
    setKnobs (newKnobs);
    targetFeedForward = feedForward;
    targetFeedback = feedback;
    std::tie (feedForward, feedback) = from;

    const auto samples = static_cast<double> (numSamples);

    for (size_t i = 0; i < feedForward.size(); ++i)
        feedForwardSteps[i] = (targetFeedForward[i] - feedForward[i]) / samples;

    for (size_t i = 0; i < feedback.size(); ++i)
        feedbackSteps[i] = (targetFeedback[i] - feedback[i]) / samples;

    rampLeft = numSamples;
}

void AmpToneStackModel::stepCoefficients() noexcept
{
    // The last step lands on the design itself.
    if (--rampLeft == 0)
    {
        feedForward = targetFeedForward;
        feedback = targetFeedback;
        return;
    }

    for (size_t i = 0; i < feedForward.size(); ++i)
        feedForward[i] += feedForwardSteps[i];

    for (size_t i = 0; i < feedback.size(); ++i)
        feedback[i] += feedbackSteps[i];
}

void AmpToneStackModel::updateCoefficients() noexcept
{
    if (circuit < 1 || circuit > numCircuits)
        return;

    const auto analogue = analyse (circuits[circuit - 1], knobs);
    const auto b = bilinearTransform (analogue.numerator, bilinearConstant);
    const auto a = bilinearTransform (analogue.denominator, bilinearConstant);
    const auto scale = 1.0 / a[0];

    feedForward = { b[0] * scale, b[1] * scale, b[2] * scale, b[3] * scale };
    feedback = { -a[1] * scale, -a[2] * scale, -a[3] * scale };
}

} // namespace vyr
