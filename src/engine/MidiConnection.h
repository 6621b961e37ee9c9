#pragma once

#include "engine/VyrMidiCtrlManager.h"

namespace vyr
{

/** One audio processor's end of MIDI control: the messages that its host has sent, the positions in which its
    controllers were left, and the way back for commands. Message thread, except where a function says otherwise. */
class MidiConnection
{
public:
    using CommandHandler = std::function<void (int commandId, int value)>;

    /** Starts detached. The handler is called on the message thread, and only while attached. */
    MidiConnection (std::shared_ptr<VyrMidiCtrlManager>, CommandHandler);
    ~MidiConnection();

    VyrMidiCtrlManager& getManager() const noexcept { return *manager; }

    /** Drops the messages that wait. The positions are kept. */
    void setAttached (bool shouldBeAttached);

    /** Audio thread; neither locks nor allocates. System-exclusive messages, and any that find no room, are dropped. */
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

    // For the manager, under its lock.
    std::vector<juce::MidiMessage> takeHostMessages();
    std::optional<int> takeUpValue (VyrMidiCtrlMappingSet::Match, int controllerValue);
    void postCommand (int commandId, int value);
    void performCommand (int commandId, int value) const;

    void forgetUnmappedControls();

    const std::shared_ptr<VyrMidiCtrlManager> manager;
    const CommandHandler handler;
    std::atomic<bool> isAttached { false }, isHandledByCaller { false };

    /** Short messages keep their bytes inside the object. Not in braces, which would make one message of the size. */
    std::vector<juce::MidiMessage> queue = std::vector<juce::MidiMessage> (static_cast<size_t> (queueSize));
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
