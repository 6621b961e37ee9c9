#pragma once

#include "models/RampedValues.h"
#include "models/timefx/Decay.h"
#include "models/timefx/DelayLine.h"
#include "models/timefx/Lfo.h"

#include <array>
#include <cstring>
#include <numbers>
#include <utility>

namespace vyr
{

/** The delay lines of a reverb's loop. Each loses what its length demands, so that all paths die away together.

    Neighbouring lines are slowly rotated into each other. That keeps the loop's modes from settling and ringing;
    and unlike moving the delays, it loses no treble. It still spreads a held note's pitch a little, the more so the
    fewer the lines and the longer they are apart.

    The bass and the treble die away sooner on their own, each beyond a corner of its own, and the middle between
    them keeps the broadband decay.
*/
template <size_t numLines>
class LossyLines
{
public:
    using Frame = std::array<float, numLines>;

    /** Eight lines of a frame side by side, for a loop that works across the lines. */
    using Lanes = float __attribute__ ((vector_size (8 * sizeof (float))));

    /** Allocates and clears. The pairs turn at speeds from half of turnsASecond up to it. */
    void reset (const std::array<size_t, numLines>& delays, double turnsASecond, double newSampleRate)
    {
        // The bass below the one, and the treble above the other, die away on their own; the middle between them is
        // left alone. At a low rate the upper one comes down to stay within the band.
        constexpr auto lowCornerHz = 125.0, highCornerHz = 4000.0;

        *this = LossyLines();
        lengths = delays;
        sampleRate = newSampleRate;
        windowLength = std::min (longestWindow, std::ranges::min (lengths));
        windowPosition = windowLength;
        lowShelf.setCorner (lowCornerHz, sampleRate);

        highShelf.setCorner (std::min (highCornerHz, 0.2 * sampleRate), sampleRate);

        for (size_t i = 0; i < numLines; ++i)
            lines[i].reset (static_cast<double> (lengths[i]));

        for (size_t pair = 0; pair < numPairs; ++pair)
        {
            const auto speed = turnsASecond * std::exp2 (-static_cast<double> (pair) / numPairs);
            rotations.start (pair, static_cast<double> (pair + 1));
            rotations.setFrequency (pair, pair % 2 == 0 ? speed : -speed, sampleRate);
        }
    }

    /** Ramps to the new losses over the given number of samples; at once for 0. */
    void setDecay (const Decay& decay, size_t rampLength) noexcept
    {
        for (size_t i = 0; i < numLines; ++i)
        {
            const auto seconds = static_cast<double> (lengths[i]) / sampleRate;
            const auto gain = Decay::getGainAfter (seconds, decay.seconds);
            lowShelf.design (i, gain, Decay::getGainAfter (seconds, decay.lowSeconds) / gain);

            // Two halves, each as gentle as a long line needs to spare the middle.
            highShelf.design (i, 1.0, std::sqrt (Decay::getGainAfter (seconds, decay.highSeconds) / gain));
        }

        // In whole steps, the last of them at or just after the next design.
        const auto numSteps = (rampLength + samplesPerStep - 1) / samplesPerStep;
        lowShelf.rampToDesign (numSteps);
        highShelf.rampToDesign (numSteps);
    }

    /** Before a run of samples, each read() and written, that takes up to wanted of them: the samples that the run
        may take at once, at least one. Moving the lines there, rather than at the read() that finds them due, keeps
        that work out of the loop over the samples while it is built in the same code as the caller's. */
    [[gnu::always_inline]] size_t startRun (size_t wanted) noexcept
    {
        if constexpr (readsThroughWindow)
        {
            if (windowPosition == windowLength)
                moveWindow();

            return std::min (wanted, windowLength - windowPosition);
        }
        else
        {
            return wanted;
        }
    }

