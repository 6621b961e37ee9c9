#pragma once

#include "engine/HostKnobs.h"
#include "engine/VyrMidiCtrlManager.h"

namespace vyr
{

/** One audio processor's end of MIDI control: the messages that its host has sent, the positions in which its
    controllers were left, and the way back for commands. Message thread, except where a function says otherwise.

    A message becomes its command where it arrives: a host's on the audio thread, an input's on the manager's thread.
    There a Control's or a pedal's value also goes into the processor's HostKnobs, which the chain follows on the
    audio thread, and the command carries the count that it got there on to the device.
*/
class MidiConnection
{
public:
    using Command = VyrMidiCtrlManager::Command;
    using CommandHandler = std::function<void (const Command&)>;

    /** Starts detached. The handler is called on the message thread, and only while attached. Without knobs, the
        commands carry no counts. */
    MidiConnection (std::shared_ptr<VyrMidiCtrlManager>, CommandHandler, HostKnobs* knobs = nullptr);
    ~MidiConnection();

    VyrMidiCtrlManager& getManager() const noexcept { return *manager; }

    /** Drops the messages that wait. The positions are kept. */
    void setAttached (bool shouldBeAttached);

    /** Audio thread; neither locks nor allocates. System-exclusive messages, and any that find no room, are dropped.
        The Controls and pedals that the others move have their values in the knobs when this returns. */
    void pushHostMessages (const juce::MidiBuffer&) noexcept;

    /** Audio thread. While set, the host's messages wait for handleHostMessagesNow(), and not for the manager's
        thread and then the message thread. */
    void setHandledByCaller (bool shouldBe) noexcept { isHandledByCaller = shouldBe; }

    /** Any thread but the audio thread. Performs the commands of the host's messages that wait, on this thread. */
    void handleHostMessagesNow();

    /** Any thread but the audio thread. With movedOnly, the positions that a message has set since the start,
        and not the pedals' initial ones. */
    ControllerPositions getPositions (bool movedOnly = false) const;

private:
    friend VyrMidiCtrlManager;

    static constexpr int queueSize = 1024;
    static constexpr int noPosition = -1;

    struct HostMessage
    {
        juce::MidiMessage message;
        std::optional<Command> command;
    };

    /** The command that the message becomes, if any, with its value stored. On the thread where it arrives. */
    std::optional<Command> makeCommand (const juce::MidiMessage&) noexcept;
    std::optional<int> takeUpValue (VyrMidiCtrlMappingSet::Match, int controllerValue) noexcept;

    // For the manager, under its lock.
    std::vector<HostMessage> takeHostMessages();
    void postCommand (const Command&);
    void performCommand (const Command&) const;

    void forgetUnmappedControls();

    const std::shared_ptr<VyrMidiCtrlManager> manager;
    const CommandHandler handler;
    HostKnobs* const knobs;
    std::atomic<bool> isAttached { false }, isHandledByCaller { false };

    /** Short messages keep their bytes inside the object. Not in braces, which would make one message of the size. */
    std::vector<HostMessage> queue = std::vector<HostMessage> (static_cast<size_t> (queueSize));
    juce::AbstractFifo fifo { queueSize };

    struct Position
    {
        std::atomic<int> value;
        std::atomic<bool> isMoved { false };
    };

    /** By command, for the pedals and the Controls. The constructor sets the keys. */
    std::map<int, Position> positions;

    cmn::WeakPoster poster;
};

} // namespace vyr
