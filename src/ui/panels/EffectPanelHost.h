#pragma once

#include "ui/params/VyrParamEditorBase.h"

namespace vyr
{

/** The page's switch of the shown effect. While a panel is shown, its footswitch and lamp stand in for it, and the page
    gives the switch itself no room. It sends a change message whenever its state changes, also from outside (undo,
    MIDI). Message thread.
*/
class EffectOnOffSwitch : public juce::ChangeBroadcaster
{
public:
    virtual bool isOn() const = 0;

    /** As a click of the user's on it: the page makes it an undoable edit, then sends the change message. */
    virtual void flipByUser() = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (EffectOnOffSwitch)
};

/** What an effect panel needs of the preset page that shows it. Message thread.

    The page keeps one list of editors for the shown effect. It reports each of their edits and gestures to the editor
    view by the editor's position in that list, which is the parameter's position in the effect, and it applies its
    tooltip switch to all of them whenever that changes. After it has set the editors from the device (undo, MIDI,
    another screen), it calls VyrEffectEditor::refreshFromEditors().
*/
class EffectPanelHost : public ParamEditorHost
{
public:
    /** Appends an editor to the list; the page becomes its listener and host. The panel adds one for each parameter of
        the effect, in order, including those that its picture does not show.
    */
    virtual void addPanelEditor (std::shared_ptr<VyrParamEditorBase>) = 0;

    /** Null while the page has none. The panel holds it weakly, so the page may replace it while a panel is shown. */
    virtual EffectOnOffSwitch* getEffectSwitch() = 0;

    /** The page's setting for the effects' tooltips. */
    virtual bool areEffectTooltipsShown() const = 0;

    /** The chain's menu for the shown effect, at the button. */
    virtual void showEffectMenu (juce::Component& button) = 0;

    /** Where the knobs' value bubbles open; null for windows of their own. */
    virtual juce::Component* getValuePopupParent() = 0;
};

} // namespace vyr
