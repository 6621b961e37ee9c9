#pragma once

#include "ui/editor/EditorTransport.h"
#include "ui/editor/VyrUndoManager.h"
#include "widgets/controls/AppToolbar.h"
#include "widgets/meters/MeterComp.h"

namespace vyr
{

/** The strip along the top of the preset editor. Every button posts its application command; the command does the
    work. The undo, redo and save buttons follow the undo history through updateState(); the save buttons give way to
    separators of the same width, so the strip keeps its length. With a transport it also shows the audition button,
    the master meter with its fader and the output switch, and keeps them in step. Message thread.
*/
class VyrEditorToolbar final : public cmn::AppToolbar,
                               private VyrDeviceManagerListener,
                               private cmn::LevelWatcher::MeterCompBase::Listener,
                               private EditorTransport::Listener
{
public:
    /** The device manager, the undo manager and the transport outlive the toolbar. The transport may be null. */
    VyrEditorToolbar (VyrDeviceManager&, VyrUndoManager&, EditorTransport*);
    ~VyrEditorToolbar() override;

    /** Enables and hides the undo, redo and save items as the undo history now allows. */
    void updateState();

    /** The buttons' tooltips from their commands, with the keys that are mapped to them now. */
    void refreshTooltips();

    /** Opens the audition as a click on its button would; nothing without one. */
    void triggerAuditionClick();

    /** The items by their command id, for the tests and the tooltips; null for one that is not there. */
    juce::Button* getButton (juce::CommandID) const;
    juce::Component* getPlaceholder (juce::CommandID) const;
    cmn::LevelWatcher::MeterComp* getMasterMeter() const noexcept { return masterMeter; }

    void buttonClicked (juce::Button*) override;

private:
    struct CommandButton
    {
        juce::CommandID command;
        juce::Button* button;
        juce::Component* placeholder;
    };

    void addCommandButton (juce::CommandID, int iconResourceId, bool withPlaceholder);
    void addTransportItems();
    void presetChanged (VyrDeviceManager&, ChangeFlags) override;
    void meterGainChanged (cmn::LevelWatcher::MeterCompBase*, float gainDb) override;
    void outputOffChanged (bool off) override;
    void masterGainChanged (float gainDb) override;

    VyrDeviceManager& deviceManager;
    VyrUndoManager& undoManager;
    EditorTransport* transport;
    std::vector<CommandButton> commandButtons;
    juce::Button* auditionButton = nullptr;
    cmn::LevelWatcher::MeterComp* masterMeter = nullptr;
};

/** The strip along the top of the online browser: the options, the way back to the editor, the tuner and the help,
    each of which posts its command, and with a transport the master meter with its fader. The tuner button is lit
    while the device shows its tuner, as on the editor's strip. Message thread.
*/
class VyrOnlineToolbar final : public cmn::AppToolbar,
                               private VyrDeviceManagerListener,
                               private cmn::LevelWatcher::MeterCompBase::Listener,
                               private EditorTransport::Listener
{
public:
    /** The device manager and the transport, which may be null, outlive the toolbar. */
    VyrOnlineToolbar (VyrDeviceManager&, EditorTransport*);
    ~VyrOnlineToolbar() override;

    /** The buttons' tooltips from their commands, with the keys that are mapped to them now. */
    void refreshTooltips();

    juce::Button* getReturnButton() const noexcept { return returnButton; }
    juce::Button* getButton (juce::CommandID) const;
    cmn::LevelWatcher::MeterComp* getMasterMeter() const noexcept { return masterMeter; }

    void buttonClicked (juce::Button*) override;

private:
    void addCommandButton (juce::CommandID, int iconResourceId);
    void presetChanged (VyrDeviceManager&, ChangeFlags) override;
    void meterGainChanged (cmn::LevelWatcher::MeterCompBase*, float gainDb) override;
    void masterGainChanged (float gainDb) override;

    VyrDeviceManager& deviceManager;
    EditorTransport* transport;
    std::vector<std::pair<juce::CommandID, juce::Button*>> commandButtons;
    juce::TextButton* returnButton = nullptr;
    cmn::LevelWatcher::MeterComp* masterMeter = nullptr;
};

} // namespace vyr
