#pragma once

#include "dsp/PitchCalculator.h"
#include "dsp/TunerInterface.h"

#include <array>
#include <optional>

namespace cmn
{

/** Turns a run of pitch estimates into steady tuner readings. One thread at a time. */
class NoteTracker
{
public:
    /** At this level and below, the strings count as silent. */
    static constexpr float silenceLevel = -40.0f;

    struct Match
    {
        int note;    // semitones up from the reference, 0 to 11
        float cents; // -50 to 50
    };

    struct Reading
    {
        float level = silenceLevel;
        int note = TunerInterface::noNote;
        int cents = TunerInterface::noCents;
    };

    /** The nearest note of the equal-tempered scale, in any octave. */
    static Match matchNote (float frequency, float referenceFrequency) noexcept;

    /** A reading, when its note or cents differ from the last one. The cents are the mean of the last 16
        estimates; a jump of 10 cents or a new reference starts the mean afresh.
    */
    std::optional<Reading> update (PitchCalculator::Pitch, float referenceFrequency) noexcept;

private:
    float average (float cents) noexcept;

    std::array<float, 16> history {}; // newest first
    int historyCount = 0;
    float historyReference = 0.0f;
    Reading last;
};

} // namespace cmn
