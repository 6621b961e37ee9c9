#include "standalone/StandaloneMidi.h"

#include "ui/mainwindow/VyrCommands.h"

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

// clang-format off
constexpr ToolCommand toolCommands[] {
    { "Rhythm player",  MidiCommand::rhythmPlayback,       commands::rhythmPlayback },
    { "Rhythm player",  MidiCommand::rhythmLevel,          0, "Rhythm playback level" },
    { "Rhythm player",  MidiCommand::metronome,            commands::metronome },
    { "Rhythm player",  MidiCommand::drums,                commands::drums },
    { "Rhythm player",  MidiCommand::tapTempo,             commands::tapTempo },
    { "Loop station",   MidiCommand::looperRecordOrPlay,   commands::looperRecordOrPlay },
    { "Loop station",   MidiCommand::stopLooper,           commands::stopLooper },
    { "Backing track",  MidiCommand::backingTrackPlayback, commands::backingTrackPlayback },
    { "Backing track",  MidiCommand::backingTrackLevel,    0, "Backing track level" },
    { "Backing track",  MidiCommand::restartBackingTrack,  commands::restartBackingTrack },
    { "Backing track",  MidiCommand::audioLoop,            commands::audioLoop },
    { "Backing track",  MidiCommand::assignLoopStart,      commands::assignLoopStart },
    { "Backing track",  MidiCommand::assignLoopEnd,        commands::assignLoopEnd },
    { "Backing track",  MidiCommand::resetLoop,            commands::resetLoop },
    { "Backing track",  MidiCommand::goToStart,            commands::goToStart },
    { "Backing track",  MidiCommand::goToEnd,              commands::goToEnd },
    { "Ideas recorder", MidiCommand::ideasRecording,       commands::ideasRecording },
};
// clang-format on

std::vector<MidiCommandEntry> getStandaloneMidiCommands (cmn::AppBase& app)
{
    auto commands = getEngineMidiCommands();

    const auto outputName = app.getCommandName (commands::globalOutput);
    commands.insert (commands.begin(), { "General", MidiCommand::globalOutput, outputName, outputName });

    for (const auto& [page, id, mirrored, ownName] : toolCommands)
    {
        const auto name = ownName != nullptr ? juce::translate (ownName) : app.getCommandName (mirrored);
        commands.push_back ({ "Tools : " + juce::translate (page), id, name, name });
    }

    return commands;
}

} // namespace

VyrMidiCtrlManager::Context makeStandaloneMidiContext()
{
    const auto app = []() -> cmn::AppBase& { return *cmn::AppBase::peekInstance(); };
    return { [app] { return getStandaloneMidiCommands (app()); },
             [app]() -> juce::AudioDeviceManager& { return app().getAudioDeviceManager(); } };
}

VyrMidiCtrlManager::Context makeStandaloneMidiContext (cmn::AppBase& app)
{
    return { [&app] { return getStandaloneMidiCommands (app); },
             [&app]() -> juce::AudioDeviceManager& { return app.getAudioDeviceManager(); } };
}

} // namespace vyr
