#pragma once

#include "models/tubepreamp/BiasShiftShaper.h"
#include "models/tubepreamp/DistortionSection.h"
#include "models/tubepreamp/Triode.h"

/** The layouts of the tube preamp's schematics. Each is built for one rate, then plays on the audio thread. */
namespace vyr::circuit
{

/** The values with which one type of tube fills a layout. */
struct TubeType
{
    std::array<Triode::OperatingPoint, 3> stages;
    double coupling = Triode::usualCoupling;

    /** For the second and third stage. The first, and the power tubes, always have the 68k table. */
    VyrVacuumTube::Variant laterStages = VyrVacuumTube::Variant::grid68k;
};

/** The tubes of a preamp, with its gain and its feedback. */
struct Design
{
    TubeType type;
    double gain = 1.0;     // a layout says where this goes
    double feedback = 0.0; // around a triode of its second and third stage
};

/** What a layout is built from. */
struct Kit
{
    /** The preamp's stages count from 0. */
    Triode makeStage (size_t stage) const noexcept;
    Triode makePowerTriode (Triode::OperatingPoint, double cathodeFeedback) const noexcept;
    FirstOrder makeMillerFilter() const noexcept { return lowPass (millerCorner, rate); }

    const Design& design;
    const VyrVacuumTube &firstTube, &laterTube;
    double rate;
};

/** The knobs at one sample: two gains and the share of the signal that is wet. */
struct Controls
{
    double stageGain = 0.0, level = 0.0, wet = 0.0;
};

/** What every layout has. */
struct Layout
{
    explicit Layout (const Kit&) noexcept;

    double distort (double x, const Controls& knobs) noexcept
    {
        return distortion.process (knobs.wet * x, (1.0 - knobs.wet) * x);
    }

    DistortionSection distortion;
    Triode first, second, third;
    FirstOrder miller1, miller2;
    double gain;
};

/** The distortion section, then three triodes. The design's gain follows each of them. */
struct SingleEnded : Layout
{
    using Layout::Layout;
    double process (double x, const Controls&) noexcept;

protected:
    double driveThirdStage (double x, const Controls&) noexcept;
};

/** The same with two triodes side by side as its third stage. */
struct ParallelOutput : SingleEnded
{
    explicit ParallelOutput (const Kit&) noexcept;
    double process (double x, const Controls&) noexcept;

    Triode twin;
};

/** The same with a resonance before its third stage, and with both knobs one stage earlier. */
struct Resonant : Layout
{
    explicit Resonant (const Kit&) noexcept;
    double process (double x, const Controls&) noexcept;

    SecondOrder resonance;
};

/** A bias shift and the distortion section, then three stages with a feedback loop before the second and the third. */
struct Feedback : Layout
{
    explicit Feedback (const Kit&);
    double process (double x, const Controls&) noexcept;

    BiasShiftShaper shaper;
    FeedbackLoop firstLoop, secondLoop;
};

/** Three triodes and the distortion section, which drives two power tubes in parallel through the level knob. */
struct Master : Layout
{
    explicit Master (const Kit&) noexcept;
    double process (double x, const Controls&) noexcept;

    Triode powerA, powerB;
};

/** A narrowed input with the design's gain, three stages with feedback loops, a bias shift and the distortion section,
    then two power tubes that are limited on opposite sides. */
struct PushPull : Layout
{
    explicit PushPull (const Kit&);
    double process (double x, const Controls&) noexcept;

    std::array<FirstOrder, 2> inputHighPass;
    std::array<SecondOrder, 2> inputLowPass;
    FeedbackLoop firstLoop, secondLoop;
    BiasShiftShaper shaper;
    Triode powerA, powerB;
    LatticeAllPass phaseNetwork;
};

} // namespace vyr::circuit
