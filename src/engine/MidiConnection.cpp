#include "engine/MidiConnection.h"

namespace vyr
{
namespace
{

constexpr int initialVolumePedalPosition = 65;
constexpr int initialWahPedalPosition = 105;
constexpr int longestChannelMessage = 3;

} // namespace

MidiConnection::MidiConnection (std::shared_ptr<VyrMidiCtrlManager> sharedManager, CommandHandler commandHandler,
                                HostKnobs* knobsToMove)
    : manager (std::move (sharedManager)),
      handler (std::move (commandHandler)),
      knobs (knobsToMove)
{
    positions[MidiCommand::volumePedal].value = initialVolumePedalPosition;
    positions[MidiCommand::wahPedal].value = initialWahPedalPosition;

    for (int id = MidiCommand::firstControl; id <= MidiCommand::lastControl; ++id)
        positions[id].value = noPosition;
}

MidiConnection::~MidiConnection()
{
    setAttached (false);
}

void MidiConnection::setAttached (bool shouldBeAttached)
{
    manager->setAttached (*this, shouldBeAttached);
    isAttached = shouldBeAttached;
    forgetUnmappedControls();
}

void MidiConnection::pushHostMessages (const juce::MidiBuffer& midi) noexcept
{
    if (midi.isEmpty() || ! isAttached)
        return;

    for (const auto event : midi)
    {
        if (event.numBytes > longestChannelMessage || fifo.getFreeSpace() == 0)
            continue;

        const auto message = event.getMessage();
        const auto command = makeCommand (message);
        fifo.write (1).forEach ([&] (int index) { queue[static_cast<size_t> (index)] = { message, command }; });
    }

    if (! isHandledByCaller)
        manager->wake();
}

void MidiConnection::handleHostMessagesNow()
{
    for (const auto& command : manager->takeHostCommands (*this))
        performCommand (command);
}

std::optional<MidiConnection::Command> MidiConnection::makeCommand (const juce::MidiMessage& message) noexcept
{
    const auto* const mappings = manager->getMappingSet();
    const auto match = mappings != nullptr ? mappings->findMapping (message) : std::nullopt;

    if (! match.has_value() || manager->suspendCount != 0)
        return std::nullopt;

    const auto value = takeUpValue (*match, message.getControllerValue());

    if (! value.has_value())
        return std::nullopt;

    Command command { match->commandId, *value };

    if (const auto slot = HostKnobs::findSlot (command.id); slot.has_value() && knobs != nullptr)
        command.count = knobs->store (*slot, midiValueToPosition (command.value));

    return command;
}

std::vector<MidiConnection::HostMessage> MidiConnection::takeHostMessages()
{
    std::vector<HostMessage> messages;
    fifo.read (fifo.getNumReady())
        .forEach ([&] (int index) { messages.push_back (queue[static_cast<size_t> (index)]); });
    return messages;
}

/** The value for the command, or nothing for the release of a switch. */
std::optional<int> MidiConnection::takeUpValue (VyrMidiCtrlMappingSet::Match match, int controllerValue) noexcept
{
    if (match.kind == VyrMidiCtrl::kindSwitch && controllerValue == 0)
        return std::nullopt;

    const auto kept = positions.find (match.commandId);
    const auto isKept = kept != positions.end();
    auto value = std::min (controllerValue, maxMidiValue);

    if (match.kind == VyrMidiCtrl::kindSwitch || match.kind == VyrMidiCtrl::kindButton)
        value = isKept && kept->second.value > 0 ? 0 : maxMidiValue;

    if (isKept)
    {
        kept->second.value = value;
        kept->second.isMoved = true;
    }

    return value;
}

void MidiConnection::postCommand (const Command& command)
{
    poster.post ([this, command] { performCommand (command); });
}

void MidiConnection::performCommand (const Command& command) const
{
    if (isAttached)
        handler (command);
}

void MidiConnection::forgetUnmappedControls()
{
    for (int id = MidiCommand::firstControl; id <= MidiCommand::lastControl; ++id)
        if (manager->getControllers (id).empty())
            positions.at (id).value = noPosition;
}

ControllerPositions MidiConnection::getPositions (bool movedOnly) const
{
    const auto getPosition = [this, movedOnly] (int id)
    {
        const auto& position = positions.at (id);
        const int value = position.value;
        const auto isKnown =
            value != noPosition && (position.isMoved || ! movedOnly) && ! manager->getControllers (id).empty();
        return isKnown ? std::optional (midiValueToPosition (value)) : std::nullopt;
    };

    ControllerPositions result { getPosition (MidiCommand::volumePedal), getPosition (MidiCommand::wahPedal), {} };

    for (int id = MidiCommand::firstControl; auto& control : result.controls)
        control = getPosition (id++);

    return result;
}

} // namespace vyr
