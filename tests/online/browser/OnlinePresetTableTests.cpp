#include "app/OnlineUtils.h"
#include "base/VyrCommands.h"
#include "model/PresetFile.h"
#include "online/ForumSite.h"
#include "online/ReportPostForm.h"
#include "online/SocialShareForm.h"
#include "online/browser/VyrOnlineBrowser.h"
#include "platform/Launcher.h"
#include "support/HeadlessEngine.h"
#include "support/LoopbackHttpServer.h"
#include "support/Presets.h"
#include "support/Screen.h"
#include "ui/editor/VyrEditorSideParts.h"
#include "widgets/dialogs/ModalDialog.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using test::FakeForum;
using Fields = FakeForum::Fields;
using cmn::ThreadsTableViewer;
using testing::ElementsAre;

/** A shared preset as the forum lists it. The attachment id names the file that attachment_data returns. */
struct Shared
{
    int id;
    juce::String title, fileName;
    int postCount = 1;
    int likes = 0;
    juce::String firstPostExtra = {}; // more members of the first post
};

/** The attachment cache is the user's own: tests that run side by side keep to their own ids. */
const int attachmentBase = 1000 + juce::Random().nextInt (1 << 20) * 10;

juce::String threadJson (const Shared& s)
{
    const auto attachment = s.fileName.isEmpty() ? juce::String()
                                                 : R"(, "attachments": [ { "attachment_id": )"
                                                       + juce::String (attachmentBase + s.id) + R"(, "filename": ")"
                                                       + s.fileName + R"(", "links": { "data": "https://x/d" } } ])";
    return R"({ "thread_id": )" + juce::String (s.id) + R"(, "thread_title": ")" + s.title
           + R"(", "thread_post_count": )" + juce::String (s.postCount) + R"(, "thread_update_date": 100,
             "first_post": { "post_id": )"
           + juce::String (s.id * 10) + R"(, "post_update_date": 100,
             "post_like_count": )"
           + juce::String (s.likes) + attachment + s.firstPostExtra + " } }";
}

class OnlinePresetTable : public testing::Test
{
protected:
    OnlinePresetTable()
    {
        test::useForumSite (*engine.services, forum);

        for (int id = 1; id <= 9; ++id)
            cmn::AppServices::getTempFolder (juce::String (attachmentBase + id), "web_tmp").deleteFile();

        auto good = test::makeRichPreset();
        good->setName ("Glass");
        files[1] = test::presetFileBytes (good);
        files[2] = "not a preset file at all";
        files[3] = test::presetFileBytes (good);
        files[4] = test::presetFileBytes (good);
        files[5] = test::presetFileBytes (
            good, { std::make_shared<VyrNamedMemBlock> ("Stolen", juce::MemoryBlock (64, true)) });

        forum.on ("attachment_data",
                  [this] (const Fields& fields)
                  {
                      const auto id = FakeForum::field (fields, "id").getIntValue() - attachmentBase;
                      const std::scoped_lock sl (filesLock);
                      return FakeForum::Reply { 200, files.count (id) ? files[id] : "", "application/octet-stream" };
                  });
        setThreads ({ { 1, "Glass", "glass.kvvrd", 3, 2 },
                      { 2, "Broken", "broken.kvvrd", 1, 0 },
                      { 3, "Shouting", "LOUD.KVVRD", 1, 0 },
                      { 6, "Bare", "", 1, 0 },
                      { 4, "Plain", "kvvrd", 1, 0 },
                      { 5, "Impulsive", "imp.kvvrd", 1, 0 } },
                    3);
    }

    ~OnlinePresetTable() override
    {
        release = true;

        for (int id = 1; id <= 9; ++id)
            cmn::AppServices::getTempFolder (juce::String (attachmentBase + id), "web_tmp").deleteFile();

        window.removeAllChildren();
    }