    /** Once a sample, before write(). */
    Frame read() noexcept
    {
        Frame frame;

        if constexpr (readsThroughWindow)
        {
            if (windowPosition == windowLength)
                moveWindowApart();

            frame = window[windowPosition];
        }
        else
        {
            for (size_t i = 0; i < numLines; ++i)
                frame[i] = lines[i].read (lengths[i]);
        }

        if (--samplesUntilStep == 0)
        {
            samplesUntilStep = samplesPerStep;
            lowShelf.step();
            highShelf.step();
        }

        lowShelf.process (frame);
        highShelf.process (frame);

        return frame;
    }

    void write (const Frame& frame) noexcept
    {
        rotations.advance();
        Frame rotated;

        if constexpr (numLines == 16)
        {
            // Four pairs at once: each line keeps its cosine's share and takes its partner's by the sine, which the
            // first of a pair takes negated; the same products and sums as one pair at a time.
            constexpr Lanes alternating { -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f };
            std::array<float, numPairs> cosines, sines;

            for (size_t pair = 0; pair < numPairs; ++pair)
            {
                cosines[pair] = static_cast<float> (rotations.getCosine (pair));
                sines[pair] = static_cast<float> (rotations.getSine (pair));
            }

            Lanes allCosines, allSines;
            std::memcpy (&allCosines, cosines.data(), sizeof (Lanes));
            std::memcpy (&allSines, sines.data(), sizeof (Lanes));

            // Each half's lines take the cosines and sines of their four pairs, each twice.
            const std::array<Lanes, 2> cosinesOf {
                __builtin_shufflevector (allCosines, allCosines, 0, 0, 1, 1, 2, 2, 3, 3),
                __builtin_shufflevector (allCosines, allCosines, 4, 4, 5, 5, 6, 6, 7, 7)
            };
            const std::array<Lanes, 2> sinesOf { __builtin_shufflevector (allSines, allSines, 0, 0, 1, 1, 2, 2, 3, 3),
                                                 __builtin_shufflevector (allSines, allSines, 4, 4, 5, 5, 6, 6, 7, 7) };

            for (size_t half = 0; half < 2; ++half)
            {
                Lanes lanes;
                std::memcpy (&lanes, frame.data() + 8 * half, sizeof (Lanes));
                const auto partners = __builtin_shufflevector (lanes, lanes, 1, 0, 3, 2, 5, 4, 7, 6);
                const Lanes turned = cosinesOf[half] * lanes + sinesOf[half] * alternating * partners;
                std::memcpy (rotated.data() + 8 * half, &turned, sizeof (Lanes));
            }
        }
        else
        {
            for (size_t pair = 0; pair < numPairs; ++pair)
            {
                const auto sine = static_cast<float> (rotations.getSine (pair));
                const auto cosine = static_cast<float> (rotations.getCosine (pair));
                const auto first = frame[2 * pair], second = frame[2 * pair + 1];

                rotated[2 * pair] = cosine * first - sine * second;
                rotated[2 * pair + 1] = sine * first + cosine * second;
            }
        }

        if constexpr (readsThroughWindow)
            window[windowPosition++] = rotated;
        else
            for (size_t i = 0; i < numLines; ++i)
                lines[i].write (rotated[i]);
    }

private:
    static constexpr size_t numPairs = numLines / 2;

    /** The lines are read and written this many samples at a time, through a window of frames side by side: no
        line is shorter, so a window never reads what it writes. Sixteen lines read at sixteen places a sample wait
        on memory more than anything else in the loop; a few lines, as a spring tank's, are read and written
        directly. */
    static constexpr bool readsThroughWindow = numLines >= 8;
    static constexpr size_t longestWindow = readsThroughWindow ? 64 : 1;
    static_assert (! readsThroughWindow || numLines % 4 == 0);

