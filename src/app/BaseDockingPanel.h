#pragma once

#include "app/TabbedPages.h"
#include "widgets/controls/ToolbarDock.h"

namespace cmn
{

/** A collapsible panel of named pages along one edge of its parent. Collapsed, it shrinks to its tab strip; a tab or
    the expand button brings it back. In auto-hide mode an expanded panel collapses once the keyboard focus has left
    it.

    The state and the current page are kept in the settings under getPanelName() + ".state" and ".tab". The views
    around the panel listen to it and lay themselves out: panelBoundsChanging comes synchronously, the rest is posted.

    A subclass adds its pages in createPages() and says its name and sizes; its owner calls restoreState() once, and
    from its resized() calls layoutInArea(). Message thread.
*/
class BaseDockingPanel : public juce::Component,
                         public ToolbarDock,
                         private TabbedPagesBar::Listener,
                         private juce::Timer
{
public:
    enum class Side
    {
        left,
        right,
        top,
        bottom
    };

    /** The values are those stored in the settings. */
    enum State
    {
        stateUnset = 0,
        stateExpanded = 1,
        stateStoredOnly = 2, ///< is stored but changes nothing
        stateCollapsed = 3
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Before the panel moves, or starts to slide, to newBounds (in the parent's coordinates). */
        virtual void panelBoundsChanging (BaseDockingPanel*, const juce::Rectangle<int>& newBounds, bool animated) = 0;

        /** -1 when no tab is selected. */
        virtual void panelPageChanged (BaseDockingPanel*, int /*pageIndex*/) {}

        /** The state at the time of delivery. */
        virtual void panelStateChanged (BaseDockingPanel*, int /*state*/) {}
        virtual void panelAutoHideChanged (BaseDockingPanel*, bool /*autoHide*/) {}
    };

    /** The parent is not owned; docking adds the panel to it. */
    explicit BaseDockingPanel (juce::Component* parent);
    ~BaseDockingPanel() override;

    void addListener (Listener*);
    void removeListener (Listener*);

    /** Docks the panel on that side with its stored state and page. Called once, after construction. */
    void restoreState (Side);

    /** Expands (1) or collapses (3); 2 is only stored. Records the state while persistState is set, even when it
        changed nothing; the same state as now does nothing at all.
    */
    virtual void setState (int newState, bool animate, bool notify);
    int getState() const noexcept { return state; }
    bool isCollapsed() const noexcept { return state == stateCollapsed; }

    /** Reads the stored state and page; both stay 0 unless persistState is set. */
    virtual void loadState (int& state, int& tab);

    /** Expand and collapse without the checks, the notification and the record of setState. */
    void showPanel (bool animate);
    void hidePanel (bool animate);

    /** Posts panelStateChanged to the listeners. */
    void triggerAsyncLayout();

    void setAutoHide (bool);
    bool isAutoHide() const noexcept { return autoHide; }

    /** Places the panel along its side of the area at the given thickness, and takes from the area what the panel
        reserves: the tab strip when collapsed or in auto-hide mode, else the whole thickness.
    */
    void layoutInArea (juce::Rectangle<int>& area, int thickness);

    /** Returns the tab index, or -1. The name must not be empty. */
    int addPage (const juce::String& name, juce::Component* page, bool deleteWhenRemoved);

    /** The depth of the tab strip, which is what a collapsed panel shows. */
    static int getCollapsedThickness();
    int getCurrentThickness() const;

    int getCurrentPage() const;
    void setCurrentPage (int index);
    TabbedPagesButton* getTabButton (int index) const;
    TabbedPages& getPages() noexcept;
    Side getSide() const noexcept { return side; }
    bool arePagesInTransition() const override;
    int getThickness() const noexcept { return thickness; }

    /** Cleared for a moment by an owner that changes the state without recording it. */
    bool persistState = true;

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override { repaint(); }
    bool keyPressed (const juce::KeyPress&) override;

protected:
    virtual void createPages() = 0;
    virtual const juce::String getPanelName() = 0;
    virtual int getDefaultThickness() = 0;
    virtual int getMinThickness() = 0;
    virtual int getMaxThickness() = 0;
    virtual int getDefaultState() { return stateExpanded; }

    /** Called for every page added. */
    virtual std::unique_ptr<TabbedPagesButton> createTabButton (TabbedPagesBar&, const juce::String& name);

    /** Whether restoreState puts the collapse and expand buttons into the strip. Set in the constructor. */
    bool showPanelButtons = true;

private:
    class DockingPanelTabbedPages;
    class PanelAnimator;

    void applyThickness (int newThickness, bool animate);
    void animationFinished();
    void collapseIfFocusLeft();
    bool hasFocusInside() const;
    juce::BorderSize<int> getInnerEdge (int pixels) const;
    juce::String getSettingsKey (const char* suffix);

    void panelCollapseRequested() override;
    void panelExpandRequested() override;
    void currentTabChanged (int index, const juce::String& name) override;
    void timerCallback() override;

    juce::Component* const parent;
    Side side = Side::top;
    int state = stateUnset;
    int thickness = 100;
    bool autoHide = false, listeningToTabs = false;
    std::unique_ptr<DockingPanelTabbedPages> pages;
    juce::Array<Listener*> listeners;
    std::unique_ptr<PanelAnimator> animatorListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseDockingPanel)
};

} // namespace cmn