    void setThreads (std::vector<Shared> threads, int pages)
    {
        juce::String list;

        for (const auto& t : threads)
            list << (list.isEmpty() ? "" : ", ") << threadJson (t);

        forum.on ("get_threads",
                  [list, pages] (const Fields& fields)
                  {
                      const auto page = FakeForum::field (fields, "start_page").getIntValue();
                      return FakeForum::Reply { 200, (R"({ "threads": [ )" + list + R"( ], "threads_total": 6,
                                                       "links": { "pages": )"
                                                      + juce::String (pages) + R"(, "page": )" + juce::String (page)
                                                      + " } }")
                                                         .toStdString() };
                  });
    }

    std::unique_ptr<VyrOnlinePresetTable> makeTable()
    {
        auto table = std::make_unique<VyrOnlinePresetTable> (
            *engine.processor, juce::WeakReference<cmn::ForumManager> (&manager), "vyr.presets.",
            std::vector<int> { 2, 14, 16, 12, 10, 6, 4 });
        window.add (*table, { 0, 0, 900, 400 });
        return table;
    }

    /** Until the worker has been through the list. */
    static bool waitForList (VyrOnlinePresetTable& table, int minRows)
    {
        return test::waitUntil ([&] { return table.getNumRows() >= minRows && table.getNumPages() > 0; })
               && test::waitUntil ([&] { return table.getRetryButton().isVisible() || minRows > 0; });
    }

    std::vector<juce::String> titles (VyrOnlinePresetTable& table)
    {
        std::vector<juce::String> result;

        for (int row = 0; row < table.getNumRows(); ++row)
            result.push_back (table.getThreadForRow (row)->title);

        return result;
    }

    /** The browser in the editor view, as the deliverables show it. */
    VyrOnlineBrowser* openBrowser()
    {
        engine->selectPreset (5, nullptr);
        engine.settle();
        view = std::make_shared<VyrEditorManager> (*engine.processor);
        attachSideParts (*view);
        view->makeOnlineBrowser = [this] (VyrEditorManager& owner, int cell) -> std::unique_ptr<juce::Component>
        { return std::make_unique<VyrOnlineBrowser> (owner, cell, juce::WeakReference<cmn::ForumManager> (&manager)); };
        window.setBounds (40, 40, 1366, 800);
        window.add (*view, window.getLocalBounds());
        view->setEditorMode (1, false);
        return dynamic_cast<VyrOnlineBrowser*> (view->getOnlineBrowser());
    }

    /** The log-in that no form of the program's can make. */
    struct TestForum : cmn::ForumManager
    {
        using cmn::ForumManager::markLoggedIn;
        using cmn::ForumManager::rememberMe;
    };

    test::ScopedLook look;
    test::HeadlessEngine engine;
    FakeForum forum;
    TestForum manager;
    test::TestWindow window { { 40, 40, 900, 400 } };
    std::atomic<bool> entered { false }, release { false }, answered { false }; // for a download that stalls
    std::mutex filesLock;
    std::map<int, std::string> files;
    std::shared_ptr<VyrEditorManager> view;
};

