#include "online/ForumSite.h"
#include "online/browser/VyrOnlinePresetTable.h"
#include "support/HeadlessEngine.h"
#include "support/Presets.h"

#include <gtest/gtest.h>

namespace
{

using namespace vyr;
using test::FakeForum;

constexpr int threadCount = 16, stalledId = threadCount + 1, heldBackId = 4;

/** The attachment cache is the user's own: tests that run side by side keep to their own ids. */
const int attachmentBase = 2000000 + juce::Random().nextInt (1 << 20) * 100;

/** A table checking a list of presets on its worker while the message thread reads its rows. The list is handed over
    as the browser's request would, so that no progress window is needed. */
class OnlinePresetTableThreads : public testing::Test
{
protected:
    OnlinePresetTableThreads()
    {
        test::useForumSite (*engine.services, forum);
        clearCache();
        auto preset = test::makeRichPreset();
        preset->setName ("Glass");
        file = test::presetFileBytes (preset);

        forum.on ("attachment_data",
                  [this] (const FakeForum::Fields& fields)
                  {
                      const auto id = FakeForum::field (fields, "id").getIntValue() - attachmentBase;

                      if (id == stalledId)
                      {
                          stalled = true;

                          while (! released)
                              std::this_thread::sleep_for (std::chrono::milliseconds (2));

                          return FakeForum::Reply { 200, "not a preset", "application/octet-stream" };
                      }

                      while (id == heldBackId && holdingBack)
                          std::this_thread::sleep_for (std::chrono::milliseconds (2));

                      // Slow enough that the rows arrive while the test reads them.
                      std::this_thread::sleep_for (std::chrono::milliseconds (3));
                      return FakeForum::Reply { 200, file, "application/octet-stream" };
                  });
    }

    ~OnlinePresetTableThreads() override
    {
        released = true;
        holdingBack = false;
        clearCache();
    }

    static void clearCache()
    {
        for (int id = 1; id <= stalledId; ++id)
            cmn::AppServices::getTempFolder (juce::String (attachmentBase + id), "web_tmp").deleteFile();
    }

    /** Threads 1 to the count, or the one whose download stalls. */
    static std::shared_ptr<cmn::ForumNode> makeList (bool stalling = false)
    {
        auto node =
            std::make_shared<cmn::ForumNode> (cmn::ThreadsTableViewer::forumId, threadCount, 1, 7, juce::String());

        for (int id = stalling ? stalledId : 1; id <= (stalling ? stalledId : threadCount); ++id)
        {
            const auto json = juce::JSON::parse (
                R"({ "thread_id": )" + juce::String (id) + R"(, "thread_title": "T)" + juce::String (id)
                + R"(", "thread_post_count": 1, "first_post": { "post_id": )" + juce::String (id * 10)
                + R"(, "attachments": [ { "attachment_id": )" + juce::String (attachmentBase + id)
                + R"(, "filename": "p.kvvrd", "links": { "data": "https://x/d" } } ] } })");
            node->threads.push_back (std::make_shared<cmn::ForumThread> (json.getDynamicObject()));
        }

        node->pages = node->page = 1;
        return node;
    }

    /** Built without a manager, so that it asks for no page of its own: its first list is an empty one, which ends
        with "Retry" shown. That end is awaited, so that it cannot arrive in the middle of a test. */
    std::unique_ptr<VyrOnlinePresetTable> makeTable()
    {
        auto table =
            std::make_unique<VyrOnlinePresetTable> (*engine.processor, juce::WeakReference<cmn::ForumManager>(),
                                                    juce::String(), std::vector<int> { 2, 14, 16 });
        table->setBounds (0, 0, 900, 400);
        EXPECT_TRUE (test::waitUntil ([&] { return table->getRetryButton().isVisible(); }));
        return table;
    }

    /** Shows a list that validates whole and waits for its end, which hides "Retry". */
    void showWholeList (VyrOnlinePresetTable& table, const cmn::ForumManager& manager)
    {
        table.setThreadList (makeList(), manager.getAttachmentSource());
        EXPECT_TRUE (test::waitUntil ([&] { return ! table.getRetryButton().isVisible(); }));
        EXPECT_EQ (table.getNumRows(), threadCount);
    }

