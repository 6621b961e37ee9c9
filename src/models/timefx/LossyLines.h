#pragma once

#include "models/timefx/Decay.h"
#include "models/timefx/DelayLine.h"
#include "models/timefx/Lfo.h"

#include <array>
#include <numbers>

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

    /** Allocates and clears. The pairs turn at speeds from half of turnsASecond up to it. */
    void reset (const std::array<size_t, numLines>& delays, double turnsASecond, double newSampleRate)
    {
        // The bass below the one, and the treble above the other, die away on their own; the middle between them is
        // left alone. At a low rate the upper one comes down to stay within the band.
        constexpr auto lowCornerHz = 125.0, highCornerHz = 4000.0;

        *this = LossyLines();
        lengths = delays;
        sampleRate = newSampleRate;
        lowShelf.setCorner (lowCornerHz, sampleRate);

        for (auto& shelf : highShelves)
            shelf.setCorner (std::min (highCornerHz, 0.2 * sampleRate), sampleRate);

        for (size_t i = 0; i < numLines; ++i)
            lines[i].reset (static_cast<double> (lengths[i]));

        for (size_t pair = 0; pair < numPairs; ++pair)
        {
            const auto speed = turnsASecond * std::exp2 (-static_cast<double> (pair) / numPairs);
            rotations[pair] = Lfo (static_cast<double> (pair + 1));
            rotations[pair].setFrequency (pair % 2 == 0 ? speed : -speed, sampleRate);
        }
    }

    void setDecay (const Decay& decay) noexcept
    {
        for (size_t i = 0; i < numLines; ++i)
        {
            const auto seconds = static_cast<double> (lengths[i]) / sampleRate;
            const auto gain = Decay::getGainAfter (seconds, decay.seconds);
            lowShelf.setGains (i, gain, Decay::getGainAfter (seconds, decay.lowSeconds) / gain);

            // Two halves, each as gentle as a long line needs to spare the middle.
            for (auto& shelf : highShelves)
                shelf.setGains (i, 1.0, std::sqrt (Decay::getGainAfter (seconds, decay.highSeconds) / gain));
        }
    }

    /** Once a sample, before write(). */
    Frame read() noexcept
    {
        Frame frame;

        for (size_t i = 0; i < numLines; ++i)
            frame[i] = lines[i].read (lengths[i]);

        lowShelf.process (frame);

        for (auto& shelf : highShelves)
            shelf.process (frame);
        return frame;
    }

    void write (const Frame& frame) noexcept
    {
        for (size_t pair = 0; pair < numPairs; ++pair)
        {
            rotations[pair].advance();
            const auto sine = static_cast<float> (rotations[pair].getSine());
            const auto cosine = static_cast<float> (rotations[pair].getCosine());
            const auto first = frame[2 * pair], second = frame[2 * pair + 1];

            lines[2 * pair].write (cosine * first - sine * second);
            lines[2 * pair + 1].write (sine * first + cosine * second);
        }
    }

private:
    static constexpr size_t numPairs = numLines / 2;

    /** A second-order shelf on every line, which takes the band beyond its corner down by a gain of its own and
        leaves the other side as it is, also an octave off. Side by side, so that four lines take one instruction. */
    class Shelves
    {
    public:
        enum class Side
        {
            low,
            high
        };

        explicit Shelves (Side shelvedSide) : side (shelvedSide) {}

        void setCorner (double frequency, double sampleRate) noexcept
        {
            const auto angle = 2.0 * std::numbers::pi * frequency / sampleRate;
            cosine = std::cos (angle);
            alpha = std::sin (angle) / std::numbers::sqrt2;
        }

        /** The whole line by one gain, and its shelved band further by another, which the shelf keeps above -60 dB:
            below that, one trip round the loop takes the band away all the same. */
        void setGains (size_t line, double gain, double shelfGain) noexcept
        {
            // The shelf's response at its corner is the geometric mean of the two sides'.
            const auto a = std::sqrt (std::max (shelfGain, 1.0e-3));
            const auto rootA = std::sqrt (a);
            const auto sign = side == Side::low ? -1.0 : 1.0;
            const auto plus = (a + 1.0) + sign * (a - 1.0) * cosine, minus = (a + 1.0) - sign * (a - 1.0) * cosine;
            const auto reach = 2.0 * rootA * alpha;
            const auto scale = 1.0 / (minus + reach);

            b0[line] = static_cast<float> (gain * a * (plus + reach) * scale);
            b1[line] = static_cast<float> (gain * -2.0 * sign * a * ((a - 1.0) + sign * (a + 1.0) * cosine) * scale);
            b2[line] = static_cast<float> (gain * a * (plus - reach) * scale);
            a1[line] = static_cast<float> (2.0 * sign * ((a - 1.0) - sign * (a + 1.0) * cosine) * scale);
            a2[line] = static_cast<float> ((minus - reach) * scale);
        }

        void process (Frame& frame) noexcept
        {
            for (size_t i = 0; i < numLines; ++i)
            {
                const auto x = frame[i];
                const auto y = b0[i] * x + first[i];
                first[i] = b1[i] * x - a1[i] * y + second[i];
                second[i] = b2[i] * x - a2[i] * y;
                frame[i] = y;
            }
        }

    private:
        Side side;
        double cosine = 1.0, alpha = 0.0;
        Frame b0 {}, b1 {}, b2 {}, a1 {}, a2 {}, first {}, second {};
    };

    std::array<DelayLine, numLines> lines;
    std::array<size_t, numLines> lengths {};
    std::array<Lfo, numPairs> rotations;
    Shelves lowShelf { Shelves::Side::low };
    std::array<Shelves, 2> highShelves { Shelves (Shelves::Side::high), Shelves (Shelves::Side::high) };
    double sampleRate = 0.0;
};

} // namespace vyr