TEST_F (OnlinePresetTable, ListsOnlyTheThreadsThatCarryAReadablePresetAndASecondVisitDownloadsNothing)
{
    const auto impulsesBefore = engine.getDevice().getImpulseManager().getAllImpulses();
    {
        auto table = makeTable();
        ASSERT_TRUE (waitForList (*table, 3));
        ASSERT_TRUE (test::waitUntil ([&] { return forum.requests ("attachment_data").size() >= 4; }));
        test::deliverPostedMessages();

        // Not listed: a file that does not read, an extension in capitals, and a thread without attachment.
        EXPECT_THAT (titles (*table), testing::ElementsAre ("Glass", "Plain", "Impulsive"));
        bool newer = true;
        EXPECT_EQ (table->getPresetForRow (0, newer)->getName(), "Glass");
        EXPECT_FALSE (newer);
        EXPECT_EQ (table->getPresetForRow (7, newer), nullptr);
        EXPECT_FALSE (table->getRetryButton().isVisible());

        // Three pages, the first toggled on.
        ASSERT_EQ (table->getPageButtons().size(), 3);
        EXPECT_TRUE (table->getPageButtons()[0]->getToggleState());
        EXPECT_EQ (table->getPageButtons()[2]->getTooltip(), "Page 3");
        EXPECT_TRUE (table->getPagesLabel().isVisible());
        EXPECT_EQ (forum.requests ("get_threads").size(), 1u);
        EXPECT_EQ (FakeForum::field (forum.requests ("get_threads")[0], "order"), cmn::ForumNode::getOrderName (7));
        EXPECT_EQ (table->getCommentsText (3, false), "2  ");
        EXPECT_EQ (table->getCommentsText (1, true), "");
        test::takeSnapshot (*table, "online-preset-table");
    }

    // The files come from the cache on the next visit, and none of them reached the impulse library.
    const auto downloads = forum.requests ("attachment_data").size();
    {
        auto table = makeTable();
        ASSERT_TRUE (waitForList (*table, 3));
        EXPECT_EQ (forum.requests ("attachment_data").size(), downloads);
    }

    const auto impulsesAfter = engine.getDevice().getImpulseManager().getAllImpulses();
    ASSERT_EQ (impulsesAfter.size(), impulsesBefore.size());

    for (size_t slot = 0; slot < impulsesAfter.size(); ++slot)
        EXPECT_EQ (impulsesAfter[slot]->getData().toBase64Encoding(),
                   impulsesBefore[slot]->getData().toBase64Encoding())
            << "slot " << slot;
}

TEST_F (OnlinePresetTable, ASelectedRowIsHeardThroughTheEditSlot)
{
    auto* browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    ASSERT_TRUE (waitForList (browser->getTable(), 3));

    browser->getTable().getTable().selectRow (0);
    ASSERT_TRUE (test::waitUntil ([&] { return engine->getEditPreset()->getName() == "Glass"; }));
    EXPECT_EQ (engine->getCurrentPresetIndex(), VyrDevice::editSlot);
    EXPECT_TRUE (browser->getEditButton().isEnabled());
    test::deliverPostedMessages();

    // At the program's first window size every column is in view, the last one too, with no scroll bar.
    auto& list = browser->getTable().getTable();
    const auto& header = list.getHeader();
    EXPECT_FALSE (list.getHorizontalScrollBar().isVisible());
    const auto last = header.getNumColumns (true) - 1;
    EXPECT_EQ (header.getColumnIdOfIndex (last, true), ThreadsTableViewer::modificationDateColumn);
    EXPECT_LE (header.getColumnPosition (last).getRight(), list.getVisibleRowWidth());
    test::takeSnapshot (*view, "online-browser-listed");

    view->setEditorMode (0, false);
    EXPECT_EQ (engine->getCurrentPresetIndex(), 5);
    window.removeAllChildren();
}

TEST_F (OnlinePresetTable, SortingAndPagingAskForTheRightPage)
{
    auto table = makeTable();
    ASSERT_TRUE (waitForList (*table, 3));

    table->setSortOrder (7);
    test::deliverPostedMessages();
    EXPECT_EQ (forum.requests ("get_threads").size(), 1u); // the current order asks nothing

    table->sortOrderChanged (cmn::ThreadsTableViewer::nameColumn, true);
    ASSERT_TRUE (test::waitUntil ([&] { return forum.requests ("get_threads").size() == 2; }));
    EXPECT_EQ (table->getSortCode(), 15);
    EXPECT_EQ (FakeForum::field (forum.requests ("get_threads")[1], "order"), cmn::ForumNode::getOrderName (15));
    EXPECT_EQ (FakeForum::field (forum.requests ("get_threads")[1], "start_page"), "1");

    table->getPageButtons()[2]->triggerClick();
    ASSERT_TRUE (test::waitUntil ([&] { return table->getCurrentPage() == 3; }));
    EXPECT_EQ (FakeForum::field (forum.requests ("get_threads").back(), "start_page"), "3");
    EXPECT_TRUE (table->getPageButtons()[2]->getToggleState());

    table->getRefreshButton().triggerClick();
    ASSERT_TRUE (test::waitUntil ([&] { return forum.requests ("get_threads").size() == 4; }));
    EXPECT_EQ (FakeForum::field (forum.requests ("get_threads").back(), "start_page"), "3");
}

