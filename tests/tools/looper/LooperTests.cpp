#include "support/AllocationGuard.h"
#include "support/DeviceStub.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "tools/looper/LooperMix.h"
#include "tools/looper/VyrLooper.h"
#include "tools/transport/VyrTransport.h"

#include <gmock/gmock.h>

namespace
{
using vyr::VyrLooper;
using Stage = vyr::AudioTap::Stage;

constexpr double rate = 48000.0;
constexpr int block = 256;
constexpr int fadeFrames = 2400; // 50 ms at the test rate
constexpr float sixteenBitError = 2.0f / 32768.0f;

/** A take's input as a function of its own sample index: a different tone for each take. */
float toneOf (int take, juce::int64 index, double sampleRate = rate)
{
    const double frequencies[] { 220.0, 330.0, 495.0, 660.0 };
    return 0.25f
           * (float) std::sin (juce::MathConstants<double>::twoPi * frequencies[take % 4] * (double) index
                               / sampleRate);
}

/** The looper with its device, driven cycle by cycle as the mixer does: the transport's tap, then the looper. */
struct LooperRig : testing::Test
{
    test::TestServices services;
    juce::AudioDeviceManager devices;
    vyr::OutputMixer mixer;
    vyr::VyrTransport transport { devices, mixer };
    test::DeviceStub device { 2, 2, {}, rate, block };
    std::shared_ptr<VyrLooper> looper;

    /** What the loop should sound like at each position, and where the fades make it inexact. */
    std::vector<float> expected;
    std::vector<bool> inexact;

    LooperRig()
    {
        transport.setOutputOff (false, false);
        mixer.audioDeviceAboutToStart (&device);
        makeLooper();
    }

    ~LooperRig() override
    {
        dropLooper();
        mixer.audioDeviceStopped();
    }

    void makeLooper()
    {
        looper = std::make_shared<VyrLooper> (transport);
        transport.adoptPlayer (vyr::VyrTransport::Tool::looper, looper);
        test::deliverPostedMessages();
    }

    void dropLooper()
    {
        transport.adoptPlayer (vyr::VyrTransport::Tool::looper, nullptr);
        looper.reset();
    }

