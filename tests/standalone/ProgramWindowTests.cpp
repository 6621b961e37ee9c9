// The program's own window, as a new player meets it: menus, the preset list and the toolbars, used with the mouse
// and the keys under a window manager.

#include "app/LobbyAudioDevicesPage.h"
#include "online/browser/VyrOnlineBrowser.h"
#include "standalone/VyrStandaloneMain.h"
#include "support/FakeAudioDevice.h"
#include "support/Screen.h"
#include "ui/chain/VyrChainItemComp.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/editor/VyrLeftSideBar.h"
#include "ui/editor/VyrPresetEffectsEditor.h"
#include "ui/editor/VyrPresetInfoEditor.h"
#include "ui/editor/VyrPresetListEditor.h"
#include "ui/lobby/VyrLobbyPagePrefs.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "ui/params/VyrParamEditorNum.h"
#include "widgets/controls/ContextMenuButton.h"

#include <gtest/gtest.h>

namespace
{

using namespace vyr;
namespace commands = vyr::commands;

/** The standalone program's application, with its frame window, in the test's home and on its display. */
struct ProgramApp final : VyrStandaloneMain
{
    ProgramApp() { initialise(); }
    ~ProgramApp() override { closeApplication(); }

    std::unique_ptr<juce::AudioDeviceManager> createAudioDeviceManager() override
    {
        return test::makeFakeAudioDeviceManager();
    }
};

/** The first start of a player who has answered the device question and closed the quick start before. */
class ProgramWindow : public testing::Test
{
protected:
    ProgramWindow()
    {
        app.getSettings().setValue ("vyr.audio.device.selected", true);
        app.getSettings().setValue ("vyr.dont.show.quick-start", true);
        app.startApplication ({});

        const auto ready = test::waitUntil (
            [this]
            {
                test::handleScreenEvents();
                return getView() != nullptr && test::knowsItsPlace (getFrame()) && getView()->isShowing()
                       && app.getAppAdapter().getDeviceManager()->isDeviceOpen();
            });

        if (! ready)
            throw std::runtime_error ("The editor has not come up");

        test::deliverPostedMessages();
        test::handleScreenEvents();
    }

    juce::Component& getFrame() const { return *app.getMainWindow(); }

    VyrClientWnd* getClient() const
    {
        auto* frame = dynamic_cast<juce::DocumentWindow*> (app.getMainWindow());
        return frame != nullptr ? dynamic_cast<VyrClientWnd*> (frame->getContentComponent()) : nullptr;
    }

    VyrEditorManager* getView() const
    {
        auto* client = getClient();
        return client != nullptr ? dynamic_cast<VyrEditorManager*> (client->getCurrentView().get()) : nullptr;
    }

    VyrEditorManager& view() const { return *getView(); }
    VyrDeviceManager& getProcessor() { return *app.getAppAdapter().getDeviceManager(); }
    VyrPresetEffectsEditor& page() const { return view().getPresetPage(); }
    juce::ListBox& presetList() const { return test::find<VyrPresetListEditor> (view()).getListBox(); }

    /** Clicks a menu's item once the menu takes clicks. */
    static void choose (int item)
    {
        auto& menu = test::waitForModal();
        ASSERT_GT (menu.getNumChildComponents(), item);
        test::letTimePass (300); // a new menu ignores clicks for a moment
        test::click (*menu.getChildComponent (item));
        test::deliverPostedMessages();
    }

    static void clickMenuButton (juce::Component& panel)
    {
        const auto buttons = test::findAll<cmn::ContextMenuButton> (panel);
        const auto shown = std::ranges::find_if (buttons, &juce::Component::isShowing);
        ASSERT_NE (shown, buttons.end());
        test::click (**shown);
    }

    /** A place on the page that no control of it covers. */
    juce::Point<int> findPageBackground() const
    {
        for (int y = 0; y < page().getHeight(); y += 4)
            for (int x = 0; x < page().getWidth(); x += 4)
                if (page().getComponentAt (x, y) == &page())
                    return { x, y };

        throw std::runtime_error ("The page has no background in sight");
    }

