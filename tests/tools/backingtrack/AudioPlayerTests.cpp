#include "PlayerRig.h"

#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{
using test::PlayerRig;

constexpr double trackRate = 44100.0, deviceRate = 48000.0;

// The speeds the player's panel offers, in percent.
constexpr int offeredPercents[] { 20, 25, 30, 40, 50, 60, 70, 80, 90, 100, 110, 125, 150, 175, 200 };

using test::clickIn;
using test::TrackFolder;

TEST (AudioPlayer, PlaysEveryOfferedRateAtPitchAndSpeedFromTheReportedPosition)
{
    TrackFolder tracks;
    // Clicks at 0.5 s and 1.5 s of a 2 s tone: their spacing times the duration, the first one the play head.
    const auto tone = test::clickedTone (2.0, { 0.5, 1.5 }, trackRate);
    PlayerRig rig (deviceRate);
    ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("clicks.wav", { tone, tone }))));

    for (const int percent : offeredPercents)
    {
        const double speed = percent / 100.0;
        rig.player->setPlaybackRatePercent (percent);
        ASSERT_EQ (rig.player->getPlaybackRatePercent(), percent);
        rig.player->setPositionSeconds (0.25);
        EXPECT_NEAR (rig.player->getPositionSeconds(), 0.25, 1.0 / deviceRate);

        for (auto& channel : rig.captured)
            channel.clear();
        rig.startAudio();
        rig.player->start();
        ASSERT_TRUE (rig.waitForEnd()) << percent;
        rig.stopAudio();

        const auto& left = rig.captured[0];
        const double secondsOut = deviceRate / speed; // output frames per second of the track
        const auto first = clickIn (left, 0, size_t (0.75 * secondsOut));
        const auto second = clickIn (left, size_t (0.75 * secondsOut), size_t (1.5 * secondsOut));

        // Steady sound and attacks come out where the play head says, and the frames' grid is what the spacing of
        // two may add to the 0.2 % of the duration.
        EXPECT_NEAR (double (second - first), secondsOut,
                     0.002 * secondsOut + test::clickSlackInSpacing (speed, deviceRate))
            << percent;
        EXPECT_NEAR (double (first), 0.25 * secondsOut, test::clickSlackFromPlayHead (speed, deviceRate))
            << percent << " % : the play head and the sound";
        EXPECT_NEAR (double (left.size()) / secondsOut, 1.75, 0.03) << percent;
        EXPECT_EQ (left, rig.captured[1]) << percent;

        // Nearly all of a click's energy stays within 2 ms of it, seen through a second difference that leaves
        // little of the tone; a smeared click spreads over a frame, or echoes a frame later.
        for (const auto peak : { first, second })
        {
            const auto energy = [&] (int halfWidth)
            {
                double sum = 0.0;
                for (auto i = peak - size_t (halfWidth); i <= peak + size_t (halfWidth); ++i)
                    sum += juce::square (double (left[i]) - 2.0 * left[i - 1] + left[i - 2]);
                return sum;
            };
            EXPECT_GT (energy (int (deviceRate) / 500) / energy (int (deviceRate) / 15), 0.9) << percent;
        }

        // The steady tone between the clicks, clear of the analysis windows (43 ms here) that reach the second.
        const auto steady =
            test::Samples (left).subspan (first + size_t (0.15 * secondsOut), size_t (0.75 * secondsOut));
        EXPECT_LT (std::abs (test::centsFrom440 (test::zeroCrossingFrequency (steady, deviceRate))), 2.0) << percent;
        EXPECT_TRUE (test::allFinite (left));
        // No dropout in the tone: before, between and after the clicks, clear of the tenth of a second of the track
        // around each where the stretcher's windows meet the attack, and of the last window's fade at the end.
        const auto clear = size_t (0.1 * secondsOut);
        const std::pair<size_t, size_t> tones[] { { 0, first - clear },
                                                  { first + clear, second - clear },
                                                  { second + clear, left.size() - clear / 2 } };
        for (const auto& [from, to] : tones)
            EXPECT_GT (test::quietestDb (test::Samples (left).subspan (from, to - from), deviceRate),
                       test::toDb (0.25 / std::sqrt (2.0)) - 3.0)
                << percent << " % from " << double (from) / secondsOut << " s";
    }
}

