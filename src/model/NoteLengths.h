#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <span>

namespace vyr
{

// A note type is the code of a note length, such as 11 for a quarter note or 10 for a dotted eighth.

inline constexpr int quarterNoteType = 11;

enum class NoteForm
{
    straight = 1,
    dotted = 2,
    triplet = 3
};

/** The note types that a parameter of this tempo kind offers, from short to long; none unless it is 16 or 20. */
std::span<const int> getNoteTypesOfTempoKind (int tempoKind) noexcept;

/** Empty for a code that is no note type. */
std::optional<double> getLengthInQuarterNotes (int noteType) noexcept;

/** For example "1/8 Dotted" or "5x 1/4"; empty for a code that is no note type. */
juce::String getNoteLengthText (int noteType);

/** A count of 0 is left out of the text. */
juce::String getNoteName (int denominator, NoteForm form, int count);

} // namespace vyr
