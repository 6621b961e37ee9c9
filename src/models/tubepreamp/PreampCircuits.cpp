#include "models/tubepreamp/PreampCircuits.h"

#include <numbers>

namespace vyr::circuit
{
namespace
{

constexpr Triode::Cathode stageCathodes[] { { 0.027, 86.0 }, { 0.015, 132.0 }, { 0.0082, 194.0 } };

SecondOrder makeResonance (double rate) noexcept
{
    // The poles' angle is a polynomial fit on logarithmic axes, highest power first.
    constexpr double fit[] { 0.00506158, 0.06446806, 0.27547621, 0.43359433, 1.31282248, 0.07238887 };
    constexpr double frequency = 1200.0, radius = 0.9221, zero = 1.059;

    const auto logOmega = std::log (2.0 * std::numbers::pi * limitCorner (frequency, rate) / rate);
    auto logAngle = 0.0;

    for (const auto factor : fit)
        logAngle = logAngle * logOmega + factor;

    return SecondOrder::from (1.0, -zero, 0.0, 2.0 * radius * std::cos (std::exp (logAngle)), -radius * radius);
}

FirstOrder makeDcBlocker (double rate) noexcept
{
    constexpr double corner = 310.0;
    const auto omega = std::numbers::pi * corner / rate;
    return FirstOrder::from (std::array { 1.0, -1.0, 1.0 + omega, omega - 1.0 });
}

/** A fourth-order Butterworth filter. */
std::array<SecondOrder, 2> makeInputLowPass (double rate) noexcept
{
    constexpr double corner = 12000.0;
    return { lowPass (corner, 1.8477590650225735, rate), lowPass (corner, 0.7653668647301795, rate) };
}

} // namespace

Triode Kit::makeStage (size_t stage) const noexcept
{
    return { stage == 0 ? firstTube : laterTube, design.type.stages[stage], stageCathodes[stage], design.type.coupling,
             rate };
}

Triode Kit::makePowerTriode (Triode::OperatingPoint point, double cathodeFeedback) const noexcept
{
    return { firstTube, point, { cathodeFeedback, millerCorner }, Triode::usualCoupling, rate };
}

Layout::Layout (const Kit& kit) noexcept
    : distortion (kit.rate),
      first (kit.makeStage (0)),
      second (kit.makeStage (1)),
      third (kit.makeStage (2)),
      miller1 (kit.makeMillerFilter()),
      miller2 (kit.makeMillerFilter()),
      gain (kit.design.gain)
{
}

//==============================================================================
double SingleEnded::driveThirdStage (double x, const Controls& knobs) noexcept
{
    const auto between = gain * knobs.stageGain;
    const auto once = first.process (distort (x, knobs));
    return miller2.process (between * second.process (miller1.process (between * once)));
}

double SingleEnded::process (double x, const Controls& knobs) noexcept
{
    return third.process (driveThirdStage (x, knobs)) * gain * knobs.level;
}

//==============================================================================
ParallelOutput::ParallelOutput (const Kit& kit) noexcept
    : SingleEnded (kit),
      twin (kit.firstTube, { 0.799031, 32.55719512195121 }, stageCathodes[2], kit.design.type.coupling, kit.rate)
{
}

double ParallelOutput::process (double x, const Controls& knobs) noexcept
{
    const auto grid = driveThirdStage (x, knobs);
    return (third.process (grid) + twin.process (grid)) * gain * knobs.level;
}

//==============================================================================
Resonant::Resonant (const Kit& kit) noexcept : Layout (kit), resonance (makeResonance (kit.rate)) {}

double Resonant::process (double x, const Controls& knobs) noexcept
{
    const auto once = gain * miller1.process (first.process (distort (x, knobs) * knobs.stageGain));
    const auto twice = gain * miller2.process (second.process (once * knobs.stageGain));
    return gain * third.process (resonance.process (twice * knobs.level));
}

//==============================================================================
Feedback::Feedback (const Kit& kit)
    : Layout (kit),
      shaper (kit.rate),
      firstLoop { second, kit.design.feedback },
      secondLoop { third, kit.design.feedback }
{
}

double Feedback::process (double x, const Controls& knobs) noexcept
{
    const auto shifted = shaper.process (x);
    const auto once = first.process (distort (shifted, knobs) + distortion.clipFullRange (knobs.wet * shifted));
    const auto twice = second.process (miller1.process (firstLoop.process (-once) * knobs.stageGain));
    return third.process (miller2.process (secondLoop.process (twice))) * knobs.level;
}

//==============================================================================
Master::Master (const Kit& kit) noexcept
    : Layout (kit),
      powerA (kit.makePowerTriode ({ 1.13074, 112.10487804878048 }, 0.0082)),
      powerB (kit.makePowerTriode ({ 1.130462, 112.13878048780487 }, 0.0082))
{
}

double Master::process (double x, const Controls& knobs) noexcept
{
    const auto amplified = third.process (second.process (miller1.process (first.process (x * knobs.stageGain))));
    const auto grid = miller2.process (distort (amplified, knobs)) * knobs.level;
    return powerA.process (grid) + powerB.process (grid);
}

//==============================================================================
PushPull::PushPull (const Kit& kit)
    : Layout (kit),
      inputHighPass { makeDcBlocker (kit.rate), makeDcBlocker (kit.rate) },
      inputLowPass (makeInputLowPass (kit.rate)),
      firstLoop { second, kit.design.feedback },
      secondLoop { third, kit.design.feedback },
      shaper (kit.rate),
      powerA (kit.makePowerTriode ({ 0.664541, 87.91682926829267 }, 0.0041)),
      powerB (kit.makePowerTriode ({ 0.659761, 89.08268292682925 }, 0.0041))
{
}

double PushPull::process (double x, const Controls& knobs) noexcept
{
    constexpr double floorOfA = -0.75, ceilingOfB = 0.7;

    const auto narrowed = processInSeries (inputLowPass, processInSeries (inputHighPass, x));
    const auto once = first.process (narrowed * gain * knobs.stageGain);
    const auto twice = second.process (miller1.process (firstLoop.process (once)));
    const auto amplified = third.process (secondLoop.process (twice));

    const auto distorted = distortion.process (shaper.process (knobs.wet * amplified), (1.0 - knobs.wet) * amplified);
    const auto grid = miller2.process (distorted) * knobs.level;

    return phaseNetwork.process (std::max (powerA.process (grid), floorOfA)
                                 + std::min (powerB.process (grid), ceilingOfB));
}

} // namespace vyr::circuit