    /** Writes the window's frames into the lines and reads the next ones, as each sample would. The first time after
        reset() the window holds nothing to write. Each line's run lies side by side in time on its way between the
        window and the line, which makes the copies straight and turns the frames about four lines by four samples at
        a time. */
    [[gnu::always_inline]] void moveWindow() noexcept
    {
        std::array<std::array<float, longestWindow>, numLines> runs;
        const auto numWritten = hasWritten ? windowPosition : 0;
        turnAbout<true> (window.front().data(), runs.front().data(), numWritten);

        for (size_t i = 0; i < numLines; ++i)
        {
            auto& run = runs[i];
            lines[i].writeEach (numWritten, [&run] (size_t t) { return run[t]; });

            // The frame t samples on is written t samples later, and so reads that much nearer.
            lines[i].readEach (lengths[i], windowLength, [&run] (size_t t, float x) { run[t] = x; });
        }

        turnAbout<false> (runs.front().data(), window.front().data(), windowLength);
        hasWritten = true;
        windowPosition = 0;
    }

    /** The same for a read() that finds the window used up: once in a window, so kept out of the loop's own code. */
    [[gnu::noinline]] void moveWindowApart() noexcept { moveWindow(); }

    /** Copies the first count frames of the window into the lines' runs, or the runs' first count samples into the
        window's frames. */
    template <bool intoRuns>
    static void turnAbout (const float* from, float* to, size_t count) noexcept
    {
        constexpr auto fromStride = intoRuns ? numLines : longestWindow, toStride = intoRuns ? longestWindow : numLines;

        // Where sample t of a line lies in a window of frames, and in the runs.
        const auto inFrames = [] (size_t t, size_t line) { return t * numLines + line; };
        const auto inRuns = [] (size_t t, size_t line) { return line * longestWindow + t; };
        const auto inSource = [&] (size_t t, size_t line) { return intoRuns ? inFrames (t, line) : inRuns (t, line); };
        const auto inTarget = [&] (size_t t, size_t line) { return intoRuns ? inRuns (t, line) : inFrames (t, line); };

        using Quad = float __attribute__ ((vector_size (4 * sizeof (float))));
        const auto wholeQuads = count / 4 * 4;

        for (size_t t = 0; t < wholeQuads; t += 4)
        {
            for (size_t line = 0; line < numLines; line += 4)
            {
                const auto* const source = from + inSource (t, line);
                auto* const target = to + inTarget (t, line);
                std::array<Quad, 4> rows;

                for (size_t k = 0; k < 4; ++k)
                    std::memcpy (&rows[k], source + k * fromStride, sizeof (Quad));

                // The low and high halves of each pair of rows taken in turn, then their low and high pairs.
                const Quad lows01 = __builtin_shufflevector (rows[0], rows[1], 0, 4, 1, 5),
                           highs01 = __builtin_shufflevector (rows[0], rows[1], 2, 6, 3, 7),
                           lows23 = __builtin_shufflevector (rows[2], rows[3], 0, 4, 1, 5),
                           highs23 = __builtin_shufflevector (rows[2], rows[3], 2, 6, 3, 7);
                const std::array<Quad, 4> columns { __builtin_shufflevector (lows01, lows23, 0, 1, 4, 5),
                                                    __builtin_shufflevector (lows01, lows23, 2, 3, 6, 7),
                                                    __builtin_shufflevector (highs01, highs23, 0, 1, 4, 5),
                                                    __builtin_shufflevector (highs01, highs23, 2, 3, 6, 7) };

                for (size_t k = 0; k < 4; ++k)
                    std::memcpy (target + k * toStride, &columns[k], sizeof (Quad));
            }
        }

        for (size_t t = wholeQuads; t < count; ++t)
            for (size_t line = 0; line < numLines; ++line)
                to[inTarget (t, line)] = from[inSource (t, line)];
    }

    /** The shelves' coefficients ramp in steps this many samples apart: moving them all at every sample would cost
        as much as a third of the loop. Even while a knob crosses its range in 50 ms, a step moves the losses by
        under a fifth of a percent of their range, which the lines and the mixing matrix smear over the tail; twice
        that, and a jump of Time from end to end, which moves the longest lines' losses most, bends the tail as
        sharply as a click. */
    static constexpr size_t samplesPerStep = 4;

    enum class Side
    {
        low,
        high
    };

