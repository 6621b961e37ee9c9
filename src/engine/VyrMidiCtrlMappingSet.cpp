#include "engine/VyrMidiCtrlMappingSet.h"

#include "engine/MidiCommands.h"

namespace vyr
{
namespace
{

constexpr auto rootTag = "MidiCtrlsMappings";
constexpr int numChannels = 16;
constexpr int kindBits = 8;

size_t getTableIndex (int channel, int number) noexcept
{
    return static_cast<size_t> ((channel - 1) * (maxMidiValue + 1) + number);
}

// A stored controller is one number: from the top, a byte each for mode, channel and controller, then a zero byte.
constexpr int modeShift = 24, channelShift = 16, numberShift = 8;

juce::uint32 pack (const VyrMidiCtrl& ctrl)
{
    return static_cast<juce::uint32> (ctrl.mode << modeShift | ctrl.message.getChannel() << channelShift
                                      | ctrl.message.getControllerNumber() << numberShift);
}

std::optional<VyrMidiCtrl> unpack (int bits)
{
    const auto byteAt = [bits] (int shift) { return static_cast<std::uint8_t> (bits >> shift); };
    const auto mode = byteAt (modeShift), channel = byteAt (channelShift);

    if (channel < 1 || channel > numChannels)
        return std::nullopt;

    return VyrMidiCtrl { juce::MidiMessage::controllerEvent (channel, byteAt (numberShift) & maxMidiValue, 0),
                         mode != 0 ? mode : VyrMidiCtrl::defaultMode };
}

} // namespace

VyrMidiCtrlMappingSet::VyrMidiCtrlMappingSet (std::function<bool (int)> commandExists)
    : isCommand (std::move (commandExists))
{
}

std::optional<VyrMidiCtrlMappingSet::Match>
VyrMidiCtrlMappingSet::findMapping (const juce::MidiMessage& message) const noexcept
{
    if (! message.isController())
        return std::nullopt;

    const auto entry = firstMatches[getTableIndex (message.getChannel(), message.getControllerNumber())].load (
        std::memory_order_acquire);

    if (entry == 0)
        return std::nullopt;

    return Match { static_cast<int> (entry >> kindBits) - 1, static_cast<VyrMidiCtrl::Kind> (entry & 0xffu) };
}

int VyrMidiCtrlMappingSet::findCommand (const juce::MidiMessage& message) const
{
    const auto match = findMapping (message);
    return match.has_value() ? match->commandId : noCommand;
}

std::vector<VyrMidiCtrl> VyrMidiCtrlMappingSet::getControllers (int commandId) const
{
    const juce::ScopedLock guard (lock);
    const auto found = std::ranges::find (mappings, commandId, &MidiCtrlMapping::commandId);
    return found != mappings.end() ? found->controllers : std::vector<VyrMidiCtrl> {};
}

bool VyrMidiCtrlMappingSet::isAssigned (int commandId, const juce::MidiMessage& message) const
{
    return std::ranges::any_of (getControllers (commandId),
                                [&message] (const auto& ctrl) { return ctrl.isSameController (message); });
}

void VyrMidiCtrlMappingSet::changed()
{
    std::array<std::uint32_t, numChannels * numNumbers> matches {};

    // The oldest mapping first, and in it the controllers in their order: the first to match wins.
    for (const auto& [commandId, controllers] : mappings)
        for (const auto& ctrl : controllers)
            if (auto& match = matches[getTableIndex (ctrl.message.getChannel(), ctrl.message.getControllerNumber())];
                match == 0)
                match = static_cast<std::uint32_t> (commandId + 1) << kindBits | ctrl.getKind();

    for (size_t i = 0; i < matches.size(); ++i)
        if (firstMatches[i].load (std::memory_order_relaxed) != matches[i])
            firstMatches[i].store (matches[i], std::memory_order_release);

    sendChangeMessage();
}

VyrMidiCtrlMappingSet::MidiCtrlMapping* VyrMidiCtrlMappingSet::getMapping (int commandId)
{
    const auto found = std::ranges::find (mappings, commandId, &MidiCtrlMapping::commandId);
    return found != mappings.end() ? &*found : nullptr;
}

void VyrMidiCtrlMappingSet::assignController (int commandId, const VyrMidiCtrl& ctrl, int index)
{
    const juce::ScopedLock guard (lock);

    if (! ctrl.message.isController() || ! isCommand (commandId) || isAssigned (commandId, ctrl.message))
        return;

    if (getMapping (commandId) == nullptr)
        mappings.push_back ({ commandId, {} });

    auto& controllers = getMapping (commandId)->controllers;
    const auto isInside = index >= 0 && index < std::ssize (controllers);
    controllers.insert (isInside ? controllers.begin() + index : controllers.end(), ctrl);
    changed();
}

void VyrMidiCtrlMappingSet::removeController (const VyrMidiCtrl& ctrl)
{
    const juce::ScopedLock guard (lock);

    for (auto& mapping : mappings)
        if (std::erase (mapping.controllers, ctrl) > 0)
            changed();
}

void VyrMidiCtrlMappingSet::removeController (const juce::MidiMessage& message)
{
    const juce::ScopedLock guard (lock);

    for (auto& mapping : mappings)
        if (std::erase_if (mapping.controllers,
                           [&message] (const auto& ctrl) { return ctrl.isSameController (message); })
            > 0)
            changed();
}

void VyrMidiCtrlMappingSet::removeAssignment (int commandId, int index)
{
    const juce::ScopedLock guard (lock);

    if (auto* mapping = getMapping (commandId))
    {
        if (index >= 0 && index < std::ssize (mapping->controllers))
            mapping->controllers.erase (mapping->controllers.begin() + index);

        changed();
    }
}

void VyrMidiCtrlMappingSet::removeCommand (int commandId)
{
    const juce::ScopedLock guard (lock);

    if (std::erase_if (mappings, [commandId] (const auto& mapping) { return mapping.commandId == commandId; }) > 0)
        changed();
}

void VyrMidiCtrlMappingSet::clear()
{
    const juce::ScopedLock guard (lock);
    mappings.clear();
    changed();
}

std::unique_ptr<juce::XmlElement> VyrMidiCtrlMappingSet::toXml() const
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    root->setAttribute ("basedOnDefaults", 1);

    const juce::ScopedLock guard (lock);

    for (const auto& [commandId, controllers] : mappings)
    {
        for (const auto& ctrl : controllers)
        {
            auto& element = *root->createNewChildElement ("mapping");
            element.setAttribute ("cmdId", juce::String::toHexString (commandId));
            element.setAttribute ("ctrl", juce::String::toHexString (pack (ctrl)));
        }
    }

    return root;
}

bool VyrMidiCtrlMappingSet::fromXml (const juce::XmlElement& root)
{
    if (! root.hasTagName (rootTag))
        return false;

    const juce::ScopedLock guard (lock);
    clear();

    for (const auto* element : root.getChildIterator())
    {
        const auto commandId = element->getStringAttribute ("cmdId").getHexValue32();
        const auto ctrl = unpack (element->getStringAttribute ("ctrl").getHexValue32());

        if (! ctrl.has_value())
            continue;

        if (element->hasTagName ("mapping"))
            assignController (commandId, *ctrl);
        else if (auto* mapping = getMapping (commandId); mapping != nullptr && element->hasTagName ("unmapping"))
            std::erase (mapping->controllers, *ctrl);
    }

    changed();
    return true;
}

} // namespace vyr
