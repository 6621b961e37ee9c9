#include "standalone/StandaloneMidi.h"

namespace vyr
{
namespace
{

/** Most of these mirror an application command, and go by its name. */
struct ToolCommand
{
    const char* page;
    MidiCommand::Id id;
    juce::CommandID mirrored;
    const char* ownName = nullptr;
};

constexpr juce::CommandID globalOutputCommand = 10150;

// clang-format off
constexpr ToolCommand toolCommands[] {
    { "Rhythm player",  MidiCommand::rhythmPlayback,       10151 },
    { "Rhythm player",  MidiCommand::rhythmLevel,          0, "Rhythm playback level" },
    { "Rhythm player",  MidiCommand::metronome,            10154 },
    { "Rhythm player",  MidiCommand::drums,                10155 },
    { "Rhythm player",  MidiCommand::tapTempo,             10156 },
    { "Loop station",   MidiCommand::looperRecordOrPlay,   10165 },
    { "Loop station",   MidiCommand::stopLooper,           10166 },
    { "Backing track",  MidiCommand::backingTrackPlayback, 10152 },
    { "Backing track",  MidiCommand::backingTrackLevel,    0, "Backing track level" },
    { "Backing track",  MidiCommand::restartBackingTrack,  10157 },
    { "Backing track",  MidiCommand::audioLoop,            10158 },
    { "Backing track",  MidiCommand::assignLoopStart,      10159 },
    { "Backing track",  MidiCommand::assignLoopEnd,        10160 },
    { "Backing track",  MidiCommand::resetLoop,            10161 },
    { "Backing track",  MidiCommand::goToStart,            10162 },
    { "Backing track",  MidiCommand::goToEnd,              10163 },
    { "Ideas recorder", MidiCommand::ideasRecording,       10153 },
};
// clang-format on

std::vector<MidiCommandEntry> getStandaloneMidiCommands (cmn::AppBase& app)
{
    auto commands = getEngineMidiCommands();

    const auto outputName = app.getCommandName (globalOutputCommand);
    commands.insert (commands.begin(), { "General", MidiCommand::globalOutput, outputName, outputName });

    for (const auto& [page, id, mirrored, ownName] : toolCommands)
    {
        const auto name = ownName != nullptr ? juce::translate (ownName) : app.getCommandName (mirrored);
        commands.push_back ({ "Tools : " + juce::translate (page), id, name, name });
    }

    return commands;
}

} // namespace

VyrMidiCtrlManager::Context makeStandaloneMidiContext (cmn::AppBase& app)
{
    return { [&app] { return getStandaloneMidiCommands (app); },
             [&app]() -> juce::AudioDeviceManager& { return app.getAudioDeviceManager(); } };
}

} // namespace vyr
