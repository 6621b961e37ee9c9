#pragma once

#include "app/AssignmentEditor.h"
#include "app/LobbyPageBase.h"

namespace cmn
{

/** The "Shortcut keys" page: the application's commands by category with their keys, which the user can add, change,
    remove or reset to their defaults.

    It edits the key mappings of the application's command manager in memory; the main window loads and stores them.
    The page answers which commands the editor shows: those that the application's command targets report, less the
    ones hidden from key editors. Message thread.
*/
class LobbyKeyMappingPage : public LobbyPageBase
{
public:
    static constexpr int keysPageId = 3;

    class ShortcutKeysEditor;

    explicit LobbyKeyMappingPage (LobbyViewBase&);
    ~LobbyKeyMappingPage() override;

    /** Fills the list of the application's commands once. */
    virtual void loadCommandList();
    virtual bool shouldCommandBeIncluded (juce::CommandID);
    virtual bool isCommandReadOnly (juce::CommandID);
    virtual juce::String getDescriptionForKeyPress (const juce::KeyPress&);
    virtual juce::StringArray getCommandCategories();
    virtual juce::Array<juce::CommandID> getCommandsInCategory (const juce::String& category);
    virtual juce::String getNameOfCommand (juce::CommandID);

    /** Null until the page first has a parent. */
    ShortcutKeysEditor* getEditor() const noexcept { return editor.get(); }

    void parentHierarchyChanged() override;
    void resized() override;

private:
    std::unique_ptr<ShortcutKeysEditor> editor;
    juce::KeyPressMappingSet* const mappings;
    juce::Array<juce::CommandID> commandIds;
};

/** The tree of the shortcut keys page. A new key is asked for in a window that takes every key, Escape and Return
    too; one that another command has is taken from it only after a question.
*/
class LobbyKeyMappingPage::ShortcutKeysEditor final : public AssignmentEditor
{
public:
    ShortcutKeysEditor (LobbyKeyMappingPage&, juce::KeyPressMappingSet&);

    /** Puts the key at the button's place: in place of its key, or as a new one for the add button. A key that a
        command has, this one included, is re-assigned only when told not to ask; otherwise the user is asked. */
    void setNewKey (ChangeButton&, const juce::KeyPress&, bool dontAsk);

    juce::StringArray getCommandCategories() override { return page.getCommandCategories(); }
    juce::Array<int> getCommandsInCategory (const juce::String& category) override;
    bool shouldCommandBeIncluded (int commandId) override { return page.shouldCommandBeIncluded (commandId); }
    bool isCommandReadOnly (int commandId) override { return page.isCommandReadOnly (commandId); }
    juce::String getNameOfCommand (int commandId) override { return page.getNameOfCommand (commandId); }
    juce::StringArray getAssignmentDescriptions (int commandId) override;
    void askForNewAssignment (ChangeButton&) override;
    void removeAssignment (int commandId, int keyNum) override { mappings.removeKeyPress (commandId, keyNum); }
    void resetAllAssignments() override { mappings.resetToDefaultMappings(); }

    LobbyKeyMappingPage& getPage() const noexcept { return page; }

private:
    class KeyEntryWindow;

    LobbyKeyMappingPage& page;
    juce::KeyPressMappingSet& mappings;
};

} // namespace cmn
