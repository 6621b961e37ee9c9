#include "app/BaseDockingPanel.h"
#include "support/Screen.h"
#include "support/TestServices.h"
#include "widgets/controls/AppToolbar.h"

#include "res/Icons.h"

#include <gmock/gmock.h>

namespace
{
using cmn::BaseDockingPanel;
using cmn::TabbedPages;
using cmn::TabbedPagesBar;
using Side = cmn::BaseDockingPanel::Side;
using Orientation = cmn::TabbedPagesBar::Orientation;
using testing::ElementsAre;

constexpr int defaultThickness = 220;

struct Page : juce::Component
{
    Page (juce::Colour colourToFill, std::vector<juce::String>* deletionLog = nullptr)
        : colour (colourToFill),
          deletions (deletionLog)
    {
        setWantsKeyboardFocus (true);
    }

    ~Page() override
    {
        if (deletions != nullptr)
            deletions->push_back (getName());
    }

    void paint (juce::Graphics& g) override { g.fillAll (colour); }

    juce::Colour colour;
    std::vector<juce::String>* deletions;
};

struct Panel : BaseDockingPanel
{
    Panel (juce::Component* parent, juce::String settingsName) : BaseDockingPanel (parent), name (settingsName) {}

    void createPages() override
    {
        addPage ("Presets", new Page (juce::Colours::darkslategrey), true);
        addPage ("Effects", new Page (juce::Colours::darkolivegreen), true);
        addPage ("Impulses", new Page (juce::Colours::darkslateblue), true);
    }

    const juce::String getPanelName() override { return name; }
    int getDefaultThickness() override { return defaultThickness; }
    int getMinThickness() override { return 100; }
    int getMaxThickness() override { return 400; }

    juce::String name;
};

/** A view with a panel docked on one side and content filling the rest, laid out as the panel asks. */
struct Host : juce::Component, BaseDockingPanel::Listener
{
    Host (Side side, const juce::String& name = "left.sidebar")
    {
        content.setWantsKeyboardFocus (true);
        addAndMakeVisible (content);
        panel = std::make_unique<Panel> (this, name);
        panel->addListener (this);
        dockSide = side;
    }

    void dock() { panel->restoreState (dockSide); }

    void resized() override
    {
        auto area = getLocalBounds();
        const auto across = dockSide == Side::left || dockSide == Side::right;
        panel->layoutInArea (area, across ? panel->getWidth() : panel->getHeight());
        content.setBounds (area);
    }

    void panelBoundsChanging (BaseDockingPanel*, const juce::Rectangle<int>& newBounds, bool animated) override
    {
        boundsChanges.emplace_back (newBounds, animated);
        panelBoundsWhenTold = panel->getBounds();
    }

    void panelStateChanged (BaseDockingPanel*, int state) override
    {
        states.push_back (state);
        resized();
    }

    void panelPageChanged (BaseDockingPanel*, int page) override { pages.push_back (page); }

    Side dockSide;
    juce::Component content;
    std::unique_ptr<Panel> panel;
    std::vector<std::pair<juce::Rectangle<int>, bool>> boundsChanges;
    juce::Rectangle<int> panelBoundsWhenTold;
    std::vector<int> states, pages;
};

class DockingScreens : public testing::Test
{
protected:
    Host& makeHost (Side side, const juce::String& name = "left.sidebar")
    {
        auto& host = window.make<Host> ({ 0, 0, 800, 500 }, side, name);
        // Docked the way a view does it: with a size, and then laid out.
        host.panel->setBounds (side == Side::right ? juce::Rectangle<int> (600, 0, 200, 500)
                                                   : juce::Rectangle<int> (0, 0, 200, 500));
        host.dock();
        host.resized();
        test::deliverPostedMessages();
        return host;
    }

    static bool isSlideOver (BaseDockingPanel& panel) { return ! panel.getPages().isAnimating(); }

    juce::String stored (const juce::String& key) { return services.getSettings().getValue (key, "none"); }

    test::ScopedLook look;
    test::TestServices services;
    test::TestWindow window;
};
} // namespace

