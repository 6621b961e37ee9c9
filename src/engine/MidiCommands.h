#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

namespace vyr
{

/** What a MIDI controller can be assigned to. The numbers are stored in the settings. */
namespace MidiCommand
{
enum Id
{
    nextBank = 1,
    previousBank,
    bankPresetA,
    bankPresetB,
    bankPresetC,
    bankPresetD,
    nextPreset,
    previousPreset,
    volumePedal,
    wahPedal,

    inputLevel = 19,
    outputLevel,

    firstControl = 31,
    lastControl = 38,

    // The standalone program's own.
    globalOutput = 100,
    rhythmPlayback,
    rhythmLevel,
    metronome,
    drums,
    tapTempo,
    backingTrackPlayback,
    backingTrackLevel,
    restartBackingTrack,
    audioLoop,
    assignLoopStart,
    assignLoopEnd,
    resetLoop,
    goToStart,
    goToEnd,
    ideasRecording,
    looperRecordOrPlay,
    stopLooper
};
} // namespace MidiCommand

inline constexpr int numControls = MidiCommand::lastControl - MidiCommand::firstControl + 1;
inline constexpr int maxMidiValue = 127;

/** A controller's value as a position from 0 to 1. */
constexpr float midiValueToPosition (int value) noexcept
{
    return static_cast<float> (std::clamp (value, 0, maxMidiValue)) / maxMidiValue;
}

/** Where the player has left the controllers, 0..1. Nothing for one that is not mapped or has no position yet. */
struct ControllerPositions
{
    std::optional<float> volumePedal, wahPedal;
    std::array<std::optional<float>, numControls> controls;
};

/** A command as the assignment page lists it. */
struct MidiCommandEntry
{
    static constexpr int readOnlyFlag = 2, hiddenFlag = 4;

    juce::String category;
    int id;
    juce::String name, description;
    int flags = 0;
};

/** The commands that the engine itself performs, in the current language. The plug-in has no others. */
std::vector<MidiCommandEntry> getEngineMidiCommands();

} // namespace vyr
