#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace cmn
{

class TabbedPagesBar;

/** One tab of a TabbedPagesBar. A click selects it, and a click on the selected tab asks for a collapse. Message
    thread.
*/
class TabbedPagesButton : public juce::Button
{
public:
    TabbedPagesButton (const juce::String& name, TabbedPagesBar& owner);
    ~TabbedPagesButton() override;

    /** When set, it alone handles a click. */
    std::function<void (TabbedPagesButton&, const juce::ModifierKeys&)> onTabClick;

    enum class ExtraPlacement
    {
        beforeText,
        afterText
    };

    /** An optional component shown inside the tab, owned by it. */
    void setExtraComponent (std::unique_ptr<juce::Component>, ExtraPlacement);
    juce::Component* getExtraComponent() const noexcept { return extraComponent.get(); }

    /** The owner's index of this tab, or -1. */
    int getIndex() const;
    TabbedPagesBar& getOwner() const noexcept { return owner; }

    /** Sets the toggle state without telling anyone. */
    virtual void setFrontTab (bool isFront);
    virtual bool isFrontTab() const;

    virtual void drawTabText (juce::Graphics&, juce::Rectangle<float> textArea, bool isMouseOver, bool isMouseDown);

    /** The area that is drawn: the bounds less the look's space around the image, except on the edge facing the pages.
     */
    juce::Rectangle<int> getActiveArea() const;

    /** The active area less the overlap and the extra component. */
    virtual juce::Rectangle<int> getTextArea() const;

    /** Measured in the base font: one and a half times the text, between twice and eight times the depth. */
    virtual int getBestTabLength (int depth);

    /** The outline of the tab, with an overhang of 4 pixels beyond the inner edge. */
    virtual void createTabShape (juce::Path&, bool isMouseOver, bool isMouseDown);
    virtual int getTabIndent (int /*depth*/) { return 0; }

    /** Pixels at each end that neighbouring tabs may cover. Set by the strip's layout. */
    int overlapPixels = 0;

    void paintButton (juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    bool hitTest (int x, int y) override;
    void resized() override;
    void childBoundsChanged (juce::Component*) override;

protected:
    void clicked (const juce::ModifierKeys&) override;
    using juce::Button::clicked;

    bool isVerticalStrip() const;

private:
    juce::Rectangle<int> getExtraComponentBounds() const;

    TabbedPagesBar& owner;
    std::unique_ptr<juce::Component> extraComponent;
    ExtraPlacement extraPlacement = ExtraPlacement::afterText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabbedPagesButton)
};

} // namespace cmn
