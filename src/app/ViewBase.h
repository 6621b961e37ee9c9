#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A screen that fills the client window, always held by a shared pointer. Message thread. */
class ViewBase : public juce::Component, public std::enable_shared_from_this<ViewBase>
{
public:
    ViewBase() { setOpaque (true); }

    /** Called on the current and the next view before a switch slides, and on the editor before every view request. */
    virtual void aboutToSwitch() {}

    /** Called just before this view becomes the current one. */
    virtual void aboutToActivate() {}

    /** Called once it is current and laid out. */
    virtual void activated() {}

    /** Null for a view that wants no menu bar in the frame window. */
    virtual juce::MenuBarModel* getMenuBarModel() { return nullptr; }
};

} // namespace cmn