TEST_F (OnlinePresetTable, AHugePageCountGetsABoundedBarThatScrolls)
{
    setThreads ({ { 1, "Glass", "glass.kvvrd", 1, 0 } }, 2000000000);
    auto table = makeTable();
    ASSERT_TRUE (waitForList (*table, 1));
    EXPECT_EQ (table->getPageButtons().size(), cmn::ThreadsTableViewer::maxPageButtons);
    EXPECT_TRUE (table->getForwardButton().isVisible());
    EXPECT_FALSE (table->getBackButton().isVisible());
    EXPECT_TRUE (table->getPageButtons().getLast()->isVisible());

    table->getForwardButton().triggerClick();
    test::deliverPostedMessages();
    EXPECT_TRUE (table->getBackButton().isVisible());
    EXPECT_FALSE (table->getPageButtons()[1]->isVisible());
}

TEST_F (OnlinePresetTable, WithTheServerDownTheTextAndRetryAppear)
{
    // With nothing answering at all, and with only the forum gone while the rest of the network answers.
    engine.services->getSettings().setValue (cmn::OnlineUtils::siteAddressKey, test::refusingAddress);

    for (const auto internetAnswers : { false, true })
    {
        engine.services->getSettings().setValue (cmn::OnlineUtils::internetProbeKey,
                                                 internetAnswers ? forum.getAddress() : test::refusingAddress);
        auto table = makeTable();
        ASSERT_TRUE (test::waitUntil ([&] { return table->getRetryButton().isVisible(); }));
        EXPECT_TRUE (table->getConnectionErrorLabel().isVisible());
        EXPECT_EQ (table->getConnectionErrorLabel().getText(),
                   cmn::OnlineUtils::getConnectionErrorText (internetAnswers));
        EXPECT_EQ (table->getNumRows(), 0);
        EXPECT_TRUE (table->getPageButtons().isEmpty());
        EXPECT_FALSE (table->getPagesLabel().isVisible());
        test::takeSnapshot (*table, internetAnswers ? "online-preset-table-site-down" : "online-preset-table-offline");
    }
}

TEST_F (OnlinePresetTable, RetryAsksForTheFirstPageAgain)
{
    forum.on ("get_threads", [] (const Fields&) { return FakeForum::Reply { 503, "busy" }; });
    auto table = makeTable();
    ASSERT_TRUE (test::waitUntil ([&] { return table->getRetryButton().isVisible(); }));

    setThreads ({ { 1, "Glass", "glass.kvvrd", 1, 0 } }, 1);
    table->getRetryButton().triggerClick();
    ASSERT_TRUE (test::waitUntil ([&] { return table->getNumRows() == 1; }));
    ASSERT_TRUE (test::waitUntil ([&] { return ! table->getRetryButton().isVisible(); }));
    EXPECT_FALSE (table->getConnectionErrorLabel().isVisible());
}

