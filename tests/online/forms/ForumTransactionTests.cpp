#include "app/OnlineUtils.h"
#include "online/ForumManager.h"
#include "online/ForumSite.h"
#include "online/ForumWebTransaction.h"
#include "support/Screen.h"
#include "support/TestServices.h"

#include <gmock/gmock.h>

namespace
{
using cmn::ForumManager;
using test::FakeForum;
using Fields = FakeForum::Fields;

FakeForum::Reply json (const juce::String& body)
{
    return { 200, body.toStdString() };
}

/** What was modal while the forum was answering, looked at on the message thread. */
struct ModalSeen
{
    std::atomic<bool> looked { false };
    juce::String title;

    /** Worker side: asks the message thread and waits for its answer, while the caller's loop dispatches. */
    void look (std::function<void()> then = {})
    {
        juce::MessageManager::callAsync (
            [this, then]
            {
                if (auto* window = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()))
                    title = window->getName();

                if (then)
                    then();

                looked = true;
            });

        while (! looked)
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
};

class ForumTransactions : public testing::Test
{
protected:
    ForumTransactions()
    {
        test::useForumSite (services, forum);
        manager->addListener (&recorder);
    }

    ~ForumTransactions() override
    {
        if (manager != nullptr)
            manager->removeListener (&recorder);
    }

    struct Recorder : ForumManager::Listener
    {
        void forumLoginChanged (ForumManager*) override
        {
            ++calls;
            offMessageThread = offMessageThread || ! juce::MessageManager::existsAndIsCurrentThread();
        }

        std::atomic<int> calls { 0 };
        std::atomic<bool> offMessageThread { false };
    } recorder;

    test::ScopedLook look;
    test::TestServices services;
    // The forum's handlers use these until the forum has stopped.
    ModalSeen seen;
    std::atomic<bool> released { false };
    FakeForum forum;
    std::unique_ptr<ForumManager> manager = std::make_unique<ForumManager>();
};

TEST_F (ForumTransactions, AQuickBodyStillShowsItsWindowAndReturnsItsOwnText)
{
    forum.on ("like",
              [&] (const Fields&)
              {
                  seen.look();
                  return json (R"({ "status": "ok" })");
              });
    forum.on ("dislike", [] (const Fields&) { return json (R"({ "status": "error", "message": "Not liked" })"); });

    EXPECT_TRUE (manager->likePost (40).wasOk());
    EXPECT_EQ (seen.title, "Updating data...");
    EXPECT_TRUE (manager->isLoggedIn());
    EXPECT_EQ (recorder.calls, 1);
    EXPECT_FALSE (recorder.offMessageThread); // the listeners are the interface's
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);

    // A second success leaves the flag as it was, unheard; a refusal arrives as the forum's text.
    EXPECT_TRUE (manager->likePost (40).wasOk());
    EXPECT_EQ (recorder.calls, 1);
    EXPECT_EQ (manager->dislikePost (40).getErrorMessage(), "Not liked");

    // Each operation has had a window of its own, and none is left.
    EXPECT_EQ (forum.requests ("like").size(), 2u);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F (ForumTransactions, AWindowThatStopsBeingModalEndsTheRequestAsCancelled)
{
    forum.on ("like",
              [&] (const Fields&)
              {
                  seen.look (
                      []
                      {
                          if (auto* window = juce::Component::getCurrentlyModalComponent())
                              window->exitModalState (0);
                      });

                  // The answer comes once the window has gone: the client has stopped waiting for it.
                  while (! released)
                      std::this_thread::sleep_for (std::chrono::milliseconds (2));

                  return json (R"({ "status": "ok" })");
              });

    const auto result = manager->likePost (40);
    released = true;

    EXPECT_EQ (result.getErrorMessage(), ForumManager::getCancelledText());
    EXPECT_FALSE (manager->isLoggedIn());
    EXPECT_EQ (recorder.calls, 0);
}

TEST_F (ForumTransactions, AManagerThatGoesDuringTheWaitEndsItWithoutBeingTouched)
{
    forum.on ("report",
              [&] (const Fields&)
              {
                  seen.look (
                      [this]
                      {
                          manager->removeListener (&recorder);
                          manager.reset();
                      });

                  while (! released)
                      std::this_thread::sleep_for (std::chrono::milliseconds (2));

                  return json (R"({ "status": "ok" })");
              });

    struct Reporter : ForumManager
    {
        using ForumManager::reportPost;
    };

    manager = std::make_unique<Reporter>();
    manager->addListener (&recorder);
    const auto result = static_cast<Reporter&> (*manager).reportPost (40, "Spam");
    released = true;

    EXPECT_EQ (manager, nullptr);
    EXPECT_EQ (result.getErrorMessage(), ForumManager::getCancelledText());
    EXPECT_EQ (recorder.calls, 0);
}

/** A body that will not stop when asked, as a request that does not answer to the cancellation would. */
struct StubbornBody : ForumManager::WebTransaction
{
    using WebTransaction::WebTransaction;
    ~StubbornBody() override { waitForThreadToExit (-1); }

    juce::String perform() override
    {
        started = true;

        // Longer than the window's wait once was, after which the thread was killed.
        for (int i = 0; i < 1100; ++i)
            juce::Thread::sleep (10);

        finished = true;
        return "finished";
    }

    std::atomic<bool> started { false }, finished { false };
};

TEST_F (ForumTransactions, AWorkerThatIsSlowToStopIsWaitedForAndNeverKilled)
{
    StubbornBody body (manager.get(), "Request data...");
    juce::MessageManager::callAsync (
        [&body]
        {
            while (! body.started)
                juce::Thread::sleep (1);

            if (auto* window = juce::Component::getCurrentlyModalComponent())
                window->exitModalState (0);
        });

    EXPECT_EQ (body.runAndWait ("cancelled"), "cancelled");
    EXPECT_TRUE (body.finished);
}

} // namespace
