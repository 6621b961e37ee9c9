#include "engine/VyrMidiCtrlManager.h"

#include "base/AppServices.h"
#include "engine/MidiConnection.h"

namespace vyr
{

VyrMidiCtrlManager::VyrMidiCtrlManager() : VyrMidiCtrlManager (Context { getEngineMidiCommands, nullptr }) {}

VyrMidiCtrlManager::VyrMidiCtrlManager (Context deliverable)
    : Thread ("MidiCtrlManager"),
      context (std::move (deliverable))
{
}

VyrMidiCtrlManager::~VyrMidiCtrlManager()
{
    signalThreadShouldExit();
    wake();
    stopThread (-1);
}

void VyrMidiCtrlManager::setAttached (MidiConnection& connection, bool isAttached)
{
    if (isAttached && mappingSet == nullptr)
        buildDefaultCommands();

    {
        const juce::ScopedLock guard (lock);
        connection.takeHostMessages();
        attached.removeFirstMatchingValue (&connection);

        if (isAttached)
            attached.add (&connection);

        hasAttached = ! attached.isEmpty();
        const juce::ScopedLock queueGuard (queueLock);
        fromInputs.clear();
    }

    updateListeningToInputs();
}

void VyrMidiCtrlManager::beginLearning()
{
    getOrBuildMappingSet();
    ++learnCount;
    updateListeningToInputs();
}

void VyrMidiCtrlManager::endLearning()
{
    jassert (learnCount > 0);
    --learnCount;
    updateListeningToInputs();
}

VyrMidiCtrlMappingSet& VyrMidiCtrlManager::getOrBuildMappingSet()
{
    if (mappingSet == nullptr)
        buildDefaultCommands();

    return *mappingSet;
}

void VyrMidiCtrlManager::buildDefaultCommands()
{
    for (const auto& entry : context.getCommands())
        registerCommand (entry);

    mappingSet = std::make_unique<VyrMidiCtrlMappingSet> ([this] (int id) { return getCommandEntry (id) != nullptr; });

    if (const auto stored = cmn::AppServices::get().getSettings().getXmlValue (VyrMidiCtrlMappingSet::settingsKey))
        mappingSet->fromXml (*stored);

    mappingSet->addChangeListener (this);
    startThread();
}

void VyrMidiCtrlManager::updateListeningToInputs()
{
    const auto shouldListen = ! attached.isEmpty() || learnCount > 0;

    if (context.getMidiInputs == nullptr || std::exchange (isListeningToInputs, shouldListen) == shouldListen)
        return;

    const juce::String allEnabledInputs;

    if (shouldListen)
        context.getMidiInputs().addMidiInputDeviceCallback (allEnabledInputs, this);
    else
        context.getMidiInputs().removeMidiInputDeviceCallback (allEnabledInputs, this);
}

void VyrMidiCtrlManager::changeListenerCallback (juce::ChangeBroadcaster*)
{
    for (auto* connection : attached)
        connection->forgetUnmappedControls();
}

//==============================================================================
void VyrMidiCtrlManager::registerCommand (const MidiCommandEntry& entry)
{
    if (const auto found = std::ranges::find (commands, entry.id, &MidiCommandEntry::id); found != commands.end())
        *found = entry;
    else
        commands.push_back (entry);
}

const MidiCommandEntry* VyrMidiCtrlManager::getCommandEntry (int commandId) const
{
    const auto found = std::ranges::find (commands, commandId, &MidiCommandEntry::id);
    return found != commands.end() ? &*found : nullptr;
}

juce::String VyrMidiCtrlManager::getCommandName (int commandId) const
{
    const auto* entry = getCommandEntry (commandId);
    return entry != nullptr ? entry->name : juce::String();
}

juce::StringArray VyrMidiCtrlManager::getCategories() const
{
    juce::StringArray categories;

    for (const auto& entry : commands)
        categories.addIfNotAlreadyThere (entry.category);

    return categories;
}

std::vector<int> VyrMidiCtrlManager::getCommandIdsInCategory (const juce::String& category) const
{
    std::vector<int> ids;

    for (const auto& entry : commands)
        if (entry.category == category)
            ids.push_back (entry.id);

    return ids;
}

std::vector<VyrMidiCtrl> VyrMidiCtrlManager::getControllers (int commandId) const
{
    return mappingSet != nullptr ? mappingSet->getControllers (commandId) : std::vector<VyrMidiCtrl> {};
}

//==============================================================================
void VyrMidiCtrlManager::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const juce::ScopedLock guard (queueLock);

    if (hasAttached || learnCount > 0)
        fromInputs.push_back (message);

    wake();
}

void VyrMidiCtrlManager::wake() noexcept
{
    workWaiting = 1;
    workWaiting.notify_one();
}

void VyrMidiCtrlManager::run()
{
    std::vector<juce::MidiMessage> batch;

    while (! threadShouldExit())
    {
        workWaiting.wait (0);
        workWaiting = 0;

        // The wake that ends the thread must not start one more batch.
        if (threadShouldExit())
            break;

        const juce::ScopedLock guard (lock);
        batch.clear();

        {
            const juce::ScopedLock queueGuard (queueLock);
            std::swap (batch, fromInputs);
        }

        if (context.batchTaken != nullptr)
            context.batchTaken (batch);

        // An input's message is for every attached device, but the listeners hear it once.
        std::ranges::for_each (batch, [this] (const auto& message) { tellReceived (message); });

        for (auto* connection : attached)
        {
            const auto perform = [&] (const std::optional<Command>& command)
            {
                if (command.has_value())
                {
                    tellCommand (*command);
                    connection->postCommand (*command);
                }
            };

            for (const auto& message : batch)
                perform (connection->makeCommand (message));

            if (! connection->isHandledByCaller)
                for (const auto& [message, command] : connection->takeHostMessages())
                {
                    tellReceived (message);
                    perform (command);
                }
        }
    }
}

std::vector<VyrMidiCtrlManager::Command> VyrMidiCtrlManager::takeHostCommands (MidiConnection& connection)
{
    std::vector<Command> commands;
    const juce::ScopedLock guard (lock);

    if (attached.contains (&connection))
        for (const auto& [message, command] : connection.takeHostMessages())
        {
            tellReceived (message);

            if (command.has_value())
            {
                tellCommand (*command);
                commands.push_back (*command);
            }
        }

    return commands;
}

void VyrMidiCtrlManager::tellReceived (const juce::MidiMessage& message)
{
    poster.post ([this, message]
                 { listeners.call ([&] (Listener& listener) { listener.midiMessageReceived (message); }); });
}

void VyrMidiCtrlManager::tellCommand (const Command& command)
{
    poster.post (
        [this, command]
        { listeners.call ([&] (Listener& listener) { listener.midiCommandReceived (command.id, command.value); }); });
}

} // namespace vyr