    test::WindowManager windowManager;
    ProgramApp app;
};

TEST_F (ProgramWindow, TheNamingItemsOfTheHeadersAndThePagesMenusTakeTheKeysTypedAtOnce)
{
    auto& info = test::find<VyrPresetInfoEditor> (view());
    const auto cell = getProcessor().getCurrentPresetIndex();

    struct Case
    {
        const char* menu;
        bool fromHeader;
        int item; // 0 renames, 1 edits the description
    };
    constexpr Case cases[] {
        { "the header's", true, 0 },
        { "the header's", true, 1 },
        { "the page's", false, 0 },
        { "the page's", false, 1 },
    };

    for (int i = 0; const auto& [menu, fromHeader, item] : cases)
    {
        SCOPED_TRACE (juce::String (menu) + " menu, item " + juce::String (item));
        const auto nameBefore = getProcessor().getPresetName (cell);
        const auto descriptionBefore = getProcessor().getPresetDescription (cell);

        if (fromHeader)
            clickMenuButton (info);
        else
            test::rightClick ({ page(), findPageBackground() });

        choose (item);
        ASSERT_TRUE (test::waitUntil ([&] { return ! test::findAll<juce::TextEditor> (info).empty(); }))
            << "the field opens in the header";

        // Its text is selected: what is typed replaces it, and Return keeps it.
        const auto typed = "Typed at once " + juce::String (++i);
        test::type (typed);
        test::pressKey ("Return");
        const auto edited = [&, forName = item == 0]
        { return forName ? getProcessor().getPresetName (cell) : getProcessor().getPresetDescription (cell); };
        EXPECT_TRUE (test::waitUntil ([&] { return edited() == typed; })) << edited();
        EXPECT_EQ (item == 0 ? getProcessor().getPresetDescription (cell) : getProcessor().getPresetName (cell),
                   item == 0 ? descriptionBefore : nameBefore);

        if (! test::findAll<juce::TextEditor> (info).empty())
            test::pressKey ("Escape"); // a field that never took the keys, so that the next case starts afresh

        EXPECT_TRUE (test::waitUntil ([&] { return test::findAll<juce::TextEditor> (info).empty(); }));
    }
}

TEST_F (ProgramWindow, ARowsRightClickMenuActsOnThatRow)
{
    const auto loaded = getProcessor().getCurrentPresetIndex();
    const auto loadedName = getProcessor().getPresetName (loaded);
    const auto other = loaded + 6;
    auto& list = presetList();
    ASSERT_EQ (list.getSelectedRow(), loaded);
    list.scrollToEnsureRowIsOnscreen (other);
    test::handleScreenEvents();

    test::rightClick ({ list, list.getRowPosition (other, true).getCentre() });
    choose (0); // "Rename the preset"
    auto& field = test::waitForModal<juce::TextEditor>();
    EXPECT_TRUE (list.isParentOf (&field));
    EXPECT_NEAR (field.getBounds().getCentreY(), list.getRowPosition (other, true).getCentreY(), 2)
        << "over the row clicked";

    test::type ("Right clicked");
    test::pressKey ("Return");
    EXPECT_TRUE (test::waitUntil ([&] { return getProcessor().getPresetName (other) == "Right clicked"; }));
    EXPECT_EQ (getProcessor().getPresetName (loaded), loadedName);
}

TEST_F (ProgramWindow, ADoubleClickOnALowRowRenamesThatRowThoughTheFirstClickScrollsTheList)
{
    auto& list = presetList();
    auto* viewport = list.getViewport();
    const auto rowHeight = list.getRowHeight();
    const auto timeout = juce::RelativeTime::milliseconds (juce::MouseEvent::getDoubleClickTimeout() * 4 / 5);

    // The chosen row is brought into sight with the three below it. Only a second click within the double-click time
    // makes a double-click, which a slow turn of the loop may miss; then another row is tried.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        const auto lowest = (viewport->getViewPositionY() + viewport->getViewHeight()) / rowHeight - 1;
        ASSERT_LT (lowest + 3, VyrPresetListEditor::numRows);
        const auto spot = list.getRowPosition (lowest, true).getCentre();
        const auto scrolledFrom = viewport->getViewPositionY();

        const auto pressed = juce::Time::getCurrentTime();
        test::click ({ list, spot });
        ASSERT_TRUE (test::waitUntil ([&] { return viewport->getViewPositionY() != scrolledFrom; })) << "scrolled";
        const auto scrolledIn = juce::Time::getCurrentTime() - pressed;
        ASSERT_NE (list.getRowContainingPosition (spot.x, spot.y), lowest) << "another row under the pointer";

        test::click ({ list, spot });
        test::deliverPostedMessages();

        if (scrolledIn > timeout)
        {
            // A click after the double-click time is the player's choice of the row that it hits.
            if (auto* field = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyModalComponent()))
                field->exitModalState (0);

            test::deliverPostedMessages();
            continue;
        }

