#include "model/NoteLengths.h"

namespace vyr
{
namespace
{

struct Note
{
    int denominator;
    NoteForm form = NoteForm::straight;
    int count = 0;
};

/** Consecutive codes of one note value: its forms, or its multiples from 1 up. */
struct CodeRange
{
    int first, last, denominator;
    bool countsNotes;
};

// clang-format off
constexpr CodeRange codeRanges[] {
    // first  last  1/n  counts notes
    {    2,     4,  32,  false },
    {    5,     7,  16,  false },
    {    8,    10,   8,  false },
    {   11,    13,   4,  false },
    {   15,   113,   4,  true  },
    {  115,   117,   2,  false },
    {  119,   217,   2,  true  },
    {  219,   219,   1,  false },
};
// clang-format on

std::optional<Note> decode (int noteType) noexcept
{
    constexpr NoteForm forms[] { NoteForm::straight, NoteForm::triplet, NoteForm::dotted };

    for (const auto& [first, last, denominator, countsNotes] : codeRanges)
        if (noteType >= first && noteType <= last)
            return countsNotes ? Note { denominator, NoteForm::straight, noteType - first + 1 }
                               : Note { denominator, forms[noteType - first] };

    return {};
}

} // namespace

std::span<const int> getNoteTypesOfTempoKind (int tempoKind) noexcept
{
    static constexpr int toWholeNote[] { 3, 2, 4, 6, 5, 7, 9, 8, 10, 12, 11, 13, 116, 115, 117, 219 };
    static constexpr int toTwoBars[] { 3, 2, 4, 6, 5, 7, 9, 8, 10, 12, 11, 13, 116, 115, 117, 18, 19, 20, 21, 22 };

    // A tempo kind is the length of its list.
    for (const auto list : { std::span<const int> (toWholeNote), std::span<const int> (toTwoBars) })
        if (std::ssize (list) == tempoKind)
            return list;

    return {};
}

std::optional<double> getLengthInQuarterNotes (int noteType) noexcept
{
    const auto note = decode (noteType);

    if (! note.has_value())
        return {};

    const auto straight = std::max (note->count, 1) * 4.0 / note->denominator;

    if (note->form == NoteForm::triplet)
        return straight * 2.0 / 3.0;

    return note->form == NoteForm::dotted ? straight * 1.5 : straight;
}

juce::String getNoteLengthText (int noteType)
{
    const auto note = decode (noteType);
    return note.has_value() ? getNoteName (note->denominator, note->form, note->count) : juce::String();
}

juce::String getNoteName (int denominator, NoteForm form, int count)
{
    constexpr int shortestDenominator = 64;
    juce::String text;

    if (count > 0)
        text << count << "x ";

    if (denominator <= shortestDenominator && denominator > 0 && juce::isPowerOfTwo (denominator))
        text << "1/" << denominator;

    if (form == NoteForm::dotted)
        text << " Dotted";
    else if (form == NoteForm::triplet)
        text << " Triplet";

    return text;
}

} // namespace vyr
