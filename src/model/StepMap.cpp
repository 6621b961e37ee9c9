#include "model/StepMap.h"

#include "model/NoteLengths.h"
#include "model/Tempo.h"

namespace vyr
{
namespace
{

double getNoteMilliseconds (int tempo, int noteType) noexcept
{
    constexpr double fallback = 500.0;
    constexpr double millisecondsPerMinute = 60000.0;
    const auto quarters = getLengthInQuarterNotes (noteType);

    if (tempo <= 0 || ! quarters.has_value())
        return fallback;

    return *quarters * millisecondsPerMinute / std::clamp (tempo, minTempo, maxTempo);
}

} // namespace

int StepMap::getLastPlainStep() const noexcept
{
    return std::max (maximum - static_cast<int> (noteTypes.size()), 0);
}

int StepMap::limitToPlainSteps (double step) const noexcept
{
    return juce::roundToInt (std::clamp (step, 0.0, static_cast<double> (getLastPlainStep())));
}

int StepMap::getTempoNoteIndex (int step) const noexcept
{
    const auto firstNoteStep = maximum - static_cast<int> (noteTypes.size()) + 1;
    return step >= firstNoteStep && step <= maximum ? step - firstNoteStep : -1;
}

std::optional<int> StepMap::getNoteType (int step) const noexcept
{
    const auto noteIndex = getTempoNoteIndex (step);
    return noteIndex >= 0 ? std::optional (noteTypes[static_cast<size_t> (noteIndex)]) : std::nullopt;
}

StepMap::Range StepMap::getRange (int step) const noexcept
{
    const double lastPlainStep = getLastPlainStep();

    if (getNoteType (step).has_value())
        return { std::min (lastPlainStep + 1.0, static_cast<double> (maximum)), static_cast<double> (maximum) };

    return { 0.0, lastPlainStep };
}

int StepMap::noteLengthToMs (int tempo, int noteType) const noexcept
{
    return limitToPlainSteps (getNoteMilliseconds (tempo, noteType));
}

int StepMap::getModelStep (int step, int tempo) const noexcept
{
    if (const auto noteType = getNoteType (step))
        return limitToPlainSteps ((getNoteMilliseconds (tempo, *noteType) - displayOffset) / displayStep);

    return step;
}

} // namespace vyr
