#pragma once

#include "models/FilterSections.h"
#include "models/amps/Oversampling.h"

#include <cmath>
#include <utility>

namespace vyr
{

/** The distortion of a head's preamp: a soft clipper at four times the rate, one branch for each phase. Audio thread.

    With the gains of the heads the curve is nearly a step, and its sampled edges would fold back as aliases. Each
    branch therefore takes the mean of the curve between its value and the one before, which rounds an edge off to
    the spacing of the samples.
*/
class ClipperBank
{
public:
    ClipperBank (const OversamplingTaps& inputTaps, const OversamplingTaps& mixTaps) noexcept
        : input (inputTaps),
          mix (mixTaps)
    {
    }

    double process (double x, double gain) noexcept
    {
        auto branches = input.process (x);

        for (auto& value : branches)
        {
            const auto driven = clipToUnity (value) * gain;
            value = averageCurve (std::exchange (previous, driven), driven);
        }

        return clipToUnity (mix.process (branches));
    }

    /** The same, with the four branches as one vector. It needs fewer instructions where the processor compares
        four values at once, and more where it compares them one by one. */
    double processAtOnce (double x, double gain) noexcept
    {
        Phases values;
        input.process (x, values);
        clip (values);
        values *= gain;

        const Phases before { previous, values[0], values[1], values[2] };
        previous = values[3];

        averageCurves (before, values);
        return clipToUnity (mix.process (values));
    }

    /** A parabola with slope 2 at rest that is flat where it meets the limit. */
    static double curve (double x) noexcept
    {
        const auto clipped = clipToUnity (x);
        return clipped * (2.0 - std::abs (clipped));
    }

private:
    static constexpr double third = 1.0 / 3.0;

    /** The curve's integral from 0, without a branch: it rises with the size of x beyond the limit. */
    static double integral (double x) noexcept
    {
        const auto clipped = clipToUnity (x);
        const auto size = std::abs (clipped);
        return clipped * clipped * (1.0 - size * third) + (std::abs (x) - size);
    }

    static double averageCurve (double from, double to) noexcept
    {
        // Where both ends lie on one half of the parabola, or both on the same flat, the mean has a closed form
        // that needs neither a division nor the integral. Most values take one of these.
        if (from >= 0.0 && to >= 0.0 && from <= 1.0 && to <= 1.0)
            return from + to - (from * from + from * to + to * to) * third;

        if (from <= 0.0 && to <= 0.0 && from >= -1.0 && to >= -1.0)
            return from + to + (from * from + from * to + to * to) * third;

        if ((from >= 1.0 && to >= 1.0) || (from <= -1.0 && to <= -1.0))
            return curve (to);

        // Closer than this, the difference of the integrals loses more digits than the mean gains.
        constexpr auto closest = 1.0e-6;
        const auto span = to - from;
        return std::abs (span) < closest ? curve ((from + to) / 2.0) : (integral (to) - integral (from)) / span;
    }

    /** Replaces each lane of to with what averageCurve() gives for it, with the closed forms for all four at once. */
    static void averageCurves (const Phases& from, Phases& to) noexcept
    {
        const auto lower = from < to ? from : to, upper = from < to ? to : from;
        const auto rising = (lower >= 0.0) & (upper <= 1.0), falling = (upper <= 0.0) & (lower >= -1.0);
        const auto flat = (lower >= 1.0) | (upper <= -1.0);

        const auto sum = from + to, bend = (from * from + from * to + to * to) * third;
        const Phases flats = to >= 1.0 ? Phases {} + 1.0 : Phases {} - 1.0;
        auto means = rising ? sum - bend : falling ? sum + bend : flats;

        // The rest, which only the edges between the flats reach, one at a time.
        const auto elsewhere = ~(rising | falling | flat);

        // Any lane there, asked of two lanes that each stand for two.
        const auto pairs = elsewhere | __builtin_shufflevector (elsewhere, elsewhere, 2, 3, 0, 1);

        if ((pairs[0] | pairs[1]) != 0)
            for (size_t lane = 0; lane < oversamplingFactor; ++lane)
                if (elsewhere[lane] != 0)
                    means[lane] = averageCurve (from[lane], to[lane]);

        to = means;
    }

    /** As clipToUnity() does, comparing as std::min and std::max do, so that a NaN becomes -1. */
    static void clip (Phases& values) noexcept
    {
        const Phases lowest = Phases {} - 1.0, highest = Phases {} + 1.0;
        const auto raised = lowest < values ? values : lowest;
        values = raised < highest ? raised : highest;
    }

    Interpolator input;
    Decimator mix;
    double previous = 0.0;
};

} // namespace vyr
