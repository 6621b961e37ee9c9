#pragma once

#include "engine/VyrDeviceManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** The common ground of the editor view's panels: the preset page, the lists, the tempo and the preset information
    editors. It gives them the device manager, the panel's background and rounded frame, the spacing unit they lay
    themselves out in, a change message that is muted while a panel refreshes itself, and the preset menu on a right
    click.

    The owner calls buildControls() once, right after construction. The static painting and spacing functions are
    shared with parameter editors, effect panels and the practice tools. Message thread only.
*/
class VyrBaseEditor : public juce::Component, public juce::ChangeBroadcaster
{
public:
    /** The manager must outlive the editor. */
    explicit VyrBaseEditor (VyrDeviceManager&);
    ~VyrBaseEditor() override;

    /** What the panel is called on its tab; empty for one that has no tab. */
    virtual juce::String getTitle() const { return {}; }

    /** Sets texts, fonts, tooltips and listeners of the children. */
    virtual void buildControls() {}

    VyrDeviceManager& getDeviceManager() const noexcept { return deviceManager; }

    /** Sends the change message, unless the panel is refreshing itself. */
    void notifyChanged();

    /** While set, the panel neither sends its change message nor calls its listeners. */
    bool isUpdating() const noexcept { return updating; }

    /** The spacing unit of the panels' layouts, in pixels: a third of a line of text. Half the frame's corner. */
    static int getTitleHeight();

    /** Fills the component with the panel colour and, if asked, draws the frame inside it. */
    static void paintBackground (juce::Graphics&, const juce::Component&, bool withFrame);

    /** The same for an area. */
    static void paintFrame (juce::Graphics&, juce::Rectangle<int> area, bool withFrame);

    /** The rounded outline, 3 pixels inside the area. */
    static void paintPanel (juce::Graphics&, juce::Rectangle<int> area);

    /** The name of an application command, as tooltips show it. */
    static juce::String getCommandName (juce::CommandID);

    void paint (juce::Graphics&) override;

    /** A right click opens the preset menu at the mouse. */
    void mouseDown (const juce::MouseEvent&) override;

protected:
    /** Sets the updating flag for its lifetime, and puts back what was there. */
    struct ScopedUpdate
    {
        ScopedUpdate (VyrBaseEditor& editor, bool shouldUpdate) : setter (editor.updating, shouldUpdate) {}
        juce::ScopedValueSetter<bool> setter;
    };

    /** The preset menu, with or without the rename and description entries. Null anchors it at the mouse. */
    void showPresetMenu (juce::Component* anchor, bool withRename, bool withDescription);

private:
    VyrDeviceManager& deviceManager;
    bool updating = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrBaseEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyrBaseEditor)
};

} // namespace vyr
