#include "plugin/AutomationController.h"

namespace cmn
{
namespace
{

constexpr int pollIntervalMs = 5;

/** A host hands each value back a block or two later. After this long, the same value is its own idea. */
constexpr juce::uint32 longestEchoMs = 500;

/** The values sent to the host that may yet come back. Any thread; never locks or allocates. */
class AwaitedEchoes
{
public:
    void add (float value) noexcept
    {
        entries[numAdded++ % entries.size()] = Entry { value, juce::Time::getMillisecondCounter() };
    }

    /** Whether the value was awaited. Echoes keep their order, so it and all before it no longer are. */
    bool take (float value) noexcept
    {
        const auto now = juce::Time::getMillisecondCounter();
        const auto end = numAdded.load();

        for (auto i = std::max (numTaken.load(), end - std::min (end, entries.size())); i < end; ++i)
        {
            const auto entry = entries[i % entries.size()].load();

            if (now - entry.sentAtMs <= longestEchoMs && AutomationController::isSameValue (value, entry.value))
            {
                numTaken = i + 1;
                return true;
            }
        }

        return false;
    }

    void clear() noexcept { numTaken = numAdded.load(); }

private:
    struct alignas (8) Entry
    {
        float value;
        juce::uint32 sentAtMs;
    };

    std::array<std::atomic<Entry>, 64> entries {};
    std::atomic<size_t> numAdded { 0 }, numTaken { 0 };
};

} // namespace

class AutomationController::Parameter final : public juce::AudioParameterFloat
{
public:
    explicit Parameter (const AutomationTarget& target)
        : AudioParameterFloat (juce::ParameterID (target.id), target.name, { 0.0f, 1.0f }, 0.0f,
                               juce::AudioParameterFloatAttributes()
                                   .withCategory (target.category)
                                   .withStringFromValueFunction (target.valueToText)),
          storeHostValue (target.storeHostValue)
    {
    }

    void sendToHost (float newValue)
    {
        if (hasHostChange || isSameValue (newValue, agreedValue))
            return;

        echoes.add (newValue);
        agreedValue = newValue;
        beginChangeGesture();
        setValueNotifyingHost (newValue);
        endChangeGesture();
    }

    /** Without a word to the host, which restores the value itself. */
    void restoreValue (float newValue)
    {
        if (isSameValue (newValue, agreedValue))
            return;

        echoes.clear();
        agreedValue = newValue;
        static_cast<juce::AudioProcessorParameter&> (*this).setValue (newValue);
    }

    std::optional<float> takeHostChange() noexcept
    {
        return hasHostChange.exchange (false) ? std::optional (agreedValue.load()) : std::nullopt;
    }

private:
    void valueChanged (float newValue) override
    {
        if (! std::isfinite (newValue) || isSameValue (newValue, agreedValue))
            return;

        // The echo of the newest value follows and puts the shown value right.
        if (echoes.take (newValue))
            return;

        echoes.clear();
        agreedValue = newValue;

        // Before the change is flagged, so that whoever takes it finds the value stored.
        if (storeHostValue != nullptr)
            storeHostValue (newValue);

        hasHostChange = true;
    }

    const std::function<void (float)> storeHostValue;
    AwaitedEchoes echoes;

    /** The last value that either side has told the other. */
    std::atomic<float> agreedValue { 0.0f };
    std::atomic<bool> hasHostChange { false };
};

AutomationController::AutomationController (juce::AudioProcessor& processor, std::span<const AutomationTarget> targets,
                                            Listener& changeListener)
    : listener (changeListener)
{
    for (const auto& target : targets)
        processor.addParameter (parameters.emplace_back (new Parameter (target)));

    startTimer (pollIntervalMs);
}

void AutomationController::setParameterValue (const juce::String& id, float value)
{
    // The parameter holds only 0..1 and reports what it holds at once: a value beyond would come back as a change.
    const auto found = std::ranges::find (parameters, id, &Parameter::paramID);

    if (found == parameters.end() || ! std::isfinite (value))
        return;

    const juce::ScopedLock lock (hostLock);

    if (restoring)
        (*found)->restoreValue (std::clamp (value, 0.0f, 1.0f));
    else
        (*found)->sendToHost (std::clamp (value, 0.0f, 1.0f));
}

void AutomationController::restore (const std::function<void()>& restoreState)
{
    const juce::ScopedLock lock (hostLock);
    const juce::ScopedValueSetter flag (restoring, true);
    restoreState();
}

float AutomationController::getParameterValue (const juce::String& id) const
{
    const auto found = std::ranges::find (parameters, id, &Parameter::paramID);
    return found != parameters.end() ? (*found)->get() : 0.0f;
}

void AutomationController::applyHostChanges()
{
    const juce::ScopedLock lock (applyingLock);

    for (auto* parameter : parameters)
        if (const auto value = parameter->takeHostChange())
            listener.automationParameterChanged (parameter->paramID, *value);
}

bool AutomationController::isSameValue (float a, float b) noexcept
{
    // Two ways of rounding, so that values a hair apart cannot fall on either side of a boundary in both.
    constexpr double scale = 10000.0;
    return std::nearbyint (a * scale) == std::nearbyint (b * scale) || std::ceil (a * scale) == std::ceil (b * scale);
}

} // namespace cmn