TEST (AudioPlayer, PlaysAMonoTrackOnBothSidesAndNothingOfTheInput)
{
    TrackFolder tracks;
    PlayerRig rig (deviceRate);
    const auto silentBlock = [&]
    {
        const auto& block = rig.runBlock();
        return block.getMagnitude (0, block.getNumSamples()) == 0.0f;
    };

    EXPECT_TRUE (silentBlock()) << "without a track";
    ASSERT_TRUE (rig.player->setLoadedFile (
        test::loadTrack (tracks.wav ("mono.wav", { test::sine (440.0, 0.25f, 44100, trackRate) }))));
    EXPECT_TRUE (silentBlock()) << "stopped";

    for (const int percent : { 100, 50 })
    {
        rig.player->setPlaybackRatePercent (percent);
        rig.player->start();

        for (int block = 0; block < 20; ++block)
        {
            const auto& out = rig.runBlock();
            const auto n = out.getNumSamples();
            EXPECT_LT (out.getMagnitude (0, n), 0.3f) << percent;
            if (block > 4) // at the track's start half speed begins with half a window of silence, then fades in
            {
                EXPECT_GT (out.getMagnitude (0, n), 0.1f) << percent << " at block " << block;
            }
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (out.getSample (0, i), out.getSample (1, i)) << percent << " at " << i;
        }

        rig.stopPlayer();
        EXPECT_TRUE (silentBlock());
    }
}

struct MeterStub : cmn::LevelWatcher::Meter
{
    void watcherDeleted() override {}
};

TEST (AudioPlayer, AMonoDevicePlaysMetersAndRecordsTheTrack)
{
    // Both sides of the track come out of the one channel, 440 Hz on the left and 660 Hz on the right.
    TrackFolder tracks;
    const auto left = test::sine (440.0, 0.25f, 44100 * 2, trackRate),
               right = test::sine (660.0, 0.25f, 44100 * 2, trackRate);
    const auto file = tracks.wav ("stereo.wav", { left, right });

    // A stereo input lends the device's callback a second channel that nobody hears.
    for (const int inputs : { 0, 1, 2 })
    {
        PlayerRig rig (deviceRate, 256, inputs, 1);
        MeterStub meter;
        rig.player->getLevelWatcher()->addMeter (&meter);
        ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (file)));

        for (const int percent : { 100, 50 })
        {
            rig.player->setPlaybackRatePercent (percent);
            rig.player->setPositionSeconds (0.0);
            rig.tap.peak = 0.0f;
            rig.tap.pieces = 0;
            for (auto& channel : rig.captured)
                channel.clear();
            rig.startAudio();
            rig.player->start();
            ASSERT_TRUE (test::waitUntil ([&] { return rig.player->getPositionSeconds() > 0.6; }));
            rig.stopPlayer();
            rig.stopAudio();

            const auto played = test::Samples (rig.captured[0]).subspan (4800, 19200);
            EXPECT_NEAR (test::levelAtDb (played, 440.0, deviceRate), test::toDb (0.125), 1.0)
                << inputs << " " << percent;
            EXPECT_NEAR (test::levelAtDb (played, 660.0, deviceRate), test::toDb (0.125), 1.0)
                << inputs << " " << percent;
            EXPECT_LT (test::peakDb (rig.captured[0]), -3.0) << "nothing of the input";
            EXPECT_GT (rig.tap.pieces.load(), 0) << inputs << " " << percent;
            EXPECT_GT (rig.tap.peak.load(), 0.2f) << inputs << " " << percent;
            EXPECT_LT (rig.tap.peak.load(), 0.5f) << "nothing of the input";

            bool clipped = false;
            for (int channel = 0; channel < 2; ++channel)
                EXPECT_GT (rig.player->getLevelWatcher()->getLevel (channel, clipped), 0.0) << inputs << " " << channel;
        }

        rig.player->getLevelWatcher()->removeMeter (&meter);
    }
}

TEST (AudioPlayer, WithTheOutputOffIsSilentAndUnrecordedButMetered)
{
    TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, 44100 * 3, trackRate);
    PlayerRig rig (deviceRate);
    ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("tone.wav", { tone, tone }))));
    MeterStub meter;
    rig.player->getLevelWatcher()->addMeter (&meter);
    rig.player->start();

    for (int block = 0; block < 10; ++block)
        rig.runBlock();
    EXPECT_GT (rig.tap.pieces.load(), 0);
    EXPECT_GT (rig.tap.peak.load(), 0.2f);

    rig.transport.setOutputOff (true, false);
    rig.tap.pieces = 0;
    bool clipped = false;
    double level = 0.0;

    for (int block = 0; block < 400 && level == 0.0; ++block)
    {
        const auto& out = rig.runBlock();
        ASSERT_EQ (out.getMagnitude (0, out.getNumSamples()), 0.0f);
        juce::Thread::sleep (1);
        level = rig.player->getLevelWatcher()->getLevel (0, clipped);
    }

    EXPECT_EQ (rig.tap.pieces.load(), 0);
    EXPECT_GT (level, 0.0) << "the meter shows the track while the output is off";
    rig.player->getLevelWatcher()->removeMeter (&meter);
}

