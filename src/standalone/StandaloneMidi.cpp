#include "standalone/StandaloneMidi.h"

#include "base/VyrCommands.h"
#include "tools/panel/VyrToolsManager.h"
#include "ui/mainwindow/VyrCommandTable.h"

namespace vyr
{
namespace
{

/** Most of these mirror an application command, and go by its name. */
struct ToolCommand
{
    VyrToolsManager::PageType tool;
    MidiCommand::Id id;
    juce::CommandID mirrored;
    const char* ownName = nullptr;
};

constexpr auto rhythm = VyrToolsManager::rhythmPage, backing = VyrToolsManager::backingTrackPage,
               recorder = VyrToolsManager::recorderPage, looper = VyrToolsManager::looperPage;

// clang-format off
constexpr ToolCommand toolCommands[] {
    { rhythm,   MidiCommand::rhythmPlayback,       commands::rhythmPlayback },
    { rhythm,   MidiCommand::rhythmLevel,          0, "Rhythm playback level" },
    { rhythm,   MidiCommand::metronome,            commands::metronome },
    { rhythm,   MidiCommand::drums,                commands::drums },
    { rhythm,   MidiCommand::tapTempo,             commands::tapTempo },
    { looper,   MidiCommand::looperRecordOrPlay,   commands::looperRecordOrPlay },
    { looper,   MidiCommand::stopLooper,           commands::stopLooper },
    { backing,  MidiCommand::backingTrackPlayback, commands::backingTrackPlayback },
    { backing,  MidiCommand::backingTrackLevel,    0, "Backing track level" },
    { backing,  MidiCommand::restartBackingTrack,  commands::restartBackingTrack },
    { backing,  MidiCommand::audioLoop,            commands::audioLoop },
    { backing,  MidiCommand::assignLoopStart,      commands::assignLoopStart },
    { backing,  MidiCommand::assignLoopEnd,        commands::assignLoopEnd },
    { backing,  MidiCommand::resetLoop,            commands::resetLoop },
    { backing,  MidiCommand::goToStart,            commands::goToStart },
    { backing,  MidiCommand::goToEnd,              commands::goToEnd },
    { recorder, MidiCommand::ideasRecording,       commands::ideasRecording },
};
// clang-format on

std::vector<MidiCommandEntry> getStandaloneMidiCommands (cmn::AppBase& app)
{
    auto commands = getEngineMidiCommands();

    const auto outputName = app.getCommandName (commands::globalOutput);
    commands.insert (commands.begin(), { "General", MidiCommand::globalOutput, outputName, outputName });

    for (const auto& [tool, id, mirrored, ownName] : toolCommands)
    {
        const auto name = ownName != nullptr ? juce::translate (ownName) : app.getCommandName (mirrored);
        commands.push_back ({ VyrCommandTable::getToolCategory (tool), id, name, name });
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