    /** A second-order shelf on every line, which takes the band beyond its corner down by a gain of its own and
        leaves the other side as it is, also an octave off; or as many equal shelves in a row. Side by side, so that
        four lines take one instruction. */
    template <size_t numInRow>
    class Shelves
    {
    public:
        explicit Shelves (Side shelvedSide) : side (shelvedSide) {}

        void setCorner (double frequency, double sampleRate) noexcept
        {
            const auto angle = 2.0 * std::numbers::pi * frequency / sampleRate;
            cosine = std::cos (angle);
            alpha = std::sin (angle) / std::numbers::sqrt2;
        }

        /** The whole line by one gain, and its shelved band further by another, which the shelf keeps above -60 dB:
            below that, one trip round the loop takes the band away all the same. Heard after rampToDesign(). */
        void design (size_t line, double gain, double shelfGain) noexcept
        {
            // The shelf's response at its corner is the geometric mean of the two sides'.
            const auto a = std::sqrt (std::max (shelfGain, 1.0e-3));
            const auto rootA = std::sqrt (a);
            const auto sign = side == Side::low ? -1.0 : 1.0;
            const auto plus = (a + 1.0) + sign * (a - 1.0) * cosine, minus = (a + 1.0) - sign * (a - 1.0) * cosine;
            const auto reach = 2.0 * rootA * alpha;
            const auto scale = 1.0 / (minus + reach);

            designed[b0 + line] = static_cast<float> (gain * a * (plus + reach) * scale);
            designed[b1 + line] =
                static_cast<float> (gain * -2.0 * sign * a * ((a - 1.0) + sign * (a + 1.0) * cosine) * scale);
            designed[b2 + line] = static_cast<float> (gain * a * (plus - reach) * scale);
            designed[a1 + line] = static_cast<float> (2.0 * sign * ((a - 1.0) - sign * (a + 1.0) * cosine) * scale);
            designed[a2 + line] = static_cast<float> ((minus - reach) * scale);
        }

        void rampToDesign (size_t length) noexcept { coefficients.rampTo (designed, length); }

        /** Once a sample, before process(). */
        void step() noexcept { coefficients.step(); }

        void process (Frame& frame) noexcept
        {
            [&]<size_t... shelf> (std::index_sequence<shelf...>)
            {
                (processOne<shelf> (frame), ...);
            }
            (std::make_index_sequence<numInRow>());
        }

    private:
        /** Where each coefficient's row of lines begins. */
        static constexpr size_t b0 = 0, b1 = numLines, b2 = 2 * numLines, a1 = 3 * numLines, a2 = 4 * numLines;

        using Coefficients = RampedValues<5 * numLines>;

        Side side;
        double cosine = 1.0, alpha = 0.0;
        typename Coefficients::Values designed {};
        Coefficients coefficients;

        /** What each shelf holds from one sample to the next. */
        struct State
        {
            Frame first {}, second {};
        };

        std::array<State, numInRow> states {};

        /** One shelf of the row, known while compiling: then the compiler sees that its state is no coefficient and
            gives the lines vector instructions without checking. */
        template <size_t shelf>
        void processOne (Frame& frame) noexcept
        {
            auto& [first, second] = std::get<shelf> (states);

            for (size_t i = 0; i < numLines; ++i)
            {
                const auto x = frame[i];
                const auto y = coefficients[b0 + i] * x + first[i];
                first[i] = coefficients[b1 + i] * x - coefficients[a1 + i] * y + second[i];
                second[i] = coefficients[b2 + i] * x - coefficients[a2 + i] * y;
                frame[i] = y;
            }
        }
    };

    std::array<DelayLine, numLines> lines;
    std::array<size_t, numLines> lengths {};
    std::array<Frame, longestWindow> window {};
    size_t windowLength = 1, windowPosition = 1;
    bool hasWritten = false;
    LfoBank<numPairs> rotations;
    Shelves<1> lowShelf { Side::low };

    /** The treble takes two equal shelves in a row. */
    Shelves<2> highShelf { Side::high };
    double sampleRate = 0.0;
    size_t samplesUntilStep = samplesPerStep;
};

} // namespace vyr
