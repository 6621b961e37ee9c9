#pragma once

#include "engine/VyrMidiCtrl.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>

namespace vyr
{

/** Which controllers are assigned to which commands. It starts empty, and every edit sends a change message.

    Edited on the message thread; read from any thread but the audio thread, except findMapping(), which neither
    locks nor allocates, as the audio thread looks up its host's messages there.
*/
class VyrMidiCtrlMappingSet : public juce::ChangeBroadcaster
{
public:
    static constexpr auto settingsKey = "midi_ctrls";
    static constexpr int noCommand = -1;

    struct Match
    {
        int commandId;
        VyrMidiCtrl::Kind kind;
    };

    /** Only commands for which the function gives true can get a controller. */
    explicit VyrMidiCtrlMappingSet (std::function<bool (int commandId)> commandExists);

    /** The first assignment of the message's controller. Any thread. */
    std::optional<Match> findMapping (const juce::MidiMessage&) const noexcept;
    int findCommand (const juce::MidiMessage&) const;

    std::vector<VyrMidiCtrl> getControllers (int commandId) const;
    bool hasControllers (int commandId) const { return ! getControllers (commandId).empty(); }
    bool isAssigned (int commandId, const juce::MidiMessage&) const;

    /** An index outside the command's controllers appends. Other commands keep the controller if they have it. */
    void assignController (int commandId, const VyrMidiCtrl&, int index = -1);

    /** From every command that has it in the same mode. */
    void removeController (const VyrMidiCtrl&);

    /** From every command that has the message's channel and controller number, in whatever mode. */
    void removeController (const juce::MidiMessage&);
    void removeAssignment (int commandId, int index);
    void removeCommand (int commandId);
    void resetToDefaults() { clear(); }
    void clear();

    std::unique_ptr<juce::XmlElement> toXml() const;

    /** False, with nothing changed, for a foreign element. Children that make no sense are skipped. */
    bool fromXml (const juce::XmlElement&);

private:
    struct MidiCtrlMapping
    {
        int commandId;
        std::vector<VyrMidiCtrl> controllers;
    };

    MidiCtrlMapping* getMapping (int commandId);

    /** Under the lock, after every edit: brings the table up to date and sends the change message. */
    void changed();

    static constexpr int numChannels = 16, numNumbers = 128;

    const std::function<bool (int)> isCommand;
    juce::CriticalSection lock;

    /** One for each command at most, the oldest first. */
    std::vector<MidiCtrlMapping> mappings;

    /** What findMapping() gives for each channel and controller number: the command id plus one, shifted past a
        byte for the kind, or 0 for none. Each entry changes only when its mapping does. */
    std::array<std::atomic<std::uint32_t>, numChannels * numNumbers> firstMatches {};
};

} // namespace vyr