struct StopCounter : VyrTransport::Listener
{
    void backingTrackStarted() override { ++starts; }
    void backingTrackStopped() override { ++stops; }
    int starts = 0, stops = 0;
};

TEST (AudioPlayer, EndsAtTheEndOfTheTrackOnceUnlessItLoops)
{
    TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, 22050, trackRate);
    PlayerRig rig (deviceRate);
    StopCounter counter;
    rig.transport.addListener (&counter);
    ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("short.wav", { tone, tone }))));
    EXPECT_NEAR (rig.player->getLengthSeconds(), 0.5, 1.0 / deviceRate);

    rig.player->start();
    const int blocksInTrack = int (0.5 * deviceRate) / 256;
    for (int block = 0; block < blocksInTrack + 10; ++block)
        rig.runBlock();
    EXPECT_FALSE (rig.player->isPlaying());

    // The player's timer sees the end, at its own pace; a second stop would come with its next turns.
    ASSERT_TRUE (test::waitUntil ([&] { return counter.stops > 0; }));
    for (int turn = 0; turn < 20; ++turn)
        juce::Thread::sleep (5), test::deliverPostedMessages();
    EXPECT_EQ (counter.starts, 1);
    EXPECT_EQ (counter.stops, 1);
    EXPECT_FALSE (rig.transport.isBackingTrackPlaying());
    EXPECT_NEAR (rig.player->getPositionSeconds(), 0.5, 1.0 / deviceRate);

    rig.player->setLooping (true);
    rig.player->setPositionSeconds (0.0);
    rig.player->start();
    for (int block = 0; block < blocksInTrack * 3; ++block)
        rig.runBlock();
    EXPECT_TRUE (rig.player->isPlaying());
    EXPECT_NEAR (rig.player->getPositionSeconds(), 0.5, 1.0 / deviceRate) << "until the timeline's loop seeks";
    rig.transport.removeListener (&counter);
}

TEST (AudioPlayer, KeepsPlayingTheOldTrackWhenANewOneCannotBeRead)
{
    TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, 44100, trackRate);
    PlayerRig rig (deviceRate);
    ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("old.wav", { tone, tone }))));
    rig.player->start();
    rig.runBlock();

    // A track whose bytes no format reads: loaded by a corrupted copy of the program's own.
    auto corrupt = test::loadTrack (tracks.wav ("other.wav", { tone, tone }));
    ASSERT_TRUE (corrupt->hasData());
    auto& bytes = const_cast<juce::MemoryBlock&> (corrupt->getData());
    bytes.fillWith (0x5a);

    EXPECT_FALSE (rig.player->setLoadedFile (corrupt));
    EXPECT_TRUE (rig.player->isPlaying());
    EXPECT_EQ (rig.player->getAudioFileName(), "old");
    EXPECT_GT (rig.runBlock().getMagnitude (0, 256), 0.1f);
}

