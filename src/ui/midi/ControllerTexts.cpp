#include "ui/midi/ControllerTexts.h"

#include "ui/mainwindow/VyrAppAdapter.h"
#include "ui/mainwindow/VyrMain.h"

namespace vyr
{

juce::String getMidiCtrlDescription (int mode, bool shortForm)
{
    switch (mode & VyrMidiCtrl::kindMask)
    {
        case VyrMidiCtrl::kindKnob:
            return shortForm ? TRANS ("Kb") : TRANS ("Knob");
        case VyrMidiCtrl::kindButton:
            return shortForm ? TRANS ("Bt") : TRANS ("Button");
        case VyrMidiCtrl::kindSwitch:
            return shortForm ? TRANS ("Sw") : TRANS ("Switch");
        default:
            return {};
    }
}

int getMidiChannelNumber (const juce::MidiMessage& message)
{
    const auto status = message.getRawDataSize() > 0 ? (int) message.getRawData()[0] : 0;
    return status > 0xef ? 0 : (status & 0x0f) + 1;
}

juce::String getCommandControllersText (const VyrMidiCtrlMappingSet* mappings, int commandId)
{
    if (mappings == nullptr)
        return {};

    juce::StringArray parts;

    for (const auto& controller : mappings->getControllers (commandId))
        parts.add ("ch " + juce::String (getMidiChannelNumber (controller.message)) + ", # "
                   + juce::String (controller.message.getControllerNumber()) + ", "
                   + getMidiCtrlDescription (controller.mode, true));

    return parts.joinIntoString ("; ");
}

juce::String getCommandControllersText (int commandId)
{
    return getCommandControllersText (getAppMidiMappings(), commandId);
}

VyrMidiCtrlMappingSet* getAppMidiMappings()
{
    auto* app = VyrMain::getInstance();
    const auto manager = app != nullptr ? app->getAppAdapter().getMidiCtrlManager() : nullptr;
    return manager != nullptr ? &manager->getOrBuildMappingSet() : nullptr;
}

} // namespace vyr