    /** One device cycle; returns the looper's output. */
    juce::AudioBuffer<float> cycle (const float* left, const float* right, int count = block)
    {
        juce::AudioBuffer<float> piece (2, count);
        piece.copyFrom (0, 0, left, count);
        piece.copyFrom (1, 0, right, count);
        looper->tap (piece, Stage::output, 0);

        juce::AudioBuffer<float> out (2, count);
        const float* inputs[] { left, right };
        looper->audioDeviceIOCallbackWithContext (inputs, 2, out.getArrayOfWritePointers(), 2, count, {});

        if ((++cycles % 8) == 0)
        {
            juce::Thread::sleep (1); // the read-ahead keeps up with a device that plays in real time
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        return out;
    }

    juce::AudioBuffer<float> silentCycle()
    {
        const std::vector<float> silence (block, 0.0f);
        return cycle (silence.data(), silence.data());
    }

    /** Plays a take of the given tone for so many frames, and keeps what the loop should then hold. */
    void feedTake (int take, juce::int64 frames)
    {
        const auto length = looper->getLoopLength();
        std::vector<float> input (block);

        for (juce::int64 done = 0; done < frames; done += block)
        {
            const auto start = length > 0 ? looper->getPlayPosition() : done;

            for (int i = 0; i < block; ++i)
                input[(size_t) i] = toneOf (take, done + i);

            cycle (input.data(), input.data());

            if (length > 0)
                place (take, done, start, length, frames);
            else
                placeFirst (done, frames);
        }
    }

    void placeFirst (juce::int64 done, juce::int64 frames)
    {
        if (expected.size() < (size_t) (done + block))
            expected.resize ((size_t) (done + block), 0.0f), inexact.resize ((size_t) (done + block), false);

        for (int i = 0; i < block; ++i)
        {
            expected[(size_t) (done + i)] = toneOf (0, done + i);
            inexact[(size_t) (done + i)] = done + i < fadeFrames || done + i >= frames - fadeFrames - block;
        }
    }

    void place (int take, juce::int64 done, juce::int64 start, juce::int64 length, juce::int64 frames)
    {
        for (int i = 0; i < block; ++i)
        {
            const auto at = (size_t) ((start + i) % length);
            takeSamples[(size_t) take][at] = toneOf (take, done + i);
            const auto index = done + i;
            if (index < fadeFrames || index >= frames - fadeFrames - block || index + length < frames)
                inexact[at] = true;
        }
    }

    void recordFirstTake (double seconds)
    {
        looper->start();
        ASSERT_EQ (looper->getState(), VyrLooper::Recording);
        feedTake (0, (juce::int64) (seconds * rate));
        looper->start();
        ASSERT_EQ (looper->getState(), VyrLooper::Playing);
        expected.resize ((size_t) looper->getLoopLength(), 0.0f);
        inexact.resize (expected.size(), false);
    }

    void overdub (int take, double fromSeconds, double seconds)
    {
        while (looper->getPlayPosition() < (juce::int64) (fromSeconds * rate))
            silentCycle();

        takeSamples[(size_t) take].assign (expected.size(), 0.0f);
        looper->start();
        ASSERT_EQ (looper->getState(), VyrLooper::Overdubbing);
        feedTake (take, (juce::int64) (seconds * rate));
        looper->start();

        for (size_t i = 0; i < expected.size(); ++i)
            expected[i] += takeSamples[(size_t) take][i];
    }

    void waitForFiles()
    {
        ASSERT_TRUE (test::waitUntil (
            [&]
            {
                const auto layers = looper->getLayers();
                return std::all_of (layers.begin(), layers.end(),
                                    [] (auto& layer) { return layer->getFile().existsAsFile(); });
            }));
    }

    /** So many whole passes, each sample filed under the loop position it was played at. */
    std::vector<std::vector<float>> playPasses (int passes, int channel = 0)
    {
        const auto length = (size_t) looper->getLoopLength();
        std::vector<std::vector<float>> heard ((size_t) passes, std::vector<float> (length, 0.0f));

        while (looper->getPlayPosition() + block < (juce::int64) length)
            silentCycle(); // to the end of the running pass

        size_t pass = 0, position = (size_t) looper->getPlayPosition(), total = 0;
        const auto skip = length - position;

        while (total < skip + (size_t) passes * length + block)
        {
            const auto out = silentCycle();

            for (int i = 0; i < block; ++i, ++total, position = (position + 1) % length)
            {
                if (total < skip)
                    continue;

                pass = (total - skip) / length;
                if (pass < (size_t) passes)
                    heard[pass][position] = out.getSample (channel, i);
            }
        }

        return heard;
    }

    /** The largest difference from the expected loop where no fade is at work. */
    float deviation (const std::vector<float>& heard, const std::vector<float>& reference) const
    {
        float worst = 0.0f;
        for (size_t i = 0; i < heard.size(); ++i)
            if (! inexact[i])
                worst = std::max (worst, std::abs (heard[i] - reference[i]));
        return worst;
    }

    std::array<std::vector<float>, 4> takeSamples;
    int cycles = 0;
};

//==============================================================================
TEST_F (LooperRig, AFirstTakeSetsTheLoopPastTheNextBeatAndPlaysFromItsStart)
{
    recordFirstTake (1.0); // two beats at 120 bpm

    EXPECT_EQ (looper->getLoopLength(), (juce::int64) (1.5 * rate));
    EXPECT_DOUBLE_EQ (looper->getLoopLengthSeconds(), 1.5);
    EXPECT_EQ (looper->getPlayPosition(), 0);
    ASSERT_EQ (looper->getLayers().size(), 1u);
    EXPECT_EQ (looper->getLayers()[0]->getName(), "1");
    EXPECT_EQ (looper->getLayers()[0]->getColour(), 0xFF65CC27u);
}

TEST_F (LooperRig, TwoOverdubsOneAcrossTheEndPlayTenPassesGaplessAndAligned)
{
    recordFirstTake (1.2);
    overdub (1, 0.3, 0.4);
    overdub (2, 1.3, 0.5); // past the loop's end at 1.5 s
    ASSERT_EQ (looper->getLayers().size(), 3u);

    // The first passes come from memory, the later ones from the written files.
    const auto early = playPasses (2);
    waitForFiles();
    const auto late = playPasses (10);

    for (const auto& pass : early)
        EXPECT_LT (deviation (pass, expected), 1e-5f);

    for (const auto& pass : late)
        EXPECT_LT (deviation (pass, expected), 3 * sixteenBitError);
}

TEST_F (LooperRig, MuteSoloPanAndRemovalAreHeardAndTheExportEqualsWhatIsHeard)
{
    recordFirstTake (1.2);
    overdub (1, 0.0, 1.5);
    waitForFiles();
    const auto layers = looper->getLayers();
    ASSERT_EQ (layers.size(), 2u);

    const auto firstOnly = [&] (float gain)
    {
        std::vector<float> result (expected.size());
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = gain * (expected[i] - takeSamples[1][i]);
        return result;
    };

    const auto exportMix = [&]
    {
        const auto file = test::getHome().getChildFile ("mix.wav");
        auto writer = vyr::LooperMix::createWriter (*looper, file);
        EXPECT_TRUE (writer != nullptr && vyr::LooperMix::write (*looper, *writer));
        writer.reset();
        std::unique_ptr<juce::AudioFormatReader> reader (services.getFormatManager().createReaderFor (file));
        EXPECT_EQ (reader->lengthInSamples, looper->getLoopLength());
        juce::AudioBuffer<float> mix (2, (int) reader->lengthInSamples);
        reader->read (&mix, 0, mix.getNumSamples(), 0, true, true);
        return mix;
    };

    layers[1]->setMute (true);
    EXPECT_LT (deviation (playPasses (2)[1], firstOnly (1.0f)), 3 * sixteenBitError);

    layers[1]->setSolo (true);
    EXPECT_FALSE (layers[1]->isMuted());
    EXPECT_LT (deviation (playPasses (2)[1], takeSamples[1]), 3 * sixteenBitError);

    layers[1]->setSolo (false);
    layers[0]->setPan (-1.0);
    layers[0]->setLevel (-6.0);
    const auto heardLeft = playPasses (2, 0)[1], heardRight = playPasses (2, 1)[1];
    EXPECT_LT (deviation (heardRight, takeSamples[1]), 3 * sixteenBitError);

    const auto mix = exportMix();
    float worst = 0.0f;
    for (size_t i = 0; i < heardLeft.size(); ++i)
        worst = std::max ({ worst, std::abs (mix.getSample (0, (int) i) - heardLeft[i]),
                            std::abs (mix.getSample (1, (int) i) - heardRight[i]) });
    EXPECT_LT (worst, 4 * sixteenBitError);

    const auto removedFile = layers[1]->getFile();
    looper->deleteLayer (layers[1]);
    EXPECT_FALSE (removedFile.existsAsFile());
    EXPECT_LT (deviation (playPasses (2)[1], firstOnly (std::pow (10.0f, -0.3f))), 3 * sixteenBitError);
}

TEST_F (LooperRig, QuittingRightAfterATakeAndRestartingAtAnotherRateBringsEverythingBack)
{
    recordFirstTake (1.2);
    overdub (1, 0.5, 0.6);
    looper->getLayers()[1]->setLevel (-3.0);
    looper->getLayers()[1]->setPan (0.5);
    looper->setInputLevel (-2.0);
    dropLooper(); // the second take's file is not due yet

    mixer.audioDeviceStopped();
    test::DeviceStub slower { 2, 2, {}, 44100.0, block };
    mixer.audioDeviceAboutToStart (&slower);
    makeLooper();

    const auto layers = looper->getLayers();
    ASSERT_EQ (layers.size(), 2u);
    EXPECT_EQ (layers[0]->getName(), "1");
    EXPECT_EQ (layers[1]->getName(), "2");
    EXPECT_DOUBLE_EQ (layers[1]->getLevel(), -3.0);
    EXPECT_DOUBLE_EQ (layers[1]->getPan(), 0.5);
    EXPECT_DOUBLE_EQ (looper->getInputLevel(), -2.0);
    EXPECT_NEAR (looper->getLoopLengthSeconds(), 1.5, 0.001);
    EXPECT_EQ (looper->getLoopLength(), 66150);

    // The mix at the new rate: the first tone where only it plays, converted to 44.1 kHz.
    auto writer = vyr::LooperMix::createWriter (
        *looper, vyr::LooperMix::withDefaultExtension (test::getHome().getChildFile ("slow")));
    ASSERT_NE (writer, nullptr);
    ASSERT_TRUE (vyr::LooperMix::write (*looper, *writer));
    writer.reset();
    std::unique_ptr<juce::AudioFormatReader> reader (
        services.getFormatManager().createReaderFor (test::getHome().getChildFile ("slow.wav")));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->sampleRate, 44100.0);
    EXPECT_EQ (reader->lengthInSamples, 66150);

