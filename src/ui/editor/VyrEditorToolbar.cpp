#include "ui/editor/VyrEditorToolbar.h"

#include "app/AppBase.h"
#include "base/Deliverable.h"
#include "base/VyrCommands.h"
#include "res/Icons.h"
#include "ui/mainwindow/VyrCommandTable.h"
#include "widgets/ComponentUtils.h"

namespace vyr
{

namespace
{
constexpr float iconEdgeProportion = 0.15f;
constexpr int meterWidth = 100;
constexpr int tunerRepaintDelayMs = 1000;
const juce::Colour outputIconColour { 0xffb8140c };

juce::String getCommandName (juce::CommandID id)
{
    const auto info = VyrCommandTable::getInfo (id, cmn::linkedDeliverable.isPlugIn, true);
    return info.has_value() ? info->shortName : juce::String();
}
} // namespace

/** The master meter with its fader, at the transport's gain, for the toolbars of both modes. */
static cmn::LevelWatcher::MeterComp* addMasterMeter (cmn::AppToolbar& toolbar, EditorTransport& transport,
                                                     cmn::LevelWatcher::MeterCompBase::Listener& listener)
{
    const auto background = cmn::currentLookAndFeel().windowBackgroundColour;
    const cmn::FaderTaper taper { 6.0, -100.0 };
    std::unique_ptr<cmn::LevelWatcher::MeterComp> meter;

    if (auto* watcher = transport.getMasterLevelWatcher())
        meter = std::make_unique<cmn::LevelWatcher::MeterComp> (background, *watcher, taper);
    else
        meter = std::make_unique<cmn::LevelWatcher::MeterComp> (background, 2, taper);

    if (auto* control = transport.getControl())
        meter->setGain (control->getMasterGainDb(), juce::dontSendNotification);

    meter->addListener (&listener);
    meter->setSize (meterWidth, juce::roundToInt (1.7 * cmn::currentLookAndFeel().textHeight));
    auto* added = toolbar.addItem (std::move (meter));
    added->setSliderPopupDisplay (true, true, nullptr, 2000);
    added->setFaderTooltip (TRANS ("Master volume"));
    return added;
}

//==============================================================================
VyrEditorToolbar::VyrEditorToolbar (VyrDeviceManager& manager, VyrUndoManager& undo, EditorTransport* transportToShow)
    : cmn::AppToolbar (1.0f),
      deviceManager (manager),
      undoManager (undo),
      transport (transportToShow)
{
    using namespace commands;

    addHalfSpacer();
    addCommandButton (options, res::iconOptions, false);
    addSeparator();
    addCommandButton (commands::undo, res::iconUndo, false);
    addSeparator();
    addCommandButton (redo, res::iconRedo, false);
    addSeparator();
    addCommandButton (discardChanges, res::iconDiscard, true);
    addSeparator();
    addCommandButton (saveChanges, res::iconSave, true);
    addSeparator();
    addCommandButton (saveChainAsPreset, res::iconSaveAs, true);
    addFlexibleSpacer();
    addCommandButton (showTuner, res::iconTuner, false);

    if (transport != nullptr)
        addTransportItems();
    else
        addFlexibleSpacer();

    addFlexibleSpacer();
    addCommandButton (help, res::iconHelp, false);
    addHalfSpacer();

    deviceManager.addListener (this);
    updateState();
    refreshTooltips();
}

VyrEditorToolbar::~VyrEditorToolbar()
{
    if (transport != nullptr)
        transport->removeListener (this);

    if (masterMeter != nullptr)
        masterMeter->setLevelWatcher (nullptr);

    deviceManager.removeListener (this);
}

void VyrEditorToolbar::addCommandButton (juce::CommandID command, int iconResourceId, bool withPlaceholder)
{
    auto* button = addSvgButton (getCommandName (command), iconResourceId, iconEdgeProportion);
    button->addListener (this);
    commandButtons.push_back ({ command, button, withPlaceholder ? addSeparator() : nullptr });
}

void VyrEditorToolbar::addTransportItems()
{
    addSeparator();

    if (auto audition = transport->createAuditionButton())
    {
        audition->setSize (getThickness() - 1, getThickness() - 1);
        auditionButton = addItem (std::move (audition));
    }

    addFlexibleSpacer();
    masterMeter = addMasterMeter (*this, *transport, *this);

    addHalfSpacer();
    auto* output = addMenuButton (getCommandName (commands::globalOutput));
    output->setToggledBackgroundColour (outputIconColour);
    output->addListener (this);
    output->setToggleState (transport->getControl() != nullptr && transport->getControl()->isOutputOff(),
                            juce::dontSendNotification);
    commandButtons.push_back ({ commands::globalOutput, output, nullptr });
    transport->addListener (this);
}

juce::Button* VyrEditorToolbar::getButton (juce::CommandID command) const
{
    const auto found = std::ranges::find (commandButtons, command, &CommandButton::command);
    return found != commandButtons.end() ? found->button : nullptr;
}

juce::Component* VyrEditorToolbar::getPlaceholder (juce::CommandID command) const
{
    const auto found = std::ranges::find (commandButtons, command, &CommandButton::command);
    return found != commandButtons.end() ? found->placeholder : nullptr;
}

//==============================================================================
void VyrEditorToolbar::updateState()
{
    using namespace commands;

    // A chain selection can be undone, but leaves nothing to save or discard.
    const auto edited = undoManager.hasChanges();
    const auto slotCurrent = deviceManager.isEditSlotCurrent();

    getButton (commands::undo)->setEnabled (undoManager.canUndo());
    getButton (redo)->setEnabled (undoManager.canRedo());

    // Each of the three shows its button or a separator of the same size, so the strip keeps its length.
    for (const auto& [command, shown] :
         { std::pair (discardChanges, edited), std::pair (saveChanges, edited && ! slotCurrent),
           std::pair (saveChainAsPreset, edited && ! slotCurrent) })
    {
        setItemHidden (getButton (command), ! shown);
        setItemHidden (getPlaceholder (command), shown);
    }
}

void VyrEditorToolbar::refreshTooltips()
{
    if (auto* app = cmn::AppBase::peekInstance())
        for (const auto& item : commandButtons)
            app->setCommandTooltip (item.button, item.command);
}

void VyrEditorToolbar::triggerAuditionClick()
{
    if (auditionButton != nullptr)
        auditionButton->triggerClick();
}

void VyrEditorToolbar::buttonClicked (juce::Button* button)
{
    const auto found = std::ranges::find (commandButtons, button, &CommandButton::button);

    if (found == commandButtons.end())
        return AppToolbar::buttonClicked (button);

    cmn::postCommandAsync (found->command);

    if (found->command == commands::showTuner)
        juce::Timer::callAfterDelay (tunerRepaintDelayMs,
                                     [safe = juce::Component::SafePointer (button)]
                                     {
                                         if (safe != nullptr)
                                             safe->repaint();
                                     });
}

//==============================================================================
namespace
{
/** Lights the tuner button while the device shows its tuner; a notice about anything else leaves it alone. */
void followTuner (juce::Button& tunerButton, VyrDeviceManager& manager, ChangeFlags flags)
{
    if ((flags & ChangeFlag::tuner) == 0)
        return;

    const auto device = manager.getDevice();
    tunerButton.setToggleState (device != nullptr && device->isTunerPopupShown(), juce::dontSendNotification);
}
} // namespace

void VyrEditorToolbar::presetChanged (VyrDeviceManager&, ChangeFlags flags)
{
    followTuner (*getButton (commands::showTuner), deviceManager, flags);
}

void VyrEditorToolbar::meterGainChanged (cmn::LevelWatcher::MeterCompBase* meter, float gainDb)
{
    if (auto* control = transport != nullptr ? transport->getControl() : nullptr; meter == masterMeter && control)
        control->setMasterGainDb (gainDb);
}

void VyrEditorToolbar::outputOffChanged (bool off)
{
    if (auto* output = getButton (commands::globalOutput))
        output->setToggleState (off, juce::dontSendNotification);
}

void VyrEditorToolbar::masterGainChanged (float gainDb)
{
    if (masterMeter != nullptr)
        masterMeter->setGain (gainDb, juce::dontSendNotification);
}

//==============================================================================
VyrOnlineToolbar::VyrOnlineToolbar (VyrDeviceManager& manager, EditorTransport* transportToShow)
    : cmn::AppToolbar (1.0f),
      deviceManager (manager),
      transport (transportToShow)
{
    using namespace commands;

    // The way back keeps its place at the start, where players know it.
    addHalfSpacer();
    returnButton = addTextButton (getCommandName (commands::editor), TRANS ("Return to Editor"));
    returnButton->addListener (this);
    addHalfSpacer();
    addCommandButton (options, res::iconOptions);

    for (int i = 0; i < 10; ++i)
        addSeparator();

    addFlexibleSpacer();
    addCommandButton (showTuner, res::iconTuner);
    addFlexibleSpacer();

    if (transport != nullptr)
    {
        masterMeter = addMasterMeter (*this, *transport, *this);
        transport->addListener (this);
        addFlexibleSpacer();
    }

    addCommandButton (help, res::iconHelp);
    addHalfSpacer();

    deviceManager.addListener (this);
    followTuner (*getButton (showTuner), deviceManager, ChangeFlag::tuner);
    refreshTooltips();
}

VyrOnlineToolbar::~VyrOnlineToolbar()
{
    deviceManager.removeListener (this);

    if (transport != nullptr)
        transport->removeListener (this);

    if (masterMeter != nullptr)
        masterMeter->setLevelWatcher (nullptr);
}

void VyrOnlineToolbar::addCommandButton (juce::CommandID command, int iconResourceId)
{
    auto* button = addSvgButton (getCommandName (command), iconResourceId, iconEdgeProportion);
    button->addListener (this);
    commandButtons.emplace_back (command, button);
}

juce::Button* VyrOnlineToolbar::getButton (juce::CommandID command) const
{
    const auto found = std::ranges::find (commandButtons, command, &std::pair<juce::CommandID, juce::Button*>::first);
    return found != commandButtons.end() ? found->second : nullptr;
}

void VyrOnlineToolbar::refreshTooltips()
{
    if (auto* app = cmn::AppBase::peekInstance())
        for (const auto& [command, button] : commandButtons)
            app->setCommandTooltip (button, command);
}

void VyrOnlineToolbar::buttonClicked (juce::Button* button)
{
    if (button == returnButton)
    {
        cmn::sendMouseExit (button);
        cmn::postCommandAsync (commands::editor);
        return;
    }

    for (const auto& [command, commandButton] : commandButtons)
    {
        if (commandButton == button)
        {
            cmn::postCommandAsync (command);
            return;
        }
    }

    AppToolbar::buttonClicked (button);
}

void VyrOnlineToolbar::presetChanged (VyrDeviceManager&, ChangeFlags flags)
{
    followTuner (*getButton (commands::showTuner), deviceManager, flags);
}

void VyrOnlineToolbar::meterGainChanged (cmn::LevelWatcher::MeterCompBase*, float gainDb)
{
    if (auto* control = transport->getControl())
        control->setMasterGainDb (gainDb);
}

void VyrOnlineToolbar::masterGainChanged (float gainDb)
{
    masterMeter->setGain (gainDb, juce::dontSendNotification);
}

} // namespace vyr
