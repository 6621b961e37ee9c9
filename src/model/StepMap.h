#pragma once

#include <optional>
#include <span>

namespace vyr
{

/** The steps of a parameter, whose highest ones are note lengths where it follows the tempo, and what its model is
    sent for each: a small copy of the parameter's description that the audio thread may keep. Any thread; neither
    locks nor allocates. */
struct StepMap
{
    struct Range
    {
        double low, high;
    };

    /** From short to long, in storage that lives as long as the program; none where the tempo is not followed. */
    std::span<const int> noteTypes;
    int maximum = 0;

    /** A step s is displayed as s x display step + display offset. */
    double displayOffset = 0.0, displayStep = 1.0;

    int getLastPlainStep() const noexcept;

    /** Positions in noteTypes, or -1. */
    int getTempoNoteIndex (int step) const noexcept;
    std::optional<int> getNoteType (int step) const noexcept;

    /** The region that holds the step: all steps, or either the milliseconds or the note lengths. */
    Range getRange (int step) const noexcept;

    /** The length of a note at a tempo in BPM, limited to the highest millisecond step. */
    int noteLengthToMs (int tempo, int noteType) const noexcept;

    /** What the model is sent. A note step becomes the millisecond step that is displayed as the note's length, so
        the model need not know about tempo and a synced delay does not come late by the display offset. */
    int getModelStep (int step, int tempo) const noexcept;

private:
    int limitToPlainSteps (double step) const noexcept;
};

} // namespace vyr