    juce::AudioBuffer<float> mix (2, 66150);
    reader->read (&mix, 0, 66150, 0, true, true);
    float worst = 0.0f;
    for (int i = 4410; i < 20000; ++i)
        worst = std::max (worst, std::abs (mix.getSample (0, i) - toneOf (0, i, 44100.0)));
    EXPECT_LT (worst, 0.01f);

    // The next take goes on counting.
    looper->start();
    takeSamples[2].assign ((size_t) looper->getLoopLength(), 0.0f);
    inexact.assign (takeSamples[2].size(), false);
    looper->start();
    ASSERT_EQ (looper->getState(), VyrLooper::Overdubbing);
    feedTake (2, 4800);
    looper->start();
    EXPECT_EQ (looper->getLayers().back()->getName(), "3");
}

TEST_F (LooperRig, AutoStartWaitsThroughSilenceAndStartsOnTheNote)
{
    looper->startOnSignal = true;
    looper->start();
    ASSERT_EQ (looper->getState(), VyrLooper::WaitingToRecord);

    for (int i = 0; i < 200; ++i)
        silentCycle();

    test::deliverPostedMessages();
    EXPECT_EQ (looper->getState(), VyrLooper::WaitingToRecord);

    feedTake (0, 48000);
    ASSERT_TRUE (test::waitUntil ([&] { return looper->getState() == VyrLooper::Recording; }));
    looper->start();

    // The take starts with the block that held the note, not a message-loop turn later.
    ASSERT_EQ (looper->getLayers().size(), 1u);
    EXPECT_EQ (looper->getLoopLength(), (juce::int64) (1.5 * rate));
}

TEST_F (LooperRig, RemovingTheOnlyLayerDuringAnOverdubDropsTheTakeAndStartsAfresh)
{
    recordFirstTake (0.6);
    takeSamples[1].assign (expected.size(), 0.0f);
    looper->start();
    ASSERT_EQ (looper->getState(), VyrLooper::Overdubbing);
    feedTake (1, 20000);

    looper->deleteLayer (looper->getLayers()[0]);
    EXPECT_EQ (looper->getState(), VyrLooper::Stopped);
    EXPECT_TRUE (looper->getLayers().empty());
    EXPECT_EQ (looper->getLoopLength(), 0);

    silentCycle();
    looper->start();
    feedTake (0, 4800);
    looper->start();
    ASSERT_EQ (looper->getLayers().size(), 1u);
    EXPECT_EQ (looper->getLayers()[0]->getName(), "1");
}

TEST_F (LooperRig, TheDeviceCallbackAndTheTapNeverAllocate)
{
    std::vector<float> input (block, 0.1f);
    const float* inputs[] { input.data(), input.data() };
    juce::AudioBuffer<float> piece (2, block), out (2, block);
    long allocations = 0;

    const auto run = [&]
    {
        for (int i = 0; i < 400; ++i)
        {
            piece.copyFrom (0, 0, input.data(), block);
            piece.copyFrom (1, 0, input.data(), block);
            allocations += test::countAllocations (
                [&]
                {
                    looper->tap (piece, Stage::output, 0);
                    looper->audioDeviceIOCallbackWithContext (inputs, 2, out.getArrayOfWritePointers(), 2, block, {});
                });
            juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
        }
    };

    looper->start();
    run();
    looper->start();
    looper->start(); // overdub over playback
    run();

    EXPECT_EQ (allocations, 0);
}

TEST_F (LooperRig, ARandomRunOfCommandsUnderAudioStaysConsistent)
{
    std::atomic<bool> running { true };
    std::thread audio (
        [&]
        {
            std::vector<float> input (block);
            juce::Random noise (7);
            juce::AudioBuffer<float> out (2, block);

            while (running)
            {
                for (auto& sample : input)
                    sample = noise.nextFloat() * 0.2f - 0.1f;

                juce::AudioBuffer<float> piece (2, block);
                piece.copyFrom (0, 0, input.data(), block);
                piece.copyFrom (1, 0, input.data(), block);
                looper->tap (piece, Stage::output, 0);
                const float* inputs[] { input.data(), input.data() };
                looper->audioDeviceIOCallbackWithContext (inputs, 2, out.getArrayOfWritePointers(), 2, block, {});
                std::this_thread::sleep_for (std::chrono::microseconds (500));
            }
        });

    juce::Random random (42);

    for (int step = 0; step < 300; ++step)
    {
        const auto layers = looper->getLayers();
        const auto layer = layers.empty() ? nullptr : layers[(size_t) random.nextInt ((int) layers.size())];

        switch (random.nextInt (9))
        {
            case 0:
            case 1:
            case 2:
                looper->start();
                break;
            case 3:
                looper->stop();
                break;
            case 4:
                if (layer != nullptr)
                    looper->deleteLayer (layer);
                break;
            case 5:
                if (layer != nullptr)
                    layer->setMute (random.nextBool());
                break;
            case 6:
                if (layer != nullptr)
                    layer->setSolo (random.nextBool());
                break;
            case 7:
                if (layer != nullptr)
                    layer->setLevel (random.nextFloat() * 20.0 - 14.0);
                break;
            default:
                looper->startOnSignal = random.nextBool();
                break;
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (random.nextInt (20));

        if (random.nextInt (40) == 0)
            looper->deleteAllLayers();
    }

    running = false;
    audio.join();

    for (const auto& layer : looper->getLayers())
        EXPECT_FALSE (layer->isMuted() && layer->isSoloed());

    EXPECT_EQ (looper->getLayers().empty(), looper->getLoopLength() == 0);
}

} // namespace
