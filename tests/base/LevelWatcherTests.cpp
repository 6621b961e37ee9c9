#include "base/LevelWatcher.h"
#include "base/PeakFollower.h"
#include "support/AllocationGuard.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct Meter : cmn::LevelWatcher::Meter
{
    void watcherDeleted() override { isOrphaned = true; }
    bool isOrphaned = false;
};

bool reaches (const cmn::LevelWatcher& watcher, int channel, double level, bool clip)
{
    return test::waitUntil (
        [&]
        {
            auto isClipping = false;
            return std::abs (watcher.getLevel (channel, isClipping) - level) < 1e-3 && isClipping == clip;
        });
}
} // namespace

TEST (PeakFollower, ReleasesExponentiallyAndHoldsAClipForTwoSeconds)
{
    using namespace std::chrono_literals;

    cmn::PeakFollower follower;
    const cmn::PeakFollower::Clock::time_point start (1h);
    const std::vector<float> silence (27088); // 20 dB

    follower.process (std::array { 1.0f }, start);
    EXPECT_FALSE (follower.isClipping());

    follower.process (std::array { -1.5f }, start);
    follower.process (silence, start + 2000ms);
    EXPECT_NEAR (follower.getLevel(), 0.11, 1e-4);
    EXPECT_TRUE (follower.isClipping());

    for (int i = 0; i < 3; ++i)
        follower.process (silence, start + 2001ms);

    EXPECT_EQ (follower.getLevel(), 0.0);
    EXPECT_FALSE (follower.isClipping());
}

TEST (LevelWatcherThreads, FollowsEachChannelWhileAMeterIsAttached)
{
    Meter meter;
    std::optional<cmn::LevelWatcher> watcher (std::in_place, "Input", 2);

    juce::AudioBuffer<float> block (3, 512);
    juce::FloatVectorOperations::fill (block.getWritePointer (0), 0.5f, 512);
    juce::FloatVectorOperations::fill (block.getWritePointer (1), -2.0f, 512);

    watcher->addMeter (&meter);
    watcher->pushSamples (block);
    watcher->pushSamples (block);
    EXPECT_TRUE (reaches (*watcher, 0, 0.5, false));
    EXPECT_TRUE (reaches (*watcher, 1, 1.1, true));
    EXPECT_TRUE (reaches (*watcher, 2, 0.0, false));
    EXPECT_NEAR (watcher->getAverageLevel(), (0.5 + 1.1 + 0.1) / 2, 1e-3);

    watcher->resetChannel (1);
    EXPECT_TRUE (reaches (*watcher, 1, 0.0, false));
    EXPECT_TRUE (reaches (*watcher, 0, 0.5, false));

    watcher->removeMeter (&meter);
    EXPECT_EQ (watcher->getAverageLevel(), 0.0);
    watcher->addMeter (&meter);
    EXPECT_EQ (watcher->getAverageLevel(), 0.0);

    watcher->pushSamples (block);
    watcher->pushSamples (block);
    EXPECT_TRUE (reaches (*watcher, 1, 1.1, true));
    watcher->resetLevels();
    EXPECT_TRUE (reaches (*watcher, 1, 0.0, false));

    watcher.reset();
    EXPECT_TRUE (meter.isOrphaned);
}

TEST (LevelWatcherThreads, MetersComeAndGoUnderAudioThatNeverAllocates)
{
    cmn::LevelWatcher watcher ("Output", 1);
    const std::vector<float> block (700, 0.25f);

    const auto play = [&] (std::stop_token stop)
    {
        const test::AllocationGuard guard;

        for (int count = 1; ! stop.stop_requested(); ++count, std::this_thread::yield())
        {
            watcher.pushChannel (block.data(), (int) block.size(), 0);

            if (count % 1000 == 0)
                watcher.resetLevels();
        }

        EXPECT_EQ (guard.getCount(), 0);
    };

    const std::jthread audio (play);

    for (int i = 0; i < 50; ++i)
    {
        Meter meter;
        watcher.addMeter (&meter);
        EXPECT_TRUE (reaches (watcher, 0, 0.25, false));
        watcher.removeMeter (&meter);
    }
}
