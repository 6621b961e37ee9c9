#pragma once

#include <cstddef>

namespace cmn
{

/** Chooses the distance between consecutive output frames of the time stretch.

    At a transient the frame keeps the input hop and its phases are reset, and so do the frames after it until the
    transient has left the analysis window: laid down at the input's own spacing, those frames add up to the input
    itself, so the attack comes out once and sharp instead of echoing where a stretched frame wraps it around. The
    time this gains or loses is paid back over the next 100 ms so that the output keeps the ratio on average.
*/
class TimeStretchCalculator
{
public:
    /** windowFrames: how many frames a sample stays in the analysis window (window size / input hop). */
    TimeStretchCalculator (size_t sampleRate, size_t defaultHop, bool hardOnsetTest, int windowFrames);
    virtual ~TimeStretchCalculator() = default;

    /** The output hop; a negative value -h means hop h with a phase reset. A hop of 0 is the default hop. Without
        mayStrike an onset only resets, as a soft one does. */
    int nextHop (double ratio, float detection, size_t hop, bool mayStrike = true);

    double getDrift() const noexcept { return drift; }

    /** Whether this detection value is an onset, struck or soft, outside a transient's passage; changes nothing. */
    bool isOnset (float detection) const noexcept;

    /** Whether a detection value is that of a struck attack, which keeps the input hop while it is in the window. */
    static bool isStrikeLevel (float detection) noexcept;

    /** The hop of a frame that strikes an attack found on an earlier frame, now at its centre: a phase reset at the
        input hop, kept for the given number of frames after this one while the attack is still in the window. */
    int strike (double ratio, float detection, size_t hop, int framesAfter);

    /** An ordinary hop lengthened by shift samples (shortened when negative), so that the next frame lands where
        the play head puts the attack it strikes; the shift is paid back with the drift. */
    int shiftedHop (double ratio, size_t hop, double shift);

    /** Whether the next frames keep the input hop because a struck transient is still in the window. */
    bool isPassingTransient() const noexcept { return passFrames > 0; }

    /** Forgets the drift and the transients: after a restart the output they were measured against is gone. */
    void reset() noexcept;

private:
    int strikeHere (double ratio, size_t hop, int framesAfter);

    size_t sampleRate, defaultHop;
    float prevDetection = 0.0f;
    double drift = 0.0;
    float correction = 0.0f;
    float prevRatio = 1.0f;
    int holdOff = 0;
    bool hardOnsetTest;
    int windowFrames, passFrames = 0;
};

} // namespace cmn