TEST (AudioPlayer, StartsAtAnyRateWithoutADeviceAndPlaysItOnceOneComes)
{
    struct Case
    {
        bool loadedWithoutDevice; // else the device goes while the track plays at full speed
        double rate, expected;
    };
    // Out of range, and 0, mean full speed.
    const Case cases[] { { true, 0.5, 0.5 },   { true, 3.5, 1.0 },  { true, -0.1, 1.0 },
                         { true, 0.0, 1.0 },   { false, 0.5, 0.5 }, { false, 3.5, 1.0 },
                         { false, -0.1, 1.0 }, { false, 0.0, 1.0 }, { false, 1.75, 1.75 } };

    TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, 44100 * 3, trackRate);
    const auto file = tracks.wav ("tone.wav", { tone, tone });

    for (const auto& [withoutDevice, rate, expected] : cases)
    {
        const auto name = juce::String (withoutDevice ? "no device, " : "device change, ") + juce::String (rate);
        PlayerRig rig (deviceRate);
        if (withoutDevice)
            rig.mixer.audioDeviceStopped();
        ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (file))) << name;
        if (! withoutDevice)
        {
            rig.player->start();
            rig.runBlock();
            rig.mixer.audioDeviceStopped();
        }

        rig.player->setPlaybackRate (rate);
        EXPECT_EQ (rig.player->getPlaybackRate(), expected) << name;
        rig.player->setPositionSeconds (0.5);
        rig.player->start();
        ASSERT_TRUE (rig.player->isPlaying()) << name;
        EXPECT_NEAR (rig.player->getPositionSeconds(), 0.5, 0.01) << name;
        const auto& silent = rig.runBlock();
        EXPECT_EQ (silent.getMagnitude (0, silent.getNumSamples()), 0.0f) << name << ": unprepared";

        // The device comes, and the player's timer builds what the rate needs: until then the blocks are silent.
        rig.mixer.audioDeviceAboutToStart (rig.device.get());
        ASSERT_TRUE (test::waitUntil (
            [&]
            {
                const auto& out = rig.runBlock();
                return out.getMagnitude (0, out.getNumSamples()) > 0.0f;
            }))
            << name << ": never heard";
        const double from = rig.player->getPositionSeconds();
        float peak = 0.0f;
        constexpr int blocks = 20;
        for (int block = 0; block < blocks; ++block)
        {
            const auto& out = rig.runBlock();
            EXPECT_TRUE (test::allFinite (test::Samples (out.getReadPointer (0), (size_t) out.getNumSamples())));
            peak = std::max (peak, out.getMagnitude (0, out.getNumSamples()));
        }
        EXPECT_GT (peak, 0.2f) << name;
        EXPECT_NEAR (rig.player->getPositionSeconds() - from, blocks * 256 * expected / deviceRate, 0.002) << name;
    }
}

TEST (AudioPlayer, AllocatesNothingInTheDeviceCallback)
{
    TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, 44100 * 4, trackRate);
    PlayerRig rig (deviceRate);
    ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("tone.wav", { tone, tone }))));
    rig.player->getEq (true)->setActive (true);
    rig.player->setGain (0.5f, true);

    for (const int percent : { 100, 50, 150 })
    {
        rig.player->setPlaybackRatePercent (percent);
        rig.player->start();
        rig.runBlock();
        EXPECT_EQ (test::countAllocations (
                       [&]
                       {
                           for (int block = 0; block < 50; ++block)
                               rig.runBlock();
                       }),
                   0)
            << percent;
        rig.stopPlayer();
    }
}

} // namespace
} // namespace vyr

namespace vyr
{
namespace
{

TEST (AudioPlayerThreads, SeeksRatesEqAndTracksChangeUnderRunningAudio)
{
    TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, 44100 * 3, trackRate);
    PlayerRig rig (deviceRate);
    const auto stereo = test::loadTrack (tracks.wav ("stereo.wav", { tone, tone }));
    const auto mono = test::loadTrack (tracks.wav ("mono.wav", { tone }, 22050.0));
    ASSERT_TRUE (rig.player->setLoadedFile (stereo));
    rig.startAudio();
    rig.player->start();