        auto& field = test::waitForModal<juce::TextEditor>();
        EXPECT_NEAR (field.getBounds().getCentreY(), list.getRowPosition (lowest, true).getCentreY(), 2)
            << "over the row first pressed";
        EXPECT_EQ (field.getText(), getProcessor().getPresetName (lowest));
        test::takeSnapshot (test::find<VyrLeftSideBar> (view()), "program-rename-low-row");

        test::type ("Double clicked");
        test::pressKey ("Return");
        ASSERT_TRUE (test::waitUntil ([&] { return getProcessor().getPresetName (lowest) == "Double clicked"; }));
        test::letTimePass (200); // past the settling of the list's selection
        test::deliverPostedMessages();
        EXPECT_EQ (getProcessor().getCurrentPresetIndex(), lowest) << "the row first pressed plays";

        for (int row = 0; row < VyrPresetListEditor::numRows; ++row)
            EXPECT_TRUE (row == lowest || getProcessor().getPresetName (row) != "Double clicked") << row;

        return;
    }

    FAIL() << "no double-click came within the double-click time";
}

TEST_F (ProgramWindow, TheWindowsKeysWorkAgainAsSoonAsARenameEnds)
{
    auto& info = test::find<VyrPresetInfoEditor> (view());
    auto& list = presetList();
    const auto nameLabels = test::findAll<juce::Label> (info);
    const auto name = std::ranges::find_if (
        nameLabels,
        [&] (auto* label)
        {
            return label->isEditableOnSingleClick()
                   && label->getText() == getProcessor().getPresetName (getProcessor().getCurrentPresetIndex());
        });
    ASSERT_NE (name, nameLabels.end());

    struct Case
    {
        const char* way;
        std::function<void()> open;
    };
    const Case cases[] {
        { "the header's menu",
          [&]
          {
              clickMenuButton (info);
              choose (0);
          } },
        { "the header's menu, for the description",
          [&]
          {
              clickMenuButton (info);
              choose (1);
          } },
        { "a click on the name", [&] { test::click (**name); } },
        { "a double-click on a row",
          [&]
          {
              const auto row = list.getSelectedRow() + 1;
              test::click ({ list, list.getRowPosition (row, true).getCentre() });
              ASSERT_TRUE (test::waitUntil ([&] { return getProcessor().getCurrentPresetIndex() == row; }));
              test::doubleClick ({ list, list.getRowPosition (row, true).getCentre() });
          } },
        { "a row's menu",
          [&]
          {
              test::rightClick ({ list, list.getRowPosition (list.getSelectedRow(), true).getCentre() });
              choose (0);
          } },
    };

    struct Ending
    {
        const char* what;
        std::function<void()> end;
    };
    const Ending endings[] {
        { "Return", [] { test::pressKey ("Return"); } },
        { "Escape", [] { test::pressKey ("Escape"); } },
        { "a click on the page's background",
          [&] {
              test::click ({ page(), findPageBackground() });
          } },
    };

    // The keys that act on a change: the field's own, or one made after a field that kept nothing. Each ending meets
    // both over the ways.
    struct Key
    {
        const char* name;
        std::function<void()> answer;
    };
    const Key changeKeys[] {
        { "ctrl+s", [] {} },
        { "ctrl+shift+z",
          []
          {
              auto& box = test::waitForModal<juce::AlertWindow>();
              test::click (test::findButton (box, "OK"));
          } },
    };

    for (int round = 0; const auto& [way, open] : cases)
    {
        for (const auto& [ending, end] : endings)
        {
            const auto& key = changeKeys[round++ % std::size (changeKeys)];
            SCOPED_TRACE (juce::String ("renamed through ") + way + ", ended with " + ending + ", then " + key.name);

            open();
            ASSERT_TRUE (test::waitUntil ([&] { return ! test::findAll<juce::TextEditor> (view()).empty(); }))
                << "a field opens";
            test::type ("Keys after a field");
            end();
            ASSERT_TRUE (test::waitUntil ([&] { return test::findAll<juce::TextEditor> (view()).empty(); }));

            if (! view().hasChanges())
                view().presetNameChanged ("Changed otherwise");

            test::pressKey (key.name);
            key.answer();
            EXPECT_TRUE (test::waitUntil ([&] { return ! view().hasChanges(); })) << key.name;

            // Ctrl+Down goes to the next bank.
            const auto cell = getProcessor().getCurrentPresetIndex();
            test::pressKey ("ctrl+Down");
            EXPECT_TRUE (test::waitUntil ([&] { return getProcessor().getCurrentPresetIndex() == cell / 4 * 4 + 4; }))
                << "Ctrl+Down from " << cell;
            test::deliverPostedMessages();
        }
    }
}