TEST_F (OnlinePresetTable, AFailedLogInLeavesNothingOfItsProgressBoxOnTheScreen)
{
    // The box is measured on the screen, as the user sees it, against what the window itself paints there.
    juce::Rectangle<int> area;
    juce::Image painted;
    const auto differingPixels = [&]
    {
        const auto shown = test::grabScreen (area);
        int count = 0;

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                count += shown.getPixelAt (x, y) != painted.getPixelAt (x, y) ? 1 : 0;

        return count;
    };
    const auto windowPaintingOf = [&] (juce::Rectangle<int> screenArea)
    { return test::takeSnapshot (window).getClippedImage (screenArea - window.getScreenPosition()).createCopy(); };
    std::atomic<bool> looked { false }, shown { false };

    forum.on ("auth",
              [&] (const Fields&)
              {
                  // The request's wait dispatches the messages: the box is looked at from here.
                  juce::MessageManager::callAsync (
                      [&]
                      {
                          if (auto* box =
                                  dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()))
                          {
                              area = box->getScreenBounds();
                              painted = windowPaintingOf (area);
                          }

                          looked = true;
                      });

                  for (const auto until = juce::Time::getMillisecondCounter() + 10000;
                       ! release && ! shown && juce::Time::getMillisecondCounter() < until;)
                  {
                      shown = looked && ! area.isEmpty() && differingPixels() > area.getWidth() * area.getHeight() / 20;
                      std::this_thread::sleep_for (std::chrono::milliseconds (5));
                  }

                  return FakeForum::Reply { 200, R"({ "errors": [ "Wrong password" ] })" };
              });

    // The browser over the program's window, as the user meets it.
    engine.services->setMainComponent (&window);
    ASSERT_NE (openBrowser(), nullptr);
    auto& table = test::find<VyrOnlinePresetTable> (*view);
    ASSERT_TRUE (test::waitUntil ([&] { return table.getRetryButton().isVisible(); }));
    engine.services->setMainComponent (nullptr);

    ASSERT_TRUE (shown) << "the box was never on the screen";
    EXPECT_EQ (table.getConnectionErrorLabel().getText().trim(), "Wrong password");
    EXPECT_TRUE (forum.requests ("get_threads").empty());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);

    painted = windowPaintingOf (area);
    EXPECT_TRUE (test::waitUntil ([&] { return differingPixels() < area.getWidth() * area.getHeight() / 100; },
                                  std::chrono::seconds (10)));
    test::saveSnapshot (test::grabScreen (area), "online-browser-failed-log-in");
}

TEST_F (OnlinePresetTable, TheColumnLayoutIsKeptUnderItsKeyAndOnlyALayoutOfTheseColumnsComesBack)
{
    constexpr auto key = "vyr.presets..online.state";
    auto& settings = engine.services->getSettings();
    const auto header = [] (VyrOnlinePresetTable& table) -> juce::TableHeaderComponent&
    { return table.getTable().getHeader(); };
    {
        auto table = makeTable();
        header (*table).moveColumn (ThreadsTableViewer::authorColumn, 0);
        header (*table).setColumnVisible (ThreadsTableViewer::nameColumn, false);
        test::deliverPostedMessages();
    }

    const auto stored = juce::parseXMLIfTagMatches (settings.getValue (key), "TABLELAYOUT");
    ASSERT_NE (stored, nullptr);

    // The layout comes back, but never without the names.
    {
        auto table = makeTable();
        EXPECT_EQ (header (*table).getColumnIdOfIndex (0, false), ThreadsTableViewer::authorColumn);
        EXPECT_TRUE (header (*table).isColumnVisible (ThreadsTableViewer::nameColumn));
    }

    // A layout of one column fewer, as another list of columns leaves, is dropped whole.
    stored->removeChildElement (stored->getChildElement (stored->getNumChildElements() - 1), true);
    settings.setValue (key, stored->toString());
    {
        auto table = makeTable();
        EXPECT_EQ (header (*table).getColumnIdOfIndex (0, false), ThreadsTableViewer::idColumn);
        EXPECT_EQ (header (*table).getIndexOfColumnId (ThreadsTableViewer::authorColumn, false), 2);
        EXPECT_TRUE (header (*table).isColumnVisible (ThreadsTableViewer::nameColumn));
    }
}

TEST_F (OnlinePresetTable, ClosingDuringAStalledDownloadIsPrompt)
{
    forum.on ("attachment_data",
              [this] (const Fields&)
              {
                  entered = true;

                  while (! release)
                      std::this_thread::sleep_for (std::chrono::milliseconds (5));

                  answered = true;
                  return FakeForum::Reply { 200, "late" };
              });

    auto table = makeTable();
    ASSERT_TRUE (test::waitUntil ([&] { return entered.load(); }));

    // The table joins its worker as it goes, so a close that returns while the forum still holds the reply back has
    // ended the download rather than waited for it.
    table.reset();
    EXPECT_FALSE (answered);
}