    juce::Random random (7);
    for (int round = 0; round < 60; ++round)
    {
        switch (round % 6)
        {
            case 0:
                rig.player->setPositionSeconds (random.nextDouble() * 2.5);
                break;
            case 1:
                rig.player->setPlaybackRatePercent (offeredPercents[random.nextInt (std::size (offeredPercents))]);
                break;
            case 2:
                rig.player->setEq (std::make_shared<cmn::MultiBandEQ> (VyrAudioPlayer::eqBands));
                break;
            case 3:
                rig.player->setPan (random.nextFloat() * 2.0f - 1.0f, true);
                break;
            case 4:
                rig.player->isPlaying() ? rig.player->stop() : rig.player->start();
                break;
            case 5:
                rig.player->setLoadedFile (round % 12 == 5 ? mono : stereo), rig.player->start();
                break;
        }
        rig.player->getPositionSeconds();
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    rig.stopPlayer();
    rig.stopAudio();
    EXPECT_TRUE (test::allFinite (rig.captured[0]));
    EXPECT_TRUE (test::allFinite (rig.captured[1]));
    EXPECT_LE (test::peakDb (rig.captured[0]), 0.0);
}

TEST (AudioPlayerThreads, PlaysOnThroughDeviceChangesWhileSeekingAndChangingRate)
{
    TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, 44100 * 3, trackRate);
    PlayerRig rig (deviceRate);
    ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("tone.wav", { tone, tone }))));
    rig.player->setLooping (true);
    rig.player->setPlaybackRatePercent (50);
    rig.startAudio (false);
    rig.player->start();

    struct Device
    {
        double rate;
        int block;
    };
    constexpr Device devices[] { { 44100.0, 128 }, { 96000.0, 512 }, { 22050.0, 64 }, { 48000.0, 256 } };

    // The device thread restarts the device while the message thread seeks, changes the rate and stops and
    // starts, and lets the player's timer rebuild what a change took.
    std::atomic<bool> changing { true };
    std::thread deviceThread (
        [&]
        {
            for (int change = 0; change < 24; ++change)
            {
                const auto& next = devices[(size_t) change % std::size (devices)];
                rig.changeDevice (next.rate, next.block);
                std::this_thread::sleep_for (std::chrono::milliseconds (3 + change % 5));
            }
            changing = false;
        });

    juce::Random random (11);
    for (int round = 0; changing; ++round)
    {
        switch (round % 4)
        {
            case 0:
                rig.player->setPositionSeconds (random.nextDouble() * 2.5);
                break;
            case 1:
                rig.player->setPlaybackRatePercent (round % 8 == 1 ? 150 : 50);
                break;
            case 2:
                if (round % 12 == 2)
                    rig.player->stop(), rig.player->start();
                break;
            case 3:
                juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
                break;
        }
        EXPECT_GE (rig.player->getPositionSeconds(), 0.0);
    }
    deviceThread.join();

    // On the last device, which the player was playing through at half speed, the tone is at its pitch. Without a
    // timeline to loop it, a looping track holds its play head at the end: the run may have left it near there.
    rig.player->setPlaybackRatePercent (50);
    rig.player->setPositionSeconds (0.5);
    ASSERT_TRUE (rig.player->isPlaying());
    ASSERT_EQ (rig.player->getSampleRate(), 48000.0);
    const double before = rig.player->getPositionSeconds();
    rig.stopAudio();
    for (auto& channel : rig.captured)
        channel.clear();
    rig.startAudio();
    ASSERT_TRUE (test::waitUntil ([&] { return rig.player->getPositionSeconds() > before + 0.6; }));
    rig.stopAudio();

    ASSERT_GT (rig.captured[0].size(), 48000u);
    EXPECT_TRUE (test::allFinite (rig.captured[0]));
    const auto steady = test::Samples (rig.captured[0]).subspan (4800, 38400);
    EXPECT_LT (std::abs (test::centsFrom440 (test::zeroCrossingFrequency (steady, deviceRate))), 2.0);
}

TEST (AudioPlayerThreads, StartingAtAChangedRateLeavesTheDeviceRunning)
{
    // The player's callback shares the device's callback with the live guitar: while the stretch stage is built and
    // primed the device's blocks must go on, not wait for the player's lock.
    TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, 44100 * 3, trackRate);
    PlayerRig rig (deviceRate);
    ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("tone.wav", { tone, tone }))));
    rig.player->setLooping (true);
    rig.startAudio (false);

    for (const int percent : { 50, 150, 20, 200 })
    {
        // Priming takes many blocks' time. A device held up by it finishes only the one block that waited, at every
        // start; a loaded machine may keep a running device off the processor for the length of one start, but not
        // of several.
        int beside = 0;

        for (int attempt = 0; attempt < 5 && beside <= 2; ++attempt)
        {
            rig.player->stop();
            rig.player->setPlaybackRatePercent (percent);
            rig.player->setPositionSeconds (1.0);

            const int begun = rig.blocksBegun;
            rig.player->start();
            beside = rig.blocksDone - begun;
            EXPECT_TRUE (rig.player->isPlaying()) << percent;
            EXPECT_NEAR (rig.player->getPositionSeconds(), 1.0, 0.1) << percent;
        }

        EXPECT_GT (beside, 2) << percent << " %: the device waited for the start";
    }

    rig.stopPlayer();
    rig.stopAudio();
}

