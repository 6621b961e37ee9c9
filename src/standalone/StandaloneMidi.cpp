#include "standalone/StandaloneMidi.h"

#include "base/VyrCommands.h"
#include "tools/panel/VyrToolsManager.h"
#include "ui/mainwindow/VyrCommandTable.h"

namespace vyr
{
namespace
{

std::vector<MidiCommandEntry> getStandaloneMidiCommands (cmn::AppBase& app)
{
    auto commands = getEngineMidiCommands();

    const auto outputName = app.getCommandName (commands::globalOutput);
    commands.insert (commands.begin(), { "General", MidiCommand::globalOutput, outputName, outputName });

    for (const auto& [tool, id, mirrored, ownName] : VyrToolsManager::getToolCommandTable())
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
