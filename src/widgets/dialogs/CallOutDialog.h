#pragma once

#include "widgets/dialogs/ModalDialog.h"

namespace cmn
{

/** A bubble that points at an area and can be dragged about. A click outside it, Escape, its "Dismiss" button and
    minimising the main window all close it.

    On X11 a window of its own has no clear corners without a compositor, and floats free of the program. So the bubble
    lies inside the window that it points into whenever it fits there beside its target, and only otherwise becomes a
   window.
*/
class CallOutDialog final : public ModalDialog, private juce::Timer
{
public:
    /** Opens a call-out and returns at once. Without a title there is no title strip.

        @param targetArea  in the parent's coordinates, or without a parent in the screen's. An empty one centres the
                           call-out, without an arrow.
        @param fallBackToFullClient  lets the plug-in show content with an empty target area in a FullClientDialog
        @returns the dialog, of either kind; null if there is no content
    */
    static SafePointer<ModalDialog> launch (const juce::String& title, std::unique_ptr<juce::Component> content,
                                            juce::Rectangle<int> targetArea, juce::Component* parent = nullptr,
                                            bool fallBackToFullClient = true);

    ~CallOutDialog() override;

    /** Both areas are in the coordinates of the call-out's own bounds. */
    void updatePosition (juce::Rectangle<int> newTargetArea, juce::Rectangle<int> newAvailableArea);

    Kind getDialogKind() const override { return Kind::callOut; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void moved() override { refreshPath(); }
    void childBoundsChanged (juce::Component*) override;
    void parentSizeChanged() override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool) override { return true; }
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void inputAttemptWhenModal() override;

private:
    CallOutDialog (const juce::String& title, std::unique_ptr<juce::Component> content);

    juce::Rectangle<int> getWantedSize() const;
    void placeInside (juce::Component& parent, juce::Rectangle<int> target, juce::Rectangle<int> available);
    void placeOnScreen (juce::Rectangle<int> screenTarget);
    bool belongsInClientArea (juce::Rectangle<int> screenTarget) const;
    void placeInOwnWindow (juce::Rectangle<int> screenTarget);
    void refit();
    void refreshPath();
    void timerCallback() override;

    juce::Rectangle<int> targetArea, availableArea;
    std::optional<juce::Point<float>> targetPoint;
    juce::Path outline;
    juce::Image shadow;

    /** Clicks outside are ignored just after opening, and while a call-out opened from this one is up. */
    bool isJustOpened() const;
    std::optional<juce::uint32> openedAtMs;
    bool hasNestedCallOut = false;
    SafePointer<CallOutDialog> parentCallOut;
};

} // namespace cmn
