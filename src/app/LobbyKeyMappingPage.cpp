#include "app/LobbyKeyMappingPage.h"

#include "app/AppBase.h"
#include "widgets/dialogs/ModalDialogs.h"

namespace cmn
{
namespace
{

juce::ApplicationCommandManager& getCommands()
{
    return AppBase::peekInstance()->getCommandManager();
}

} // namespace

//==============================================================================
/** Takes every key and its release, so that none reaches the program while a key is being chosen. */
class LobbyKeyMappingPage::ShortcutKeysEditor::KeyEntryWindow final : public AssignmentWindow
{
public:
    KeyEntryWindow (ShortcutKeysEditor& editor, ChangeButton& asking)
        : AssignmentWindow (TRANS ("Please press a key combination now..."), TRANS ("OK"), 26.0f),
          owner (&editor),
          button (&asking)
    {
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        lastPress = key;

        if (owner == nullptr)
            return true;

        auto text = TRANS ("Key") + ": " + owner->getPage().getDescriptionForKeyPress (key);

        if (const auto previous = owner->mappings.findCommandForKeyPress (key); previous != 0)
            text << "\n\n("
                 << TRANS ("Currently assigned to \"_CMDN_\"")
                        .replace ("_CMDN_", TRANS (owner->getNameOfCommand (previous)))
                 << ")";

        getLabel().setText (text, juce::dontSendNotification);
        return true;
    }

    bool keyStateChanged (bool) override { return true; }

    void buttonClicked (juce::Button*) override
    {
        closeAndThen (
            button.getComponent(),
            [target = button, key = lastPress]
            {
                if (auto* changing = target.getComponent())
                    static_cast<ShortcutKeysEditor&> (changing->getEditor()).setNewKey (*changing, key, false);
            });
    }

private:
    juce::KeyPress lastPress;
    juce::Component::SafePointer<ShortcutKeysEditor> owner;
    juce::Component::SafePointer<ChangeButton> button;
};

//==============================================================================
LobbyKeyMappingPage::ShortcutKeysEditor::ShortcutKeysEditor (LobbyKeyMappingPage& owner, juce::KeyPressMappingSet& keys)
    : AssignmentEditor (keys,
                        { "keys", "key.mapping.openness.", "Reset to defaults", "Adds a new key assignement",
                          "Click to change this key assignement", "Change this key assignement",
                          "Remove this key assignement", "Reset to defaults",
                          "Are you sure you want to reset all the key assignemets to their default state?", "Reset" }),
      page (owner),
      mappings (keys)
{
    page.loadCommandList();
}

juce::Array<int> LobbyKeyMappingPage::ShortcutKeysEditor::getCommandsInCategory (const juce::String& category)
{
    return page.getCommandsInCategory (category);
}

juce::StringArray LobbyKeyMappingPage::ShortcutKeysEditor::getAssignmentDescriptions (int commandId)
{
    juce::StringArray descriptions;

    for (const auto& key : mappings.getKeyPressesAssignedToCommand (commandId))
        descriptions.add (page.getDescriptionForKeyPress (key));

    return descriptions;
}

void LobbyKeyMappingPage::ShortcutKeysEditor::askForNewAssignment (ChangeButton& button)
{
    AssignmentWindow::show (TRANS ("New key assignement"), std::make_unique<KeyEntryWindow> (*this, button));
}

void LobbyKeyMappingPage::ShortcutKeysEditor::setNewKey (ChangeButton& button, const juce::KeyPress& key, bool dontAsk)
{
    if (! key.isValid())
        return;

    const auto commandId = button.commandID, keyNum = button.keyNum;
    const auto previous = mappings.findCommandForKeyPress (key);

    if (previous != 0 && ! dontAsk)
    {
        const auto assignedTo = TRANS ("This key is already assigned to the command \"CMDN\"")
                                    .replace ("CMDN", getNameOfCommand (previous));
        AssignmentWindow::show (
            TRANS ("Change key assignement"),
            AssignmentWindow::askToReassign (
                assignedTo, button,
                [key] (ChangeButton& target)
                { static_cast<ShortcutKeysEditor&> (target.getEditor()).setNewKey (target, key, true); }));
        return;
    }

    // The slot goes first: taking the key from this very command first would move the slot's neighbour into it.
    if (keyNum >= 0)
        mappings.removeKeyPress (commandId, keyNum);

    mappings.removeKeyPress (key);
    mappings.addKeyPress (commandId, key, keyNum);
}

//==============================================================================
LobbyKeyMappingPage::LobbyKeyMappingPage (LobbyViewBase& view)
    : LobbyPageBase (TRANS ("Shortcut keys"), keysPageId, view),
      mappings (getCommands().getKeyMappings())
{
    setOpaque (false);
}

LobbyKeyMappingPage::~LobbyKeyMappingPage() = default;

void LobbyKeyMappingPage::loadCommandList()
{
    if (commandIds.isEmpty())
        AppBase::peekInstance()->getAllCommands (commandIds);
}

bool LobbyKeyMappingPage::shouldCommandBeIncluded (juce::CommandID command)
{
    const auto* info = getCommands().getCommandForID (command);
    return commandIds.contains (command) && info != nullptr
           && (info->flags & juce::ApplicationCommandInfo::hiddenFromKeyEditor) == 0;
}

bool LobbyKeyMappingPage::isCommandReadOnly (juce::CommandID command)
{
    const auto* info = getCommands().getCommandForID (command);
    return info != nullptr && (info->flags & juce::ApplicationCommandInfo::readOnlyInKeyEditor) != 0;
}

juce::String LobbyKeyMappingPage::getDescriptionForKeyPress (const juce::KeyPress& key)
{
    return key.getTextDescription();
}

juce::StringArray LobbyKeyMappingPage::getCommandCategories()
{
    return getCommands().getCommandCategories();
}

juce::Array<juce::CommandID> LobbyKeyMappingPage::getCommandsInCategory (const juce::String& category)
{
    return getCommands().getCommandsInCategory (category);
}

juce::String LobbyKeyMappingPage::getNameOfCommand (juce::CommandID command)
{
    return getCommands().getNameOfCommand (command);
}

void LobbyKeyMappingPage::parentHierarchyChanged()
{
    if (getParentComponent() == nullptr || editor != nullptr)
        return;

    editor = std::make_unique<ShortcutKeysEditor> (*this, *mappings);
    editor->setOpaque (false);
    addAndMakeVisible (*editor);
    resized();
}

void LobbyKeyMappingPage::resized()
{
    if (editor != nullptr)
        editor->setBounds (textHeightUnits (1.7f), textHeightUnits (0.2f), charWidthUnits (48.6f),
                           std::max (0, getHeight() - 2 * textHeightUnits (0.2f)));
}

} // namespace cmn
