#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Shows a slider's value in a bubble, on drag and on hover to begin with, and keeps that inside the slider's window.

    Left to JUCE, a bubble without a parent is a short-lived X window, whose errors can end a plug-in's host. A member
    of its slider. Message thread only.
*/
class ValueBubble final : private juce::ComponentListener
{
public:
    static constexpr int standardHoverTimeoutMs = 2000;

    explicit ValueBubble (juce::Slider&);
    ~ValueBubble() override;

    /** Takes the place of juce::Slider::setPopupDisplayEnabled. A null parent stands for the plug-in's editor, or else
        the window.
    */
    void setDisplay (bool onDrag, bool onHover, juce::Component* parent, int hoverTimeoutMs = standardHoverTimeoutMs);

private:
    juce::Component* findParent() const;
    void apply();
    void componentParentHierarchyChanged (juce::Component&) override { apply(); }

    juce::Slider& slider;
    bool showOnDrag = true, showOnHover = true;
    juce::Component::SafePointer<juce::Component> chosenParent;
    int timeoutMs = standardHoverTimeoutMs;
};

} // namespace cmn