TEST_F (DockingScreens, APanelStartsExpandedOnItsFirstPage)
{
    auto& host = makeHost (Side::left);
    auto& panel = *host.panel;

    EXPECT_EQ (panel.getState(), BaseDockingPanel::stateExpanded);
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, defaultThickness, 500));
    EXPECT_EQ (host.content.getX(), defaultThickness);
    EXPECT_EQ (panel.getCurrentPage(), 0);
    EXPECT_TRUE (panel.getPages().getPageComponent (0)->isShowing());
    EXPECT_EQ (panel.getPages().getTabbedButtonBar().getHeight(), BaseDockingPanel::getCollapsedThickness());
    EXPECT_THAT (host.states, ElementsAre (BaseDockingPanel::stateExpanded));

    test::takeSnapshot (window, "docking-left-expanded");
}

TEST_F (DockingScreens, ClickingTheSelectedTabCollapsesTheStripAndAnyTabBringsItBack)
{
    auto& host = makeHost (Side::left);
    auto& panel = *host.panel;
    const auto collapsed = BaseDockingPanel::getCollapsedThickness();

    test::click (*panel.getTabButton (0));
    ASSERT_TRUE (test::waitUntil ([&] { return panel.isCollapsed() && isSlideOver (panel); }));
    test::deliverPostedMessages();

    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, collapsed, 500));
    EXPECT_EQ (host.content.getX(), collapsed);
    EXPECT_EQ (panel.getPages().getOrientation(), Orientation::tabsAtRight);
    EXPECT_EQ (panel.getCurrentPage(), -1);
    EXPECT_FALSE (panel.getPages().getPageComponent (0)->isShowing());
    EXPECT_EQ (stored ("left.sidebar.state"), "3");
    EXPECT_EQ (stored ("left.sidebar.tab"), "-1");
    ASSERT_FALSE (host.boundsChanges.empty());
    EXPECT_EQ (host.boundsChanges.back(), std::pair (juce::Rectangle<int> (0, 0, collapsed, 500), true));
    EXPECT_EQ (host.panelBoundsWhenTold.getWidth(), defaultThickness) << "told before it moves";
    test::takeSnapshot (window, "docking-left-collapsed");

    test::click (*panel.getTabButton (2));
    ASSERT_TRUE (test::waitUntil ([&] { return ! panel.isCollapsed() && isSlideOver (panel); }));
    test::deliverPostedMessages();

    EXPECT_EQ (panel.getWidth(), defaultThickness);
    EXPECT_EQ (panel.getPages().getOrientation(), Orientation::tabsAtTop);
    EXPECT_EQ (panel.getCurrentPage(), 2);
    EXPECT_TRUE (panel.getPages().getPageComponent (2)->isShowing());
    EXPECT_EQ (stored ("left.sidebar.state"), "1");
    EXPECT_EQ (stored ("left.sidebar.tab"), "2");
    EXPECT_EQ (host.pages.back(), 2);
}

TEST_F (DockingScreens, ACollapsedPanelComesBackCollapsedAfterARestart)
{
    {
        auto& host = makeHost (Side::left);
        host.panel->setState (BaseDockingPanel::stateCollapsed, false, true);
        services.saveSettings();
    }

    // What the settings file holds is all that the next start knows.
    services.getSettings().reload();
    auto& host = makeHost (Side::left);

    EXPECT_TRUE (host.panel->isCollapsed());
    EXPECT_EQ (host.panel->getCurrentPage(), -1);
    EXPECT_EQ (host.panel->getWidth(), BaseDockingPanel::getCollapsedThickness());
    EXPECT_TRUE (host.panel->getPages().getTabbedButtonBar().getExpandButton()->isVisible());

    // The expand button opens the first page.
    test::click (*host.panel->getPages().getTabbedButtonBar().getExpandButton());
    ASSERT_TRUE (test::waitUntil ([&] { return ! host.panel->isCollapsed() && isSlideOver (*host.panel); }));
    EXPECT_EQ (host.panel->getCurrentPage(), 0);
    EXPECT_FALSE (host.panel->getPages().getTabbedButtonBar().getExpandButton()->isVisible());
}