TEST_F (ProgramWindow, TheBankKeysMoveByABankWhileThePresetListHasTheKeys)
{
    auto& list = presetList();
    const auto row = list.getSelectedRow() + 1;
    test::click ({ list, list.getRowPosition (row, true).getCentre() });
    ASSERT_TRUE (test::waitUntil ([&] { return getProcessor().getCurrentPresetIndex() == row; }));
    ASSERT_TRUE (list.hasKeyboardFocus (true));

    for (const auto& [key, to] : { std::pair ("ctrl+Down", row / 4 * 4 + 4), std::pair ("ctrl+Up", row / 4 * 4) })
    {
        test::pressKey (key);
        EXPECT_TRUE (test::waitUntil ([&] { return getProcessor().getCurrentPresetIndex() == to; })) << key;
        test::deliverPostedMessages();
    }
}

TEST_F (ProgramWindow, F3OpensTheAudioPageFromThePreferencesPage)
{
    auto& client = *getClient();
    const auto shownPage = [&]() -> juce::Component*
    {
        const auto lobby = client.getLobbyView();
        return client.getViewKind() == cmn::ClientWndBase::ViewKind::lobby && lobby != nullptr
                       && lobby->getCurrentPage() != nullptr && lobby->getCurrentPage()->isShowing()
                   ? lobby->getCurrentPage()
                   : nullptr;
    };

    test::pressKey ("F2");
    ASSERT_TRUE (test::waitUntil ([&] { return dynamic_cast<VyrLobbyPagePrefs*> (shownPage()) != nullptr; }))
        << "F2 opens the settings on the preferences";

    test::pressKey ("F3");
    EXPECT_TRUE (
        test::waitUntil ([&] { return dynamic_cast<cmn::AudioDevicesSetupPageScrolled*> (shownPage()) != nullptr; }));
}

/** The toolbar's items that a player sees, left to right, spacers left out: "|" for a separator, else the tooltip. */
std::vector<juce::String> describeSeenItems (const juce::Component& toolbar)
{
    std::vector<juce::Component*> seen;

    for (auto* child : toolbar.getChildren())
        if (child->isShowing() && child->getAlpha() > 0.0f && dynamic_cast<cmn::AppToolbar::Spacer*> (child) == nullptr)
            seen.push_back (child);

    std::ranges::sort (seen, {}, &juce::Component::getX);
    std::vector<juce::String> names;

    for (auto* item : seen)
    {
        auto* button = dynamic_cast<juce::Button*> (item);
        const auto tooltip = button != nullptr ? button->getTooltip() : juce::String ("meter");
        names.push_back (button != nullptr && ! button->isEnabled() && tooltip.isEmpty() ? "|" : tooltip);
    }

    return names;
}

