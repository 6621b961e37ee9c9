#pragma once

#include "app/TabbedPagesBar.h"

namespace cmn
{

/** Named pages with a strip of tabs: the page of the selected tab is shown, the others are not children. Pages are not
    owned unless added with deleteWhenRemoved. Message thread.
*/
class TabbedPages : public juce::Component
{
public:
    TabbedPages();
    ~TabbedPages() override;

    /** Returns the new index, or -1 for an empty name. */
    int addTab (const juce::String& name, juce::Component* page, bool deleteWhenRemoved);

    /** Null when out of range or gone. */
    juce::Component* getPageComponent (int index) const;

    /** Deletes the pages that were added with deleteWhenRemoved, and only those. */
    void clearTabs();

    void setTabName (int index, const juce::String& name);
    int getCurrentTabIndex() const;
    void setCurrentTabIndex (int index);
    int getNumTabs() const;

    void setTabBarDepth (int);
    int getTabBarDepth() const noexcept { return tabDepth; }
    void setOutline (int thickness);
    void setEdgeIndent (int);

    void setAnimating (bool);
    bool isAnimating() const noexcept { return animating; }

    void setPanelButtons (int collapseIconId, int expandIconId);
    void setExpandButtonVisible (bool);
    TabbedPagesBar::Orientation getOrientation() const;

    TabbedPagesBar& getTabbedButtonBar() noexcept;

    /** Where the shown page lies. */
    juce::Rectangle<int> getContentBounds() const;

    /** Called after the shown page changed to a valid one. */
    virtual void currentTabChanged (int /*index*/, const juce::String& /*name*/) {}
    virtual void popupMenuClickOnTab (int /*index*/, const juce::String& /*name*/) {}
    virtual std::unique_ptr<TabbedPagesButton> createTabButton (const juce::String& name, int index);

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void lookAndFeelChanged() override;

private:
    class ButtonBar;
    class InitialPanelVisiblityChecker;

    void showPageOfTab (int index);
    static void deleteIfMarked (juce::Component*);

    std::unique_ptr<ButtonBar> tabs;
    juce::Array<juce::WeakReference<juce::Component>> contentComponents;
    juce::WeakReference<juce::Component> panelComponent;
    int tabDepth = 30, outlineThickness = 1, edgeIndent = 0;
    bool animating = false;
    std::unique_ptr<InitialPanelVisiblityChecker> visibilityChecker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TabbedPages)
};

} // namespace cmn
