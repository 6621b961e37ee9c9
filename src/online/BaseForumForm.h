#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

namespace cmn
{

class ForumManager;

/** A small form of the forum's, shown by ForumManager::showForm in a call-out that owns it.

    The controls are built by createContent, not by the constructor, and laid out in the look's text units. The form
    only acts while its manager exists. Message thread only.
*/
class BaseForumForm : public juce::Component, public juce::Button::Listener, public juce::TextEditor::Listener
{
public:
    explicit BaseForumForm (ForumManager*);
    ~BaseForumForm() override;

    /** Builds the controls and sizes the form; a failure's text is shown in place of the form. */
    virtual juce::Result createContent() = 0;

    /** Closes the dialog that holds the form, which deletes it on a later turn of the message loop. */
    virtual void closeForm (int result);

    /** Tells that a mandatory field is empty, in a bubble at the field, which takes the keyboard focus. */
    void showFieldRequired (const juce::String& fieldLabel, juce::Component* field);

    /** A short message in a bubble beside the target, or the form, for 6 s or until the next click. */
    void showBubbleMessage (const juce::String& text, juce::Component* target);

    /** The text of the bubble that is showing, or empty. */
    juce::String getBubbleText() const;
    juce::Component* getBubbleTarget() const { return bubbleTarget.getComponent(); }

    void paint (juce::Graphics&) override {}
    void resized() override {}
    void buttonClicked (juce::Button*) override {}
    void textEditorReturnKeyPressed (juce::TextEditor&) override {}
    void textEditorEscapeKeyPressed (juce::TextEditor&) override {}

    //==============================================================================
    /** Sizes shared by the forms, in whole pixels of the current look. */
    struct Metrics
    {
        Metrics();

        int margin, row, halfRow, button;

        /** The area that the rows are taken from: the width less a margin and half a row on either side. */
        juce::Rectangle<int> innerArea (int width) const;
    };

    static constexpr int bubbleMs = 6000;

protected:
    /** The manager, or null once it has gone. */
    ForumManager* getForumManager() const;

    /** A text button of the forms' size, listened to, shown, with its place in the focus order. */
    void addFormButton (juce::TextButton&, const juce::String& text, int focusOrder);

private:
    juce::WeakReference<ForumManager> forumManager;
    juce::Component::SafePointer<juce::BubbleMessageComponent> bubble;
    juce::Component::SafePointer<juce::Component> bubbleTarget;
    juce::String bubbleText;

    JUCE_DECLARE_WEAK_REFERENCEABLE (BaseForumForm)
};

} // namespace cmn