void expectSeparatorsOnlyBetweenItems (const juce::Component& toolbar, const char* what)
{
    const auto names = describeSeenItems (toolbar);
    const auto description = juce::StringArray (names.data(), (int) names.size()).joinIntoString (" ");
    ASSERT_FALSE (names.empty()) << what;
    EXPECT_NE (names.front(), "|") << what << ": " << description;
    EXPECT_NE (names.back(), "|") << what << ": " << description;
    EXPECT_FALSE (description.contains ("| |")) << what << ": " << description;
}

TEST_F (ProgramWindow, NoSeparatorStandsBesideAnotherOrAtAnEnd)
{
    auto& toolbar = *view().getToolbar();
    const auto width = toolbar.getWidth();
    expectSeparatorsOnlyBetweenItems (toolbar, "nothing to save");
    test::takeSnapshot (toolbar, "program-toolbar-nothing-to-save");

    view().presetNameChanged ("Edited");
    ASSERT_TRUE (test::waitUntil ([&] { return ! toolbar.isItemHidden (toolbar.getButton (commands::saveChanges)); }));
    test::handleScreenEvents();
    expectSeparatorsOnlyBetweenItems (toolbar, "with an edit");
    EXPECT_EQ (toolbar.getWidth(), width);
    test::takeSnapshot (toolbar, "program-toolbar-with-an-edit");

    view().revertChanges (true);
    test::find<VyrLeftSideBar> (view()).getTabButton (VyrLeftSideBar::onlinePage)->triggerClick();
    ASSERT_TRUE (test::waitUntil ([&] { return view().getOnlineBrowser() != nullptr; }));
    auto& browser = dynamic_cast<VyrOnlineBrowser&> (*view().getOnlineBrowser());
    ASSERT_TRUE (test::waitUntil ([&] { return browser.getToolbar().isShowing(); }));
    expectSeparatorsOnlyBetweenItems (browser.getToolbar(), "online");
    test::takeSnapshot (browser.getToolbar(), "program-online-toolbar");
    view().setEditorMode (0, true);
    test::deliverPostedMessages();
}

TEST_F (ProgramWindow, ASelectionAloneLeavesNothingToSaveOrDiscard)
{
    auto& toolbar = *view().getToolbar();
    const auto offered = [&toolbar]
    {
        test::deliverPostedMessages();
        return ! toolbar.isItemHidden (toolbar.getButton (commands::discardChanges))
               || ! toolbar.isItemHidden (toolbar.getButton (commands::saveChanges));
    };
    ASSERT_FALSE (offered());

    const auto items = test::findAll<VyrChainItemComp> (page());
    ASSERT_GE (items.size(), 2u);
    const auto before = page().getChainSelectedIndex();
    auto& other = *items[before == 1 ? 0 : 1];
    test::click (other);
    ASSERT_TRUE (test::waitUntil ([&] { return page().getChainSelectedIndex() != before; }));
    EXPECT_FALSE (offered()) << "a selection is no edit";
    EXPECT_TRUE (toolbar.getButton (commands::undo)->isEnabled()) << "though it can be undone";

    // The online page takes the player there without asking about saving.
    test::find<VyrLeftSideBar> (view()).getTabButton (VyrLeftSideBar::onlinePage)->triggerClick();
    ASSERT_TRUE (test::waitUntil ([&] { return view().getOnlineBrowser() != nullptr; })) << "no question in the way";
    view().setEditorMode (0, true);
    ASSERT_TRUE (test::waitUntil ([&] { return page().isShowing(); }));
    test::deliverPostedMessages();
    test::handleScreenEvents();
    EXPECT_FALSE (offered());

    // A knob turned is an edit.
    const auto knobs = test::findAll<VyrParamEditorNum> (page());
    const auto knob = std::ranges::find_if (knobs, [] (auto* k) { return k->isShowing() && k->getWidth() > 8; });
    ASSERT_NE (knob, knobs.end());
    test::dragInSteps (**knob, { 0, -40 }, 8);
    EXPECT_TRUE (test::waitUntil (offered));
}

} // namespace