//==============================================================================
using Tool = VyrOnlineTools::Tool;

/** The first component of the type in any window: a call-out is one of its own where it does not fit. */
template <typename Type>
Type* findOnScreen()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i))
            if (const auto found = test::findAll<Type> (*window); ! found.empty())
                return found.front();

    return nullptr;
}

constexpr auto grantedPost = R"(, "post_is_liked": false, "permissions": { "like": true, "view": true, "report": true },
    "links": { "permalink": "https://example.com/t/1", "report": "https://example.com/r/1" },
    "post_body": "Listen: [MEDIA=youtube]abc_D-9[/MEDIA]")";

TEST_F (OnlinePresetTable, TheToolsFollowTheSelectionAndOfferOnlyWhatThePostGrants)
{
    setThreads ({ { 1, "Glass", "glass.kvvrd", 3, 4, grantedPost }, { 4, "Plain", "kvvrd", 1, 0 } }, 1);
    auto* browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    ASSERT_TRUE (waitForList (browser->getTable(), 2));
    auto& tools = browser->getTools();

    const auto enabled = [&]
    {
        std::vector<Tool> on;

        for (const auto tool :
             { Tool::like, Tool::comments, Tool::video, Tool::report, Tool::share, Tool::logOut, Tool::unlike })
            if (tools.getButton (tool).isEnabled())
                on.push_back (tool);

        return on;
    };

    // As the program runs, nobody is logged in: only leaving is offered, whatever is selected.
    browser->getTable().getTable().selectRow (0);
    test::deliverPostedMessages();
    ASSERT_NE (tools.getThread(), nullptr);
    EXPECT_THAT (enabled(), ElementsAre (Tool::logOut));
    EXPECT_TRUE (tools.getButton (Tool::like).isVisible());
    EXPECT_FALSE (tools.getButton (Tool::unlike).isVisible());

    manager.markLoggedIn();
    tools.updateFromPost();
    EXPECT_THAT (enabled(), ElementsAre (Tool::like, Tool::comments, Tool::video, Tool::report, Tool::share,
                                         Tool::logOut, Tool::unlike));
    test::takeSnapshot (*view, "online-browser-tools");

    // A post that grants nothing and has no page or video.
    browser->getTable().getTable().selectRow (1);
    test::deliverPostedMessages();
    EXPECT_EQ (tools.getThread()->title, "Plain");
    EXPECT_THAT (enabled(), ElementsAre (Tool::logOut));

    browser->getTable().getTable().deselectAllRows();
    test::deliverPostedMessages();
    EXPECT_EQ (tools.getThread(), nullptr);
    EXPECT_THAT (enabled(), ElementsAre (Tool::logOut));

    // The grid is three rows of two inside the column, the unlike button in the like button's place.
    EXPECT_EQ (tools.getButton (Tool::unlike).getBounds(), tools.getButton (Tool::like).getBounds());
    EXPECT_EQ (tools.getButton (Tool::like).getY(), tools.getButton (Tool::comments).getY());
    EXPECT_LT (tools.getButton (Tool::like).getX(), tools.getButton (Tool::comments).getX());
    EXPECT_LT (tools.getButton (Tool::comments).getBottom(), tools.getButton (Tool::video).getY());
    EXPECT_TRUE (tools.getLocalBounds().contains (tools.getButton (Tool::logOut).getBounds()));
    EXPECT_GT (tools.getButton (Tool::logOut).getWidth(), 0);
    view->setEditorMode (0, false);
    window.removeAllChildren();
}

