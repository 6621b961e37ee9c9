#pragma once

#include "models/FilterSections.h"
#include "models/amps/Oversampling.h"

#include <span>

namespace vyr
{

/** The output valves and the speaker's load on them, at four times the rate: a saturating curve and two peaking
    filters, inside a feedback loop that makes the stage sag, which feeds back the output of three steps before. Audio
    thread, once it is built. */
class PowerStage
{
public:
    /** How many samples at the head's rate the low-pass on each side of the stage spans. */
    static constexpr size_t lowPassLength = 16;
    using LowPass = LowPassTaps<lowPassLength>;

    struct Settings
    {
        bool hardCurve = false;   // a sharper, less symmetric knee, into a flatter load
        bool tightFilter = false; // only the treble is fed back; with the hard curve, a third load
        bool sag = false;
        double drive = 0.0; // 0..1
    };

    /** The sum of the taps sets the gain into the stage and out of it; see designLowPass() for the corner. */
    PowerStage (const OversamplingTaps&, double corner, double sampleRate);

    /** The low-pass that raises the rate into the stage and lowers it again. With a corner, a share of the head's
        rate, it is flat below the corner and steep enough above it to stop what the curve adds there from folding
        back, with the sum of the given taps; without one (0), it is the given taps. */
    static LowPass designLowPass (const OversamplingTaps&, double corner) noexcept;

    void setSettings (const Settings&) noexcept;
    /** In place. */
    void process (std::span<double> samples) noexcept;

    /** The valves' transfer curve, which the stage reads from a table. */
    static double transferCurve (double input, bool hardCurve) noexcept;

private:
    class CurveTable;

    /** A bilinear peaking filter, whose b1 and a1 are one number. */
    struct Peak
    {
        double b0, middle, b2, a2;
    };

    /** A boost at the speaker's resonance and a broad dip above it. */
    struct Load
    {
        Peak resonance, dip;
    };

    void selectLoad (const Load&) noexcept;

    /** Inlined, so that it takes the form of process() that the processor runs. */
    template <bool sag, bool tight>
    [[gnu::always_inline]] inline void processWith (std::span<double> samples) noexcept;

    BasicInterpolator<lowPassLength> interpolator;
    BasicDecimator<lowPassLength> decimator;
    std::array<Load, 3> loads;

    Settings settings;
    const CurveTable* curve;
    FilterSection<2> resonance, dip;
    FilterSection<1> sagShelf, sagHighPass;
    std::array<double, 3> outputs {}; // the last three at the raised rate, the newest first; the oldest is fed back
};

} // namespace vyr
