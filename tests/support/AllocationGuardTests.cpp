#include "support/AllocationGuard.h"
#include "support/FileAccessGuard.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <thread>

// Every claim that something does not allocate rests on the guard being able to see it.
TEST (AllocationGuardThreads, SeesMallocAndNewOfTheCallingThreadOnly)
{
    juce::MemoryBlock block;
    juce::String text;

    EXPECT_EQ (test::countAllocations ([&] { block.setSize (100); }), 1);
    EXPECT_EQ (test::countAllocations ([&] { block.reset(); }), 1);
    EXPECT_EQ (test::countAllocations ([&] { text.preallocateBytes (100); }), 1);

    std::atomic<bool> mayStart = false, hasFinished = false;
    const std::jthread other (
        [&]
        {
            mayStart.wait (false);
            block.setSize (100);
            hasFinished = true;
        });

    const test::AllocationGuard guard;
    mayStart = true;
    mayStart.notify_one();

    while (! hasFinished)
        std::this_thread::yield();

    EXPECT_EQ (guard.getCount(), 0);
}

// Likewise every claim that something leaves the disk alone.
TEST (FileAccessGuardThreads, SeesReadsAndWritesOfTheCallingThreadOnly)
{
    const auto file = test::getHome().getChildFile ("bytes");

    EXPECT_EQ (test::countFileAccesses ([] {}), 0);
    EXPECT_GT (test::countFileAccesses ([&] { file.replaceWithText ("some bytes"); }), 0);
    EXPECT_GT (test::countFileAccesses ([&] { EXPECT_EQ (file.loadFileAsString(), "some bytes"); }), 0);

    // The thread is started before the guard, since starting one may read on the calling thread (the sanitisers do).
    std::atomic<bool> mayStart = false, hasFinished = false;
    const std::jthread other (
        [&]
        {
            mayStart.wait (false);
            file.loadFileAsString();
            hasFinished = true;
        });

    const test::FileAccessGuard guard;
    mayStart = true;
    mayStart.notify_one();

    while (! hasFinished)
        std::this_thread::yield();

    EXPECT_EQ (guard.getCount(), 0);
}
