#pragma once

#include "dsp/OnePoleFilter.h"
#include "models/timefx/Decay.h"
#include "models/timefx/DelayLine.h"
#include "models/timefx/Lfo.h"

#include <array>

namespace vyr
{

/** The delay lines of a reverb's loop. Each loses what its length demands, so that all paths die away together.

    Neighbouring lines are slowly rotated into each other. That keeps the loop's modes from settling and ringing;
    and unlike moving the delays, it loses no treble and bends no pitch.
*/
template <size_t numLines>
class LossyLines
{
public:
    using Frame = std::array<float, numLines>;

    /** Allocates and clears. The pairs turn at speeds from half of turnsASecond up to it. */
    void reset (const std::array<size_t, numLines>& delays, double turnsASecond, double newSampleRate)
    {
        constexpr auto lowCornerHz = 220.0, highCornerHz = 3500.0;

        *this = LossyLines();
        lengths = delays;
        sampleRate = newSampleRate;
        lowShare = getShare (lowCornerHz);
        highShare = getShare (highCornerHz);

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
            gains[i] = static_cast<float> (gain);
            lowLosses[i] = static_cast<float> (1.0 - Decay::getGainAfter (seconds, decay.lowSeconds) / gain);
            highLosses[i] = static_cast<float> (1.0 - Decay::getGainAfter (seconds, decay.highSeconds) / gain);
        }
    }

    /** Once a sample, before write(). */
    Frame read() noexcept
    {
        Frame frame;

        for (size_t i = 0; i < numLines; ++i)
            frame[i] = lines[i].read (lengths[i]);

        for (size_t i = 0; i < numLines; ++i)
        {
            auto x = frame[i];
            x -= lowLosses[i] * cmn::OnePoleFilter::lowPass (x, lowShare, lowStates[i]);
            x -= highLosses[i] * (x - cmn::OnePoleFilter::lowPass (x, highShare, highStates[i]));
            frame[i] = gains[i] * x;
        }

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

    /** At a low rate the corner comes down to stay within the band. */
    float getShare (double cornerHz) const noexcept
    {
        return static_cast<float> (cmn::OnePoleFilter::getShare (std::min (cornerHz, sampleRate / 4.0), sampleRate));
    }

    std::array<DelayLine, numLines> lines;
    std::array<size_t, numLines> lengths {};
    std::array<Lfo, numPairs> rotations;
    // Side by side, so that four lines take one instruction.
    Frame gains {}, lowLosses {}, highLosses {}, lowStates {}, highStates {};
    float lowShare = 0.0f, highShare = 0.0f;
    double sampleRate = 0.0;
};

} // namespace vyr
