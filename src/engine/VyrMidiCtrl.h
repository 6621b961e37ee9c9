#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace vyr
{

/** A MIDI controller, and the way in which it drives the command that it is assigned to. */
struct VyrMidiCtrl
{
    enum Kind : std::uint8_t
    {
        kindKnob = 0x00,   ///< Passes its value on.
        kindButton = 0x10, ///< Toggles with every message.
        kindSwitch = 0x20  ///< Toggles when pressed, and not when released.
    };

    static constexpr std::uint8_t kindMask = 0xF0, defaultMode = kindKnob | 1;

    Kind getKind() const noexcept { return static_cast<Kind> (mode & kindMask); }

    /** Compares the channel and the controller number. */
    bool isSameController (const juce::MidiMessage& other) const noexcept
    {
        return message.isController() && other.isController() && message.getChannel() == other.getChannel()
               && message.getControllerNumber() == other.getControllerNumber();
    }

    bool operator== (const VyrMidiCtrl& other) const noexcept
    {
        return isSameController (other.message) && mode == other.mode;
    }

    juce::MidiMessage message = juce::MidiMessage::controllerEvent (1, 0, 0);

    /** The kind, plus 1. */
    std::uint8_t mode = defaultMode;
};

} // namespace vyr