TEST_F (DockingScreens, StoredStatesAndPagesAreCheckedAndTheSameStateChangesNothing)
{
    struct Case
    {
        int state, tab;
        bool collapsed;
        int page;
    };

    for (const auto& [state, tab, collapsed, page] : {
             Case { 0, 1, false, 1 },
             Case { 1, 7, false, 0 },
             Case { 1, -1, false, 0 },
             Case { 3, 2, true, -1 },
             Case { 9, 2, false, 2 },
         })
    {
        const auto name = "case" + juce::String (state) + "." + juce::String (tab);
        services.getSettings().setValue (name + ".state", state);
        services.getSettings().setValue (name + ".tab", tab);

        auto& host = makeHost (Side::left, name);
        EXPECT_EQ (host.panel->isCollapsed(), collapsed) << name;
        EXPECT_EQ (host.panel->getCurrentPage(), page) << name;
    }

    auto& host = makeHost (Side::left, "same");
    services.getSettings().setValue ("same.state", 7);
    host.boundsChanges.clear();
    host.panel->setState (BaseDockingPanel::stateExpanded, false, true);
    EXPECT_EQ (stored ("same.state"), "7");
    EXPECT_TRUE (host.boundsChanges.empty());
}

TEST_F (DockingScreens, WithoutPersistenceNothingIsReadOrWritten)
{
    services.getSettings().setValue ("left.sidebar.state", 3);

    auto& host = window.make<Host> ({ 0, 0, 800, 500 }, Side::left);
    host.panel->persistState = false;
    host.panel->setBounds (0, 0, 200, 500);
    host.dock();

    EXPECT_FALSE (host.panel->isCollapsed());
    host.panel->setState (BaseDockingPanel::stateCollapsed, false, true);
    host.panel->setCurrentPage (1);
    EXPECT_EQ (stored ("left.sidebar.state"), "3");
    EXPECT_EQ (stored ("left.sidebar.tab"), "none");
}

TEST_F (DockingScreens, RightAndBottomPanelsKeepTheirOuterEdge)
{
    auto& right = makeHost (Side::right, "right.sidebar");
    const auto before = right.panel->getBounds();
    right.panel->setState (BaseDockingPanel::stateCollapsed, false, true);

    EXPECT_EQ (right.panel->getRight(), before.getRight());
    EXPECT_EQ (right.panel->getWidth(), BaseDockingPanel::getCollapsedThickness());

    auto& bottom = window.make<Host> ({ 0, 0, 800, 500 }, Side::bottom, "bottom.panel");
    bottom.panel->setBounds (0, 300, 800, 200);
    bottom.dock();
    bottom.resized();
    bottom.panel->setState (BaseDockingPanel::stateCollapsed, false, true);

    EXPECT_EQ (bottom.panel->getBottom(), 500);
    EXPECT_EQ (bottom.panel->getHeight(), BaseDockingPanel::getCollapsedThickness());
    EXPECT_EQ (bottom.panel->getPages().getOrientation(), Orientation::tabsAtTop);
    test::takeSnapshot (window, "docking-right-and-bottom-collapsed");
}

TEST_F (DockingScreens, AnAutoHidePanelCollapsesOnceTheFocusLeavesOrOnEscape)
{
    auto& host = makeHost (Side::left);
    auto& panel = *host.panel;
    panel.setAutoHide (true);

    juce::Rectangle<int> area (0, 0, 800, 500);
    panel.layoutInArea (area, panel.getWidth());
    EXPECT_EQ (area.getX(), BaseDockingPanel::getCollapsedThickness()) << "it overlaps the content";

    panel.getPages().getPageComponent (0)->grabKeyboardFocus();
    test::letTimePass (300);
    EXPECT_FALSE (panel.isCollapsed()) << "the focus is inside";

    host.content.grabKeyboardFocus();
    ASSERT_TRUE (test::waitUntil ([&] { return panel.isCollapsed() && isSlideOver (panel); }));

    test::click (*panel.getTabButton (1));
    ASSERT_TRUE (test::waitUntil ([&] { return ! panel.isCollapsed() && isSlideOver (panel); }));
    ASSERT_TRUE (panel.getPages().getPageComponent (1)->hasKeyboardFocus (true)) << "an expanded page has the focus";

    test::pressKey ("Escape");
    EXPECT_TRUE (test::waitUntil ([&] { return panel.isCollapsed(); }));
}

