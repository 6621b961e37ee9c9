#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Knows whether the pointer is over a component or its children, and repaints an owner when that changes.
    The highlight stays on while a menu or another modal component is open, or a mouse button is held.
*/
class MouseOverHighlights
{
public:
    /** With nothing to watch, it is always highlighted. */
    MouseOverHighlights (juce::Component& owner, juce::Component* watched);
    virtual ~MouseOverHighlights();

    bool isHighlighted() const noexcept { return highlighted; }
    void startWatching();

private:
    // A member, so that a component can have this class as a base without inheriting either of these twice.
    struct MouseOverWatcher final : public juce::MouseListener, public juce::Timer
    {
        explicit MouseOverWatcher (MouseOverHighlights& ownerToUse) : highlights (ownerToUse) {}

        void mouseEnter (const juce::MouseEvent&) override { highlights.startWatching(); }
        void timerCallback() override { highlights.checkPointer(); }

        MouseOverHighlights& highlights;
    };

    /** Once, a moment after it appears: a control that appears under the pointer, with the focus, gets no
        mouse-enter. A member rather than a posted call, so that nothing is left behind when it goes first. */
    struct FocusCheck final : public juce::Timer
    {
        explicit FocusCheck (MouseOverHighlights& ownerToUse) : highlights (ownerToUse) {}

        void timerCallback() override;

        MouseOverHighlights& highlights;
    };

    void checkPointer();

    juce::Component& ownerComponent;
    juce::Component::SafePointer<juce::Component> watchedComponent;
    bool highlighted;
    MouseOverWatcher watcher { *this };
    FocusCheck focusCheck { *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (MouseOverHighlights)
};

} // namespace cmn
