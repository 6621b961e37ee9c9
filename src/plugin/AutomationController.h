#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <span>

namespace cmn
{

/** A parameter that the host can automate, from 0 to 1 with a default of 0. */
struct AutomationTarget
{
    juce::String id, name;
    juce::AudioProcessorParameter::Category category;
    std::function<juce::String (float value, int maximumLength)> valueToText;

    /** If set, gets each of the host's values at once, on the host's thread, which may be the audio thread: it may
        only store it. The listener hears of the value later all the same, and finds it stored. */
    std::function<void (float value)> storeHostValue {};
};

/** The bridge between a processor's host parameters and the program.

    A host sets a parameter on any thread, mostly the audio thread, where the value is only stored. The listener gets
    it a moment later on the message thread. A value that the program sends never comes back as a host's change.
    Any thread but the audio thread; delete it on the message thread, before the processor.
*/
class AutomationController : private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void automationParameterChanged (const juce::String& id, float value) = 0;
    };

    /** Gives the processor its parameters, so it must be made in the processor's constructor. */
    AutomationController (juce::AudioProcessor&, std::span<const AutomationTarget>, Listener&);
    ~AutomationController() override { stopTimer(); }

    /** Tells the host of a new value, unless it has that value already or has just sent a newer one itself. A value
        beyond 0..1 is sent as the nearest end; one that is not finite is not sent. During a restore() it only takes
        the value, and another thread waits for the restore to end. */
    void setParameterValue (const juce::String& id, float value);

    /** Runs the host's restore of its project. What the host restores is its own, so the values set meanwhile reach
        the parameters without an edit or a gesture: the host reads them all back when it restores the controller's
        side, and tells its own controller that every value has changed, as VST3 has it. Nothing of ours reaches the
        host from any thread while the restore runs, as JUCE's wrapper tells what the host restores from what the
        plug-in edits only on the host's thread; what the message thread sends in the moment after, while the host's
        thread waits for the restored chain, the wrapper may still take for part of the restore and drop. */
    void restore (const std::function<void()>&);

    /** Held by a restore, and by a caller around what it reads and then sends, so that no restore can come between
        the two and be undone by a value older than it. */
    const juce::CriticalSection& getRestoreLock() const noexcept { return hostLock; }

    /** What the host sees now; 0 for an id that is not there. */
    float getParameterValue (const juce::String& id) const;

    /** Passes on what the host has changed now, without waiting for the message thread. Any thread but the audio
        thread; one at a time, so that a change that another thread has taken has been passed on when this returns. */
    void applyHostChanges();

    /** Whether the two agree to four decimals. */
    static bool isSameValue (float a, float b) noexcept;

private:
    class Parameter;

    void timerCallback() override { applyHostChanges(); }

    Listener& listener;

    /** The processor owns them. */
    std::vector<Parameter*> parameters;
    juce::CriticalSection applyingLock;

    /** Held while a value goes to the host, and for the whole of a restore. */
    juce::CriticalSection hostLock;
    bool restoring = false;
};

} // namespace cmn