TEST_F (OnlinePresetTable, LikeAndUnlikeChangeTheCountOnlyWhenTheForumTakesThem)
{
    std::atomic<bool> refuse { false };
    const auto answer = [&] (const Fields&)
    {
        return FakeForum::Reply { 200,
                                  refuse ? R"({ "status": "error", "message": "Closed" })" : R"({ "status": "ok" })" };
    };
    forum.on ("like", answer);
    forum.on ("dislike", answer);
    setThreads ({ { 1, "Glass", "glass.kvvrd", 3, 4, grantedPost } }, 1);

    auto* browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    ASSERT_TRUE (waitForList (browser->getTable(), 1));
    manager.markLoggedIn();
    browser->getTable().getTable().selectRow (0);
    test::deliverPostedMessages();

    auto& tools = browser->getTools();
    const auto post = tools.getThread()->getFirstPost();
    int changes = 0;
    struct Counter : juce::ChangeListener
    {
        explicit Counter (int& n) : count (n) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int& count;
    } counter (changes);
    tools.addChangeListener (&counter);

    const auto click = [&] (Tool tool)
    {
        tools.getButton (tool).triggerClick();
        test::deliverPostedMessages();
        test::deliverPostedMessages();
    };

    refuse = true;
    click (Tool::like);
    EXPECT_EQ (post->likeCount, 4);
    EXPECT_FALSE (post->isLiked);
    EXPECT_THAT (engine.services->takeMessageTexts(), ElementsAre ("Closed"));
    EXPECT_EQ (changes, 0);

    refuse = false;
    click (Tool::like);
    EXPECT_EQ (post->likeCount, 5);
    EXPECT_TRUE (post->isLiked);
    EXPECT_FALSE (tools.getButton (Tool::like).isVisible());
    EXPECT_TRUE (tools.getButton (Tool::unlike).isVisible());
    EXPECT_EQ (changes, 1);
    EXPECT_EQ (ThreadsTableViewer::getCellText (*tools.getThread(), ThreadsTableViewer::likesColumn), "5");

    refuse = true;
    click (Tool::unlike);
    EXPECT_EQ (post->likeCount, 5);
    EXPECT_TRUE (post->isLiked);
    EXPECT_TRUE (tools.getButton (Tool::unlike).isVisible());
    EXPECT_THAT (engine.services->takeMessageTexts(), ElementsAre ("Closed"));
    EXPECT_EQ (changes, 1);

    refuse = false;
    click (Tool::unlike);
    EXPECT_EQ (post->likeCount, 4);
    EXPECT_FALSE (post->isLiked);
    EXPECT_TRUE (tools.getButton (Tool::like).isVisible());
    EXPECT_EQ (changes, 2);
    EXPECT_EQ (forum.requests ("like").size(), 2u);
    EXPECT_EQ (forum.requests ("dislike").size(), 2u);
    EXPECT_EQ (FakeForum::field (forum.requests ("dislike").at (0), "post_id"), "10");

    tools.removeChangeListener (&counter);
    view->setEditorMode (0, false);
    window.removeAllChildren();
}

TEST_F (OnlinePresetTable, ReportShareLinksAndLogOutGoWhereTheyShould)
{
    test::OpenedAddresses launched;
    auto& opened = launched.addresses;

    setThreads ({ { 1, "Glass", "glass.kvvrd", 3, 4, grantedPost } }, 1);
    auto* browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    ASSERT_TRUE (waitForList (browser->getTable(), 1));
    auto& tools = browser->getTools();
    engine.services->takeCommands();

    // Leaving is offered to everyone, logged in or not.
    tools.getButton (Tool::logOut).triggerClick();
    EXPECT_THAT (engine.services->takeCommands(), ElementsAre (commands::editor));

    manager.markLoggedIn();
    browser->getTable().getTable().selectRow (0);
    test::deliverPostedMessages();

    const auto click = [&] (Tool tool)
    {
        tools.getButton (tool).triggerClick();
        test::deliverPostedMessages();
    };

    click (Tool::comments);
    click (Tool::video);
    ASSERT_EQ (opened.size(), 2u);
    EXPECT_EQ (opened[0], "https://example.com/t/1");
    EXPECT_TRUE (opened[1].endsWith ("abc_D-9")) << opened[1];

    click (Tool::report);
    ASSERT_NE (findOnScreen<cmn::ReportPostForm>(), nullptr);
    cmn::ModalDialog::deleteAll();
    test::deliverPostedMessages();

    click (Tool::share);
    auto* share = findOnScreen<cmn::SocialShareForm>();
    ASSERT_NE (share, nullptr);
    share->getNetworkButtons()[3]->triggerClick(); // Facebook
    test::deliverPostedMessages();
    EXPECT_EQ (opened.back(), "https://www.facebook.com/sharer.php?u=https%3A%2F%2Fexample.com%2Ft%2F1");
    cmn::ModalDialog::deleteAll();

    // Logging out signs out first.
    click (Tool::logOut);
    EXPECT_FALSE (manager.isLoggedIn());
    EXPECT_THAT (engine.services->takeCommands(), ElementsAre (commands::editor));

    view->setEditorMode (0, false);
    window.removeAllChildren();
}

