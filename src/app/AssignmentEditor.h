#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A tree of commands by category. Each command row shows up to three of its assignments (keys, or MIDI controllers)
    as buttons, and one that adds another while it has fewer; under the rows sits a button that resets them all.

    Subclasses answer which commands there are and what is assigned to them, and ask for a new assignment in a small
    window (AssignmentWindow). The tree is rebuilt on every change message of the mappings it watches, and the
    openness of each category is kept in the settings under the prefix of Texts. Message thread.
*/
class AssignmentEditor : public juce::Component
{
public:
    /** The texts that differ between the editors, untranslated. */
    struct Texts
    {
        juce::String rootName, opennessKeyPrefix, resetButton, addTooltip, changeTooltip, changeItem, removeItem,
            resetTitle, resetQuestion, resetAnswer;
    };

    /** A key or controller of a command (keyNum from 0), or the command's add button (keyNum -1). */
    class ChangeButton final : public juce::Button
    {
    public:
        ChangeButton (AssignmentEditor&, int commandId, const juce::String& description, int keyNum);

        AssignmentEditor& getEditor() const noexcept { return owner; }

        const int commandID, keyNum;

    private:
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
        void clicked() override;

        AssignmentEditor& owner;
    };

    AssignmentEditor (juce::ChangeBroadcaster& mappings, Texts);
    ~AssignmentEditor() override;

    //==============================================================================
    virtual juce::StringArray getCommandCategories() = 0;
    virtual juce::Array<int> getCommandsInCategory (const juce::String& category) = 0;
    virtual bool shouldCommandBeIncluded (int commandId) = 0;
    virtual bool isCommandReadOnly (int commandId) = 0;

    /** As it is shown; not translated again. */
    virtual juce::String getNameOfCommand (int commandId) = 0;

    /** What is assigned to the command, in order, as its buttons name it. */
    virtual juce::StringArray getAssignmentDescriptions (int commandId) = 0;

    /** Asks for a new assignment for the button's command, at the button's place. */
    virtual void askForNewAssignment (ChangeButton&) = 0;

    virtual void removeAssignment (int commandId, int keyNum) = 0;
    virtual void resetAllAssignments() = 0;

    //==============================================================================
    /** Rebuilds the tree, keeping the openness on screen and writing it to the settings. */
    void rebuildTree();

    /** The heights of the rows that are shown. */
    int getRowsHeight() const;

    juce::TreeView& getTree() noexcept { return tree; }
    juce::TextButton& getResetButton() noexcept { return resetButton; }
    const juce::Drawable* getAddIcon() const noexcept { return addIcon.get(); }

    /** The settings key that holds whether a category is open. */
    juce::String getOpennessKey (const juce::String& category) const;

    /** Shows the question that precedes a reset. */
    void askToReset();

    void resized() override;
    void parentHierarchyChanged() override { rebuildTree(); }
    void lookAndFeelChanged() override;

protected:
    /** The MIDI editor keeps the view where it was through a rebuild, and opens a row's first button on a double
        click. */
    bool keepsViewPosition = false, opensFirstButtonOnDoubleClick = false;

private:
    class TopLevelItem;
    class CategoryItem;
    class MappingItem;
    class ItemComponent;

    void showMenuFor (ChangeButton&);

    const Texts texts;
    juce::ChangeBroadcaster& mappings;
    juce::TreeView tree;
    juce::TextButton resetButton;
    std::unique_ptr<juce::Drawable> addIcon;
    std::unique_ptr<TopLevelItem> treeItem;

    JUCE_DECLARE_WEAK_REFERENCEABLE (AssignmentEditor)
};

/** The small window in which an assignment editor asks for a key or a controller, or whether to take it from another
    command: a message over one centred button, on the panel colour. Shown in the full-client dialog. Message thread.
*/
class AssignmentWindow : public juce::Component, public juce::Button::Listener
{
public:
    AssignmentWindow (const juce::String& message, const juce::String& buttonText, float widthInChars);

    juce::Label& getLabel() noexcept { return *label; }
    juce::TextButton& getButton() noexcept { return *button; }

    /** Shows the window in the application's dialog. */
    static void show (const juce::String& title, std::unique_ptr<AssignmentWindow>);

    /** Asks, under the already translated statement of who has the key or controller now, whether it shall move to
        the asking button's command. "Re-assign" calls the function with that button while it still exists.
    */
    static std::unique_ptr<AssignmentWindow> askToReassign (const juce::String& assignedTo,
                                                            AssignmentEditor::ChangeButton& asking,
                                                            std::function<void (AssignmentEditor::ChangeButton&)>);

    /** Closes the window's dialog, which deletes it, and calls the function 100 ms later unless the button is gone. */
    void closeAndThen (juce::Component* button, std::function<void()>);

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    std::unique_ptr<juce::Label> label;
    std::unique_ptr<juce::TextButton> button;
};

} // namespace cmn