//==============================================================================
namespace
{
struct StripListener : TabbedPagesBar::Listener
{
    void panelCollapseRequested() override { ++collapses; }
    void panelExpandRequested() override { ++expansions; }
    void currentTabChanged (int index, const juce::String& name) override { selections.emplace_back (index, name); }

    int collapses = 0, expansions = 0;
    std::vector<std::pair<int, juce::String>> selections;
};

class TabbedPagesScreens : public testing::Test
{
protected:
    TabbedPagesScreens()
    {
        pages.getTabbedButtonBar().addListener (&listener);
        pages.setTabBarDepth (28);
    }

    TabbedPagesBar& bar() { return pages.getTabbedButtonBar(); }

    test::ScopedLook look;
    StripListener listener; // the pages tell it of their clearing when they go
    test::TestWindow window;
    TabbedPages& pages = window.make<TabbedPages> ({ 10, 10, 400, 300 });
};
} // namespace

TEST_F (TabbedPagesScreens, TabsAreNamedAndSelectingOneAgainRunsTheWholeSelection)
{
    Page first (juce::Colours::darkred), second (juce::Colours::darkgreen);

    EXPECT_EQ (pages.addTab ({}, &first, false), -1);
    EXPECT_EQ (pages.getNumTabs(), 0);
    EXPECT_EQ (pages.addTab ("First", &first, false), 0);
    EXPECT_EQ (pages.addTab ("Second", &second, false), 1);
    EXPECT_EQ (pages.getCurrentTabIndex(), 0) << "the first tab is selected when it is added";
    EXPECT_TRUE (first.isShowing());

    listener.selections.clear();
    bar().setCurrentTabIndex (0, false);
    bar().setCurrentTabIndex (5, false);
    EXPECT_THAT (listener.selections,
                 ElementsAre (std::pair (0, juce::String ("First")), std::pair (-1, juce::String())));
    EXPECT_TRUE (first.isVisible()) << "no tab leaves the page as it was";
    EXPECT_EQ (pages.getPageComponent (5), nullptr);

    test::click (*bar().getTabButton (1));
    EXPECT_EQ (pages.getCurrentTabIndex(), 1);
    EXPECT_TRUE (second.isShowing());
    EXPECT_EQ (first.getParentComponent(), nullptr);

    test::click (*bar().getTabButton (1));
    EXPECT_EQ (listener.collapses, 1) << "a click on the selected tab asks for a collapse";
    pages.clearTabs();
}

TEST_F (TabbedPagesScreens, ClearingDeletesOnlyTheMarkedPages)
{
    std::vector<juce::String> deleted;
    Page kept (juce::Colours::black, &deleted);
    auto* owned = new Page (juce::Colours::black, &deleted);
    owned->setName ("owned");
    kept.setName ("kept");

    pages.addTab ("Kept", &kept, false);
    pages.addTab ("Owned", owned, true);
    pages.clearTabs();

    EXPECT_THAT (deleted, ElementsAre ("owned"));
    EXPECT_EQ (pages.getNumTabs(), 0);
    EXPECT_EQ (bar().getCurrentTabIndex(), -1);
}

TEST_F (TabbedPagesScreens, ATabIsTwiceToEightTimesAsLongAsTheStripIsDeep)
{
    bar().addTab ("A");
    bar().addTab ("A name far too long to show in full on any tab of a strip");
    auto& shortTab = *bar().getTabButton (0);
    auto& longTab = *bar().getTabButton (1);

    EXPECT_EQ (shortTab.getBestTabLength (28), 56);
    EXPECT_EQ (longTab.getBestTabLength (28), 224);

    const auto textWidth = (int) std::ceil (look->baseFont.getStringWidthFloat ("Presets"));
    bar().addTab ("Presets");
    EXPECT_EQ (bar().getTabButton (2)->getBestTabLength (10), juce::jlimit (20, 80, 3 * textWidth / 2));
}

