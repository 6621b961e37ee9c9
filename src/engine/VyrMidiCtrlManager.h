#pragma once

#include "base/WeakPoster.h"
#include "engine/MidiCommands.h"
#include "engine/VyrMidiCtrlMappingSet.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <span>

namespace vyr
{

class MidiConnection;

/** Turns controller messages into commands, on a thread of its own, and delivers those on the message thread.

    There is one for each application base, with one table of commands and one set of mappings. Each audio processor
    has a MidiConnection to it, so that a host's message reaches only the plug-in instance that it was sent to.
    Message thread, except where a function says otherwise.
*/
class VyrMidiCtrlManager : public juce::MidiInputCallback, private juce::ChangeListener, private juce::Thread
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Every message, whether it is mapped or not, and during a suspension too. */
        virtual void midiMessageReceived (const juce::MidiMessage&) {}
        virtual void midiCommandReceived (int commandId, int value) = 0;
    };

    /** What the standalone program does differently from the plug-in. */
    struct Context
    {
        /** Asked once, when the first device is attached. */
        std::function<std::vector<MidiCommandEntry>()> getCommands;

        /** Whose enabled MIDI inputs are listened to while a device is attached. Null in a host. */
        std::function<juce::AudioDeviceManager&()> getMidiInputs;

        /** The manager's thread, with each batch of the inputs' messages that it has taken and is about to handle.
            Lets a test hold that thread inside a batch; empty otherwise. */
        std::function<void (std::span<const juce::MidiMessage>)> batchTaken = {};
    };

    /** A controller's message made into a command. Where it sets a Control or a pedal, the count that its value got
        among those of its slot in the processor's HostKnobs. */
    struct Command
    {
        int id, value;
        std::optional<std::uint32_t> count = {};
    };

    /** The engine's commands, and no inputs of its own: as in a host. */
    VyrMidiCtrlManager();
    explicit VyrMidiCtrlManager (Context deliverable);
    ~VyrMidiCtrlManager() override;

    /** Null until the first device is attached, which loads it from the settings. Saving it is up to the screens. */
    VyrMidiCtrlMappingSet* getMappingSet() const noexcept { return mappingSet.get(); }

    /** The set, which the commands and the settings make first when no device has been attached yet. */
    VyrMidiCtrlMappingSet& getOrBuildMappingSet();
    std::vector<VyrMidiCtrl> getControllers (int commandId) const;

    /** Replaces the entry with the same id, if there is one. */
    void registerCommand (const MidiCommandEntry&);

    // In the order of registration.
    const MidiCommandEntry* getCommandEntry (int commandId) const;
    juce::String getCommandName (int commandId) const;
    juce::StringArray getCategories() const;
    std::vector<int> getCommandIdsInCategory (const juce::String& category) const;

    /** These nest. In between, no message becomes a command. Any thread. */
    void suspend() noexcept { ++suspendCount; }
    void resume() noexcept { --suspendCount; }

    /** These nest. In between, the listeners hear the enabled MIDI inputs whether or not a device is attached, so
        that a controller can be learned before anything plays; each message reaches them once. Builds the mapping
        set when there is none. */
    void beginLearning();
    void endLearning();

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** A MIDI input's thread. The message is for every attached device, of which the standalone program has one. */
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;

private:
    friend MidiConnection;

    void setAttached (MidiConnection&, bool isAttached);
    void buildDefaultCommands();
    /** While a device is attached or someone learns. */
    void updateListeningToInputs();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** Any thread, the audio thread too. */
    void wake() noexcept;
    void run() override;
    void tellReceived (const juce::MidiMessage&);
    void tellCommand (const Command&);

    /** For a connection whose caller handles its host's messages. */
    std::vector<Command> takeHostCommands (MidiConnection&);

    const Context context;
    std::vector<MidiCommandEntry> commands;
    std::unique_ptr<VyrMidiCtrlMappingSet> mappingSet;
    juce::ListenerList<Listener> listeners;
    bool isListeningToInputs = false;

    std::atomic<int> suspendCount { 0 }, learnCount { 0 }, workWaiting { 0 };

    juce::CriticalSection lock; // for the attached connections while the thread serves them
    juce::Array<MidiConnection*> attached;

    // The inputs' messages wait here; an input holds the lock only to add one, and the thread only to take them all.
    juce::CriticalSection queueLock;
    std::vector<juce::MidiMessage> fromInputs;
    std::atomic<bool> hasAttached { false };

    cmn::WeakPoster poster;
};

} // namespace vyr
