#pragma once

#include "ui/editor/VyrBaseEditor.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/ContextMenuButton.h"
#include "widgets/controls/SvgDrawableButton.h"

namespace vyr
{

/** The strip at the top of the editor view: which cell is being edited, the preset's name and its description, with
    buttons to step to the neighbouring cells or, in the edit slot, to save the chain as a preset.

    Every edit of the user leaves through the Listener; the editor view makes it undoable and sets the texts back
    through setName() and setDescription(), which tell nobody. Read-only, it shows the texts and edits nothing, and
    offers the "Edit" button in place of saving, whose owner listens to it. Message thread only.
*/
class VyrPresetInfoEditor : public VyrBaseEditor,
                            private juce::ChangeListener,
                            private juce::Label::Listener,
                            private juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void presetNameChanged (juce::String name) = 0;
        virtual void presetDescriptionChanged (juce::String description) = 0;
    };

    /** A label that edits its text within limits. While it edits, its field takes the keys even where the window
        has put the keyboard focus back on the component that held it before a menu opened: the label is then the
        modal component, which the window hands the keys that the focused component may not have. */
    class EditableLabel : public cmn::AppLabel
    {
    public:
        EditableLabel();

        /** -1 for no limit. */
        int maximumLength = -1;

        /** Empty for any. */
        juce::String allowedCharacters;
        bool multiLine = false;

        juce::MouseCursor getMouseCursor() override;
        bool keyPressed (const juce::KeyPress&) override;
        void focusGained (FocusChangeType) override;

    protected:
        juce::TextEditor* createEditorComponent() override;
        void editorAboutToBeHidden (juce::TextEditor*) override;
    };

    static constexpr int maxDescriptionLength = 120;

    explicit VyrPresetInfoEditor (VyrDeviceManager&, bool readOnly = false);
    ~VyrPresetInfoEditor() override;

    juce::String getTitle() const override;
    void buildControls() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** The title is the cell's number as the user has chosen to see it; empty for the edit slot and without a device.
     */
    void setCell (int cellIndex, const juce::String& cellTitle);
    const juce::String& getCellTitle() const noexcept { return cellTitle; }

    /** Set the texts without telling anyone. */
    void setName (const juce::String&);
    void setDescription (const juce::String&);

    void showNameEditor();
    void showDescriptionEditor();

    /** Follows a change of the cell numbering. */
    void refreshCellTitle();

    static int getPreferredHeight();

    /** Shown, disabled, only when read-only. */
    juce::Button& getEditButton() noexcept { return editButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    struct Layout;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void labelTextChanged (juce::Label*) override;
    void buttonClicked (juce::Button*) override;
    void updateCellTitleFont();

    const bool readOnly;
    cmn::AppLabel titleLabel;
    juce::Rectangle<int> cellTitleBox;
    juce::Font cellTitleFont;
    juce::String cellTitle;
    cmn::SvgDrawableButton saveAsPresetButton, prevButton, nextButton;
    juce::TextButton editButton;
    cmn::AppLabel nameCaption, descriptionCaption;
    EditableLabel nameLabel, descriptionLabel;
    cmn::ContextMenuButton menuButton;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrPresetInfoEditor)
};

} // namespace vyr
