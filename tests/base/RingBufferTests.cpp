#include "base/RingBuffer.h"

#include <gmock/gmock.h>

#include <numeric>
#include <thread>

using testing::ElementsAre;

TEST (RingBuffer, DropsWhatDoesNotFitAndKeepsTheOrderAcrossTheWrap)
{
    cmn::RingBuffer ring (4);
    const float input[] { 1, 2, 3, 4, 5, 6, 7 };
    std::vector<float> output (6, -1.0f);

    EXPECT_EQ (ring.read (output.data(), 6), 0);
    EXPECT_EQ (ring.write (input, 3), 3);
    EXPECT_EQ (ring.skip (2), 2);
    EXPECT_EQ (ring.write (input + 3, 4), 3);
    EXPECT_EQ (ring.getNumWritable(), 0);

    const auto larger = ring.copyWithCapacity (10);
    EXPECT_EQ (larger->getNumWritable(), 6);
    EXPECT_EQ (larger->read (output.data(), 6), 4);
    EXPECT_THAT (output, ElementsAre (3, 4, 5, 6, -1, -1));

    EXPECT_EQ (ring.peek (output.data(), 6), 4);
    EXPECT_THAT (output, ElementsAre (3, 4, 5, 6, 0, 0));
    EXPECT_EQ (ring.getNumReadable(), 4);

    ring.reset();
    EXPECT_EQ (ring.getNumReadable(), 0);
}

TEST (RingBufferThreads, DeliversEverySampleOnceAndInOrder)
{
    constexpr int total = 50'000;
    std::vector<float> sent (total), received (total);
    std::iota (sent.begin(), sent.end(), 0.0f);

    const auto inRandomBlocks = [] (int seed, auto&& move)
    {
        juce::Random random (seed);

        for (int done = 0; done < total; std::this_thread::yield())
            done += move (done, std::min (random.nextInt (200), total - done));
    };

    cmn::RingBuffer ring (301);
    const std::jthread producer ([&]
                                 { inRandomBlocks (1, [&] (int at, int n) { return ring.write (&sent[at], n); }); });
    inRandomBlocks (2, [&] (int at, int n) { return ring.read (&received[at], n); });

    EXPECT_EQ (received, sent);
}