TEST (AudioPlayerThreads, ATrackLoadedWhilePlayingStandsStoppedAtItsStart)
{
    TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, 44100 * 3, trackRate);
    PlayerRig rig (deviceRate);
    StopCounter counter;
    rig.transport.addListener (&counter);
    ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("old.wav", { tone, tone }))));
    const auto next = test::loadTrack (tracks.wav ("new.wav", { tone, tone }));
    rig.startAudio (false);
    rig.player->start();
    ASSERT_TRUE (test::waitUntil ([&] { return rig.player->getPositionSeconds() > 0.2; }));

    ASSERT_TRUE (rig.player->setLoadedFile (next));
    for (int turn = 0; turn < 20; ++turn)
        juce::Thread::sleep (5), test::deliverPostedMessages();

    EXPECT_EQ (counter.starts, 1);
    EXPECT_EQ (counter.stops, 1);
    EXPECT_FALSE (rig.player->isPlaying());
    EXPECT_FALSE (rig.transport.isBackingTrackPlaying());
    EXPECT_EQ (rig.player->getAudioFileName(), "new");
    EXPECT_EQ (rig.player->getNextReadPosition(), 0);

    // The device runs on, and the new track waits where it stands.
    rig.tap.peak = 0.0f;
    const int done = rig.blocksDone;
    ASSERT_TRUE (test::waitUntil ([&] { return rig.blocksDone > done + 20; }));
    EXPECT_EQ (rig.tap.peak.load(), 0.0f);
    EXPECT_EQ (rig.player->getNextReadPosition(), 0);

    rig.stopAudio();
    rig.transport.removeListener (&counter);
}

} // namespace
} // namespace vyr

namespace vyr
{
namespace
{

/** An MP3 made by the command-line encoder from a WAV, since JUCE writes none. */
juce::File encodeMp3 (const juce::File& wav)
{
    const auto mp3 = wav.withFileExtension ("mp3");
    juce::ChildProcess lame;
    if (! lame.start (
            juce::StringArray { "lame", "--quiet", "-b", "192", wav.getFullPathName(), mp3.getFullPathName() })
        || ! lame.waitForProcessToFinish (30000) || lame.getExitCode() != 0)
        ADD_FAILURE() << "lame could not encode " << wav.getFullPathName();
    return mp3;
}

TEST (AudioPlayer, PlaysEveryFormatAtItsPitchAndDuration)
{
    TrackFolder tracks;
    PlayerRig rig (deviceRate);
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    juce::WavAudioFormat wav;

    struct Case
    {
        juce::AudioFormat* format;
        const char* extension;
        double rate;
        int percent;
    };

    // A null format is an MP3, encoded from the WAV.
    const Case cases[] {
        { &aiff, "aiff", 22050.0, 100 }, { &flac, "flac", 96000.0, 100 },  { &ogg, "ogg", 32000.0, 100 },
        { &wav, "wav", 11025.0, 100 },   { nullptr, "mp3", 48000.0, 100 }, { &flac, "flac", 48000.0, 50 },
        { &ogg, "ogg", 44100.0, 150 },   { nullptr, "mp3", 44100.0, 75 },
    };

    for (const auto& [format, extension, rate, percent] : cases)
    {
        // Clicks at a quarter and three quarters of a second: their spacing is the duration.
        const auto tone = test::clickedTone (1.0, { 0.25, 0.75 }, rate);
        const auto name = juce::String (extension) + juce::String (int (rate)) + " at " + juce::String (percent) + " %";
        const auto file = format != nullptr ? test::writeTrack (tracks.folder.getChildFile (name + "." + extension),
                                                                *format, { tone, tone }, rate)
                                            : encodeMp3 (tracks.wav (name + ".wav", { tone, tone }, rate));

        ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (file))) << name;
        EXPECT_NEAR (rig.player->getLengthSeconds(), 1.0, 0.06) << name; // an MP3 adds its encoder's padding
        const double speed = percent / 100.0, secondsOut = deviceRate / speed;
        rig.player->setPlaybackRatePercent (percent);

        for (auto& channel : rig.captured)
            channel.clear();
        rig.startAudio();
        rig.player->start();
        ASSERT_TRUE (rig.waitForEnd()) << name;
        rig.stopAudio();

        const auto& left = rig.captured[0];
        const auto first = clickIn (left, 0, size_t (0.5 * secondsOut));
        const auto second = clickIn (left, first + size_t (0.25 * secondsOut), left.size());
        EXPECT_NEAR (double (second - first), 0.5 * secondsOut,
                     0.002 * 0.5 * secondsOut + test::clickSlackInSpacing (speed, deviceRate))
            << name;

        const auto steady = test::Samples (left).subspan (first + size_t (0.1 * secondsOut), size_t (0.3 * secondsOut));
        EXPECT_LT (std::abs (test::centsFrom440 (test::zeroCrossingFrequency (steady, deviceRate))), 2.0) << name;
    }
}

} // namespace
} // namespace vyr
