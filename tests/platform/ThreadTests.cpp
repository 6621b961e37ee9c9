#include "platform/QuitSignals.h"
#include "platform/RealtimeThread.h"
#include "platform/SingleInstance.h"
#include "support/Hardship.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

#include <mutex>

TEST (RealtimeThread, RunsForAUserWithoutRealtimeRights)
{
    struct Worker : juce::Thread
    {
        Worker() : Thread ("Worker") {}
        void run() override { ran = true; }

        std::atomic<bool> ran { false };
    } worker;

    const test::OrdinaryUser user;
    EXPECT_TRUE (platform::startRealtimeThread (worker, 8));
    worker.waitForThreadToExit (-1);
    EXPECT_TRUE (worker.ran);
}

TEST (SingleInstanceThreads, LaterStartsReachTheFirstUntilItEnds)
{
    const auto key = test::getHome().getFullPathName();
    const auto handsOver = [] (const juce::String& to, const juce::String& message)
    { return platform::SingleInstance (to, message, [] (const auto&) { return true; }).hasHandedOver(); };

    const auto path = juce::String::fromUTF8 ("\"/Müsik/Song in F#.wav\"");
    std::vector<juce::String> received;

    {
        const platform::SingleInstance first (key, "own",
                                              [&] (const auto& message)
                                              {
                                                  received.push_back (message);
                                                  return true;
                                              });

        EXPECT_FALSE (first.hasHandedOver());
        EXPECT_TRUE (handsOver (key, path));
        EXPECT_TRUE (handsOver (key, ""));
        EXPECT_FALSE (handsOver (key + "/other", "elsewhere"));
    }

    EXPECT_FALSE (handsOver (key, "too late"));
    EXPECT_THAT (received, testing::ElementsAre (path, ""));
}

TEST (SingleInstanceThreads, AStartThatFindsTheFirstEndingTakesItsPlace)
{
    const auto key = test::getHome().getFullPathName();
    juce::WaitableEvent refused;

    const auto refuse = [&] (const auto&)
    {
        refused.signal();
        return false;
    };

    std::optional<platform::SingleInstance> first (std::in_place, key, "", refuse);
    const std::jthread ending (
        [&]
        {
            refused.wait();
            first.reset();
        });

    const platform::SingleInstance second (key, "", [] (const auto&) { return true; });
    EXPECT_FALSE (second.hasHandedOver());
    EXPECT_TRUE (platform::SingleInstance (key, "", refuse).hasHandedOver());
}

TEST (QuitSignals, TheFirstRequestToEndReachesTheReceiverAndLeavesAFurtherOneToTheDefaultAction)
{
    static std::atomic<int> formerCalls { 0 };
    struct sigaction former
    {
    };
    former.sa_handler = [] (int) { ++formerCalls; };
    ::sigemptyset (&former.sa_mask);

    for (const auto signalNumber : platform::QuitSignals::handledSignals)
        ::sigaction (signalNumber, &former, nullptr);

    const auto handlerOf = [] (int signalNumber)
    {
        struct sigaction now
        {
        };
        ::sigaction (signalNumber, nullptr, &now);
        return now.sa_handler;
    };

    for (const auto first : platform::QuitSignals::handledSignals)
    {
        SCOPED_TRACE (first);
        std::mutex lock;
        std::vector<int> received;
        {
            const platform::QuitSignals signals (
                [&] (int signalNumber)
                {
                    const std::scoped_lock guard (lock);
                    received.push_back (signalNumber);
                });

            ::kill (::getpid(), first); // to the process, as the system sends it, not to this thread

            EXPECT_TRUE (test::waitUntil (
                [&]
                {
                    const std::scoped_lock guard (lock);
                    return ! received.empty();
                }));

            // A second signal of any of the three would now end this process.
            for (const auto signalNumber : platform::QuitSignals::handledSignals)
                EXPECT_EQ (handlerOf (signalNumber), SIG_DFL) << signalNumber;
        }

        EXPECT_THAT (received, testing::ElementsAre (first));

        for (const auto signalNumber : platform::QuitSignals::handledSignals)
            EXPECT_EQ (handlerOf (signalNumber), former.sa_handler) << signalNumber;
    }

    EXPECT_EQ (formerCalls, 0);
    ::kill (::getpid(), SIGHUP);
    EXPECT_TRUE (test::waitUntil ([] { return formerCalls == 1; }));

    for (const auto signalNumber : platform::QuitSignals::handledSignals)
        std::signal (signalNumber, SIG_DFL);
}
