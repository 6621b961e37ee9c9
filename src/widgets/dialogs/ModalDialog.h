#pragma once

#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/dialogs/ModalDialogs.h"

namespace cmn
{

/** What call-outs and full-client dialogs share: a content component under a title strip with a "Dismiss" button.

    Once open, a dialog belongs to JUCE's modal manager. It always ends with the result 0, and is deleted with its
    content on a later turn of the message loop, so never inside one of its own handlers. Message thread only.
*/
class ModalDialog : public juce::Component, public DismissibleDialog
{
public:
    ~ModalDialog() override;

    /** Deletes dialogs and their content at once, those that have just closed included: the ones over this component,
        or with null all. For whoever is about to delete what the content uses; never from a dialog's own handler.
    */
    static void deleteAll (const juce::Component* over = nullptr);

    juce::Component& getContent() const noexcept { return *content; }

    void dismissAsync() override;

    void focusGained (FocusChangeType) override { focusContent(); }
    bool keyPressed (const juce::KeyPress&) override;
    bool canModalEventBeSentToComponent (const juce::Component*) override;

protected:
    struct Style
    {
        int titleHeight;
        float dismissIconInset;
    };

    ModalDialog (const juce::String& title, std::unique_ptr<juce::Component> content, Style);

    /** Hands the dialog to the modal manager and gives its content the keyboard focus. */
    static void open (std::unique_ptr<ModalDialog>);
    void close();

    /** Needed again after a move to another window, which ends the modal state. */
    void becomeModal();

    /** The content together with the title strip above it. */
    juce::Rectangle<int> getPanelBounds() const;

    /** The frame round the panel. */
    juce::Rectangle<float> getFrameOutlineBounds() const;

    void layoutDismissButton();
    void paintTitle (juce::Graphics&) const;

    /** The room round the panel for its frame, shadow and arrow. */
    static constexpr int margin = 20;
    static constexpr float cornerSize = 9.0f;

    const Style style;
    SvgDrawableButton dismissButton;
    juce::ComponentDragger dragger;
    juce::ComponentBoundsConstrainer keepInView;

    /** The client area that a dialog without a given parent belongs to, also while it is a window of its own. */
    SafePointer<juce::Component> clientArea;

private:
    using Owner = std::unique_ptr<ModalDialog>;

    bool isOver (const juce::Component&) const;
    void focusContent();

    std::weak_ptr<Owner> owner;
    const std::unique_ptr<juce::Component> content;
    SafePointer<juce::Component> previousFocus { getCurrentlyFocusedComponent() };
};

} // namespace cmn