    test::HeadlessEngine engine;
    FakeForum forum;
    std::string file;
    std::atomic<bool> stalled { false }, released { false };

    /** While set, the download of one thread in the middle of the list waits, and so do the rows after it. */
    std::atomic<bool> holdingBack { false };
};

TEST_F (OnlinePresetTableThreads, RowsAreSelectedAndTheirPresetsTakenWhileTheWorkerAddsMore)
{
    const cmn::ForumManager manager;
    const auto table = makeTable();
    table->setThreadList (makeList(), manager.getAttachmentSource());

    // What the browser does on each change of the selection, as fast as the rows come.
    int taken = 0;
    const auto done = test::waitUntil (
        [&]
        {
            bool newer = false;

            for (int row = 0; row < table->getNumRows(); ++row)
            {
                table->getTable().selectRow (row);
                taken += table->getPresetForRow (table->getSelectedRow(), newer) != nullptr ? 1 : 0;
            }

            return table->getNumRows() == threadCount;
        });

    ASSERT_TRUE (done);
    EXPECT_GT (taken, 0);
    bool newer = true;
    EXPECT_EQ (table->getPresetForRow (threadCount - 1, newer)->getName(), "Glass");
    EXPECT_FALSE (newer);
}

TEST_F (OnlinePresetTableThreads, TheListIsCheckedToTheEndWhenTheManagerGoesMeanwhile)
{
    auto manager = std::make_unique<cmn::ForumManager>();
    const auto table = makeTable();
    table->setThreadList (makeList(), manager->getAttachmentSource());

    ASSERT_TRUE (test::waitUntil ([&] { return table->getNumRows() > 0; }));
    manager.reset();

    ASSERT_TRUE (test::waitUntil ([&] { return table->getNumRows() == threadCount; }));
    bool newer = false;
    EXPECT_NE (table->getPresetForRow (threadCount - 1, newer), nullptr);
}

TEST_F (OnlinePresetTableThreads, AListThatIsReplacedAsItEndsDoesNotOfferRetryOverTheNewOne)
{
    const cmn::ForumManager manager;
    const auto table = makeTable();
    showWholeList (*table, manager);
    table->setThreadList (makeList (true), manager.getAttachmentSource());
    ASSERT_TRUE (test::waitUntil ([&] { return stalled.load(); }));

    // The old list ends with nothing to show while the message thread is busy, and is replaced before its end is
    // delivered.
    released = true;
    ASSERT_TRUE (test::waitHoldingMessages ([&] { return ! table->isCheckingThreads(); }));
    table->setThreadList (makeList(), manager.getAttachmentSource());
    test::deliverPostedMessages();
    EXPECT_FALSE (table->getRetryButton().isVisible());

    ASSERT_TRUE (test::waitUntil ([&] { return table->getNumRows() == threadCount; }));
    test::deliverPostedMessages();
    EXPECT_FALSE (table->getRetryButton().isVisible());
    EXPECT_FALSE (table->getConnectionErrorLabel().isVisible());
}

TEST_F (OnlinePresetTableThreads, RowsOfAListThatHasBeenReplacedAreDropped)
{
    const cmn::ForumManager manager;
    const auto table = makeTable();
    holdingBack = true;
    table->setThreadList (makeList(), manager.getAttachmentSource());
    ASSERT_TRUE (test::waitUntil ([&] { return table->getNumRows() > 0; }));
    ASSERT_LT (table->getNumRows(), threadCount); // the rest is still to come

    // The rest of the rows are posted while the message thread is busy, and the list of one thread is shown before
    // they are delivered: they would point past its end.
    holdingBack = false;
    ASSERT_TRUE (test::waitHoldingMessages ([&] { return ! table->isCheckingThreads(); }));
    ASSERT_LT (table->getNumRows(), threadCount) << "the rest is posted, not yet delivered";
    table->setThreadList (makeList (true), manager.getAttachmentSource());
    test::deliverPostedMessages();
    EXPECT_EQ (table->getNumRows(), 0);

    ASSERT_TRUE (test::waitUntil ([&] { return stalled.load(); }));
    test::deliverPostedMessages();
    EXPECT_EQ (table->getNumRows(), 0);
}

} // namespace
