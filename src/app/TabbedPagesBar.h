#pragma once

#include "app/TabbedPagesButton.h"

namespace cmn
{

class SvgDrawableButton;

/** A strip of tabs, with an optional collapse and expand button and a "More..." menu for the tabs that do not fit. It
    is the collapsed form of a docking panel. Message thread.
*/
class TabbedPagesBar : public juce::Component, public juce::ChangeBroadcaster, private juce::Button::Listener
{
public:
    enum class Orientation
    {
        tabsAtTop,
        tabsAtBottom,
        tabsAtLeft,
        tabsAtRight
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The collapse button, the menu's collapse entry or a click on the selected tab. */
        virtual void panelCollapseRequested() = 0;
        virtual void panelExpandRequested() = 0;

        /** Called synchronously on every selection, also of the tab that was selected already. -1 means none. */
        virtual void currentTabChanged (int index, const juce::String& name) = 0;
    };

    TabbedPagesBar();
    ~TabbedPagesBar() override;

    /** Returns the new index, or -1 for an empty name. The first tab is selected. */
    int addTab (const juce::String& name);
    void clearTabs();

    /** Out of range selects none. Re-runs the whole selection even for the selected tab. */
    void setCurrentTabIndex (int index, bool sendChangeMessage);
    int getCurrentTabIndex() const noexcept { return currentTabIndex; }
    juce::String getCurrentTabName() const;

    int getNumTabs() const noexcept { return (int) tabs.size(); }
    TabbedPagesButton* getTabButton (int index) const;
    int indexOfTabButton (const TabbedPagesButton*) const;
    juce::String getTabName (int index) const;
    void setTabName (int index, const juce::String& name);

    void setOrientation (Orientation);
    Orientation getOrientation() const noexcept { return orientation; }

    /** The edge of the area that faces the pages, this many pixels deep. */
    static juce::Rectangle<int> getInnerEdge (Orientation, juce::Rectangle<int> area, int pixels);
    bool isVertical() const noexcept;

    /** Tabs shrink to this share of their best length before they go into the "More..." menu. */
    void setMinimumTabScaleFactor (double);

    /** Adds the collapse and expand buttons with these SVG icons. */
    void setPanelButtons (int collapseIconId, int expandIconId);
    void setExpandButtonVisible (bool);
    juce::Button* getCollapseButton() const noexcept;
    juce::Button* getExpandButton() const noexcept;

    /** A strip that is being animated shows no "More..." button. */
    void setAnimating (bool);
    bool isAnimating() const noexcept { return animating; }

    void addListener (Listener*);
    void removeListener (Listener*);

    /** Null while every tab fits. */
    juce::Button* getExtraTabsButton() const noexcept { return extraTabsButton.get(); }

    /** The hidden tabs, and the collapse entry when the collapse button is hidden by the overflow. */
    void showExtraItemsMenu();

    /** What the "More..." menu lists: item ids as the menu uses them, and the texts. */
    juce::PopupMenu createExtraItemsMenu() const;
    void handleExtraItemsMenuResult (int result);

    /** Called after every selection. */
    virtual void currentTabChanged (int /*index*/, const juce::String& /*name*/) {}
    virtual void popupMenuClickOnTab (int /*index*/, const juce::String& /*name*/) {}
    virtual std::unique_ptr<TabbedPagesButton> createTabButton (const juce::String& name, int index);

    void resized() override;
    void lookAndFeelChanged() override;

private:
    friend class TabbedPagesButton;

    struct TabInfo
    {
        std::unique_ptr<TabbedPagesButton> button;
        juce::String name;
    };

    class BehindFrontTabComp;

    struct Overflow
    {
        int numVisible;
        double scale;
        bool overflowed;
    };

    Overflow measureTabs (int depth, int length, int overlap);
    void placeExtraTabsButton (int& positionAlongStrip);
    void placeTabs (const Overflow&, int depth, int overlap);
    void placePanelButtons (bool overflowed, int depth);
    void handleTabClick (TabbedPagesButton&, const juce::ModifierKeys&);
    void buttonClicked (juce::Button*) override;
    void callCollapseRequested();
    void callExpandRequested();

    Orientation orientation = Orientation::tabsAtTop;
    std::vector<TabInfo> tabs;
    double minimumScale = 0.7;
    int currentTabIndex = -1;
    std::unique_ptr<BehindFrontTabComp> behindFrontTab;
    std::unique_ptr<juce::Button> extraTabsButton;
    std::unique_ptr<SvgDrawableButton> collapseButton, expandButton;
    bool animating = false;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabbedPagesBar)
};

} // namespace cmn