TEST_F (OnlinePresetTable, APresetFromANewerVersionAsksOnceAboutUpdating)
{
    auto newer = files[1];
    const auto code = (juce::uint32) (getAppVersionCode() + 1) << 8;

    for (int i = 0; i < 4; ++i)
        newer[(size_t) (4 + i)] = (char) ((code >> (8 * i)) & 0xff);

    files[7] = files[8] = newer;
    setThreads ({ { 7, "Future", "future.kvvrd", 1, 0 }, { 8, "Later", "later.kvvrd", 1, 0 } }, 1);
    auto* browser = openBrowser();
    ASSERT_NE (browser, nullptr);
    ASSERT_TRUE (waitForList (browser->getTable(), 2));
    engine.services->takeCommands();

    browser->getTable().getTable().selectRow (0);
    auto asked = engine.services->takeMessages();
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].text, "The preset 'Glass' was created by newer version of "
                                  + cmn::AppServices::getApplicationName() + ". Do you want to check for updates now?");

    // Newer presets are still heard; the question is not asked again in this run.
    EXPECT_TRUE (test::waitUntil ([&] { return engine->getEditPreset()->getName() == "Glass"; }));
    browser->getTable().getTable().selectRow (1);
    EXPECT_TRUE (engine.services->takeMessages().empty());

    // "OK" leaves the browser, then asks for the update check.
    asked[0].callback (1);
    EXPECT_THAT (engine.services->takeCommands(), ElementsAre (commands::editor, commands::checkForUpdates));
    asked[0].callback (0);
    EXPECT_TRUE (engine.services->takeCommands().empty());

    view->setEditorMode (0, false);
    window.removeAllChildren();
}

TEST_F (OnlinePresetTable, LeavingSignsOutUnlessTheLogInIsRemembered)
{
    for (const auto remember : { true, false })
    {
        manager.rememberMe = remember;
        manager.markLoggedIn();
        ASSERT_NE (openBrowser(), nullptr);
        view->setEditorMode (0, false);
        EXPECT_EQ (manager.isLoggedIn(), remember) << remember;
        window.removeAllChildren();
    }
}

TEST (OnlineTools, TheAvatarIsShownWithinItsBounds)
{
    const struct
    {
        int width, height, shownWidth, shownHeight;
    } cases[] { { 300, 50, 256, 96 }, { 40, 40, 96, 96 }, { 120, 400, 120, 256 }, { 0, 0, 96, 96 } };

    for (const auto& c : cases)
    {
        const auto avatar = c.width > 0 ? juce::Image (juce::Image::RGB, c.width, c.height, true) : juce::Image();
        const auto shown = VyrOnlineTools::makeAvatarImage (avatar);
        EXPECT_EQ (shown.getWidth(), c.shownWidth) << c.width << " x " << c.height;
        EXPECT_EQ (shown.getHeight(), c.shownHeight) << c.width << " x " << c.height;
    }
}

} // namespace
