#pragma once

#include "ui/params/ParamEditorHost.h"
#include "ui/params/VyrControlImageStrip.h"
#include "ui/params/VyrParamNumControl.h"
#include "widgets/controls/AppLabel.h"

namespace vyr
{

/** Edits one parameter of an effect: in the grid on a panel of its own with the parameter's name, or, given a film
    strip, as a bare control on an effect's picture.

    An edit is written into the shared record and then reported, also as a change message. Message thread.
*/
class VyrParamEditorBase : public juce::Component,
                           public juce::ChangeBroadcaster,
                           protected VyrParamNumControl::Listener
{
public:
    /** One that wants the editor deleted posts that. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** These enclose the changes of one drag, wheel step or entry. Only number and time knobs send them. */
        virtual void paramGestureBegin (VyrParamEditorBase&) = 0;
        virtual void paramGestureEnd (VyrParamEditorBase&) = 0;

        virtual void paramValueChanged (VyrParamEditorBase&) = 0;
    };

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Without a host there is no context menu, controller LED or impulse library. It must outlive the editor. */
    void setHost (ParamEditorHost*);
    ParamEditorHost* getHost() const noexcept { return host; }

    /** Shows another record of the same parameter, as after a reload. It is never empty. */
    void setParameter (std::shared_ptr<VyrParamInfo>);
    const std::shared_ptr<VyrParamInfo>& getParameter() const noexcept { return param; }
    bool isEffectOn() const;

    virtual int getIntValue() const = 0;

    /** Shows a step and stores it in the record, without telling anybody. */
    virtual void setIntValue (int step) = 0;
    virtual juce::String getValueText() = 0;

    /** Shows a step and reports it as the user's edit: for a panel's own switch that stands in for the editor. */
    void setIntValueAsEdit (int step)
    {
        setIntValue (step);
        commitValue();
    }

    void setShowTooltip (bool show, bool force = false);
    void setImageStrip (std::unique_ptr<VyrControlImageStrip>);
    const VyrControlImageStrip* getImageStrip() const noexcept { return strip.get(); }
    bool hasStripImage() const noexcept { return strip != nullptr && strip->hasImage(); }

    /** Call it when the controller assignments have changed. */
    void updateControllerLed();

    /** Has the control painted from the film strip if there is one, and gives it a value box if not. */
    void applyNumControlStyle (VyrParamNumControl&);

    /** The font of all editors, and its fitting to a cell of the grid. */
    static juce::Font getParamFont();
    static void fitParamFont (int editorWidth, int editorHeight);

    /** For a control's mouseDown(): hands a right-button press to the editor around it, and returns whether it did. */
    static bool passOnRightPress (const juce::MouseEvent&);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    juce::MouseCursor getMouseCursor() override;

    /** Ends a drag that is under way. Call it before deleting an editor, or that drag never becomes an edit. */
    void endGesture();

protected:
    explicit VyrParamEditorBase (std::shared_ptr<VyrParamInfo>);

    virtual void layoutControl (juce::Rectangle<int> area, juce::Rectangle<int> nameBounds) = 0;
    virtual void updateTooltip() = 0;

    /** The text, or nothing while tooltips are off. */
    juce::String asTooltip (const juce::String& text) const { return showTooltip ? text : juce::String(); }

    /** Stores getIntValue() in the record and reports it. */
    void commitValue();
    void notifyValueChanged();
    void notifyGestureBegin();

    void numControlValueChanged (VyrParamNumControl&) override { commitValue(); }
    void numControlDragStarted (VyrParamNumControl&) override { notifyGestureBegin(); }
    void numControlDragEnded (VyrParamNumControl&) override { endGesture(); }

    /** Adds a knob that shows the steps up to this one as the parameter's numbers. */
    void initNumControl (VyrParamNumControl&, int lastStep);
    int getStepOf (const VyrParamNumControl& control) const { return toStep (control.getValue()); }
    int toStep (double shownNumber) const;
    int limitStep (int step) const { return std::clamp (step, 0, param->getMaximum()); }

    /** Empty for a step that has no name. */
    juce::String getStepName (int step) const;

    static int getGap();
    static int getRowHeight();

    /** Whether the area is so low that the name and the control stand side by side. */
    static bool hasOneRow (juce::Rectangle<int> area);

    // Centred in the area, but out of the name's way.
    juce::Rectangle<int> getRotaryBounds (juce::Rectangle<int> area) const;
    juce::Rectangle<int> getComboBounds (juce::Rectangle<int> area) const;

    struct ParamNameLabel : public cmn::AppLabel
    {
        void paint (juce::Graphics&) override;
    };

    std::shared_ptr<VyrParamInfo> param;
    ParamNameLabel nameLabel;

private:
    int getNameTextRight() const;
    juce::Rectangle<int> getNameBounds (juce::Rectangle<int> inner) const;
    /** The controller's lamp first, the knob's beside it on the bottom margin, or above it in a narrow editor. */
    void placeLeds();

    ParamEditorHost* host = nullptr;
    bool showTooltip = true;
    std::unique_ptr<ControllerLed> led, automationLed;
    std::unique_ptr<VyrControlImageStrip> strip;
    bool isInGesture = false;
    juce::ListenerList<Listener> listeners;
};

} // namespace vyr
