#include "dsp/NoteTracker.h"

namespace cmn
{
namespace
{
constexpr auto lowestFrequency = 20.0f, highestFrequency = 4000.0f;
constexpr auto jumpCents = 10.0f;
constexpr auto notesPerOctave = 12;
constexpr auto centsPerNote = 100.0;
} // namespace

NoteTracker::Match NoteTracker::matchNote (float frequency, float referenceFrequency) noexcept
{
    const auto semitones = notesPerOctave * std::log2 (static_cast<double> (frequency) / referenceFrequency);
    const auto nearest = juce::roundToInt (semitones);

    return { juce::negativeAwareModulo (nearest, notesPerOctave),
             static_cast<float> ((semitones - nearest) * centsPerNote) };
}

std::optional<NoteTracker::Reading> NoteTracker::update (PitchCalculator::Pitch pitch,
                                                         float referenceFrequency) noexcept
{
    if (std::exchange (historyReference, referenceFrequency) != referenceFrequency)
        historyCount = 0;

    Reading reading;

    if (pitch.frequency > lowestFrequency && pitch.frequency < highestFrequency && pitch.level > silenceLevel)
    {
        const auto match = matchNote (pitch.frequency, referenceFrequency);
        reading = { pitch.level, match.note, juce::roundToInt (average (match.cents)) };
    }

    if (reading.note == last.note && reading.cents == last.cents)
        return std::nullopt;

    return last = reading;
}

float NoteTracker::average (float cents) noexcept
{
    if (std::abs (cents - history.front()) >= jumpCents)
        historyCount = 0;

    std::shift_right (history.begin(), history.end(), 1);
    history.front() = cents;
    historyCount = std::min (historyCount + 1, static_cast<int> (history.size()));

    return std::accumulate (history.begin(), history.begin() + historyCount, 0.0f) / static_cast<float> (historyCount);
}

} // namespace cmn