TEST_F (TabbedPagesScreens, TabsThatDoNotFitAreInTheMoreMenuWithTheCollapseEntry)
{
    bar().setMinimumTabScaleFactor (1.0);
    bar().setPanelButtons (res::iconPanelLeft, res::iconPanelRight);

    for (const auto* name : { "Presets", "Effects", "Impulses", "Controllers", "Backups", "Recordings" })
        pages.addTab (name, nullptr, false);

    ASSERT_NE (bar().getExtraTabsButton(), nullptr);
    EXPECT_FALSE (bar().getCollapseButton()->isVisible()) << "the overflow hides it";

    juce::StringArray hidden, listed;

    for (int index = 0; index < bar().getNumTabs(); ++index)
        if (! bar().getTabButton (index)->isVisible())
            hidden.add (bar().getTabName (index));

    const auto menu = bar().createExtraItemsMenu();

    for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
        listed.add (item.getItem().text);

    ASSERT_FALSE (hidden.isEmpty());
    hidden.add ("Collapse panel");
    EXPECT_EQ (listed, hidden);
    test::takeSnapshot (window, "tabs-overflowing");

    bar().handleExtraItemsMenuResult (bar().getNumTabs());
    EXPECT_EQ (bar().getCurrentTabIndex(), bar().getNumTabs() - 1);
    bar().handleExtraItemsMenuResult (bar().getNumTabs() + 1);
    EXPECT_EQ (listener.collapses, 1);
    bar().handleExtraItemsMenuResult (0);
    EXPECT_EQ (bar().getCurrentTabIndex(), bar().getNumTabs() - 1);

    // While a panel slides, every tab is laid out and there is no "More..." button.
    bar().setAnimating (true);
    EXPECT_EQ (bar().getExtraTabsButton(), nullptr);
    bar().setAnimating (false);

    bar().setCurrentTabIndex (-1, false);
    EXPECT_FALSE (bar().getCollapseButton()->isVisible());
}

TEST_F (TabbedPagesScreens, VerticalStripsReadTowardsTheirPages)
{
    for (const auto orientation : { Orientation::tabsAtLeft, Orientation::tabsAtRight })
    {
        auto& strip = window.make<TabbedPagesBar> (orientation == Orientation::tabsAtLeft
                                                       ? juce::Rectangle<int> (450, 10, 28, 300)
                                                       : juce::Rectangle<int> (500, 10, 28, 300));
        strip.setOrientation (orientation);
        strip.addTab ("Presets");
        strip.addTab ("Effects");

        EXPECT_EQ (strip.getTabButton (1)->getY(), strip.getTabButton (0)->getBottom());
        EXPECT_EQ (strip.getTabButton (0)->getWidth(), 28);
    }

    test::takeSnapshot (window, "tabs-vertical");
}

TEST_F (DockingScreens, AToolbarOnASlidingPanelHoldsBackMoreUntilTheSlideEnds)
{
    auto& host = makeHost (Side::left);
    auto& panel = *host.panel;
    cmn::AppToolbar toolbar;
    panel.getPages().getPageComponent (0)->addAndMakeVisible (toolbar);

    for (int i = 0; i < 6; ++i)
        toolbar.addSvgButton (juce::String (i), res::iconPlus, 0.2f);

    const auto moreShown = [&]
    {
        // Too short for six buttons, and a new length each time, so that the toolbar lays out again.
        toolbar.setSize (toolbar.getWidth() == 100 ? 99 : 100, toolbar.getThickness());
        return test::findButton (toolbar, "More...").isVisible();
    };

    EXPECT_TRUE (moreShown());

    panel.setState (BaseDockingPanel::stateCollapsed, true, true);
    ASSERT_TRUE (panel.getPages().isAnimating());
    EXPECT_FALSE (moreShown()) << "while the panel slides";

    ASSERT_TRUE (test::waitUntil ([&] { return ! panel.getPages().isAnimating(); }));
    EXPECT_TRUE (moreShown());
}
