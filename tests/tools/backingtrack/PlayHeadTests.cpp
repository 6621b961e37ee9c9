#include "PlayerRig.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{
using test::PlayerRig;

constexpr double deviceRate = 48000.0;

void clear (PlayerRig& rig)
{
    for (auto& channel : rig.captured)
        channel.clear();
}

/** Plays with the rig's audio thread until the play head has passed the given second. */
void playPast (PlayerRig& rig, double seconds)
{
    rig.startAudio();
    ASSERT_TRUE (test::waitUntil ([&] { return rig.player->getPositionSeconds() > seconds; }));
    rig.stopAudio();
}

TEST (AudioPlayerThreads, ASeekUnderPlaybackStartsThePlayHeadWhereTheSoundStarts)
{
    // Every sample says which frame of the track it is: 24 bits hold frame / 2^18 exactly, and a track kept in
    // FLAC, at the device's rate and at full speed, passes through the stages unchanged.
    constexpr int lossless = 10;
    constexpr int frames = 3 * 48000;
    test::Signal ramp (frames);
    for (int i = 0; i < frames; ++i)
        ramp[(size_t) i] = float (i) / 262144.0f;

    test::TrackFolder tracks;
    PlayerRig rig (deviceRate);
    ASSERT_TRUE (rig.player->setLoadedFile (
        test::loadTrack (tracks.wav ("ramp.wav", { ramp, ramp }, deviceRate, 24), lossless)));
    rig.player->start();

    // The audio thread plays on through each seek; the blocks that fall into one are silent.
    for (const double target : { 0.5, 1.5, 0.25, 2.0, 1.0, 0.75, 1.25, 0.1, 1.75, 0.6 })
    {
        rig.startAudio (false);
        std::this_thread::sleep_for (std::chrono::milliseconds (3));
        rig.player->setPositionSeconds (target);
        rig.stopAudio();

        const auto reported = rig.player->getNextReadPosition();
        const auto& block = rig.runBlock();
        EXPECT_NEAR (block.getSample (0, 0) * 262144.0f, float (reported), 1.0f) << target << " s";
    }
}

TEST (AudioPlayerThreads, AStartOrSeekAtAFastRatePlaysOnWithoutAGap)
{
    // At these rates priming the stretcher takes more of the track than the read-ahead holds, while the read-ahead's
    // worker is decoding too: nothing of what the stretcher is fed may be left out.
    test::TrackFolder tracks;
    PlayerRig rig (deviceRate);
    const auto tone = test::sine (440.0, 0.25f, 4 * 44100, 44100.0);
    ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("tone.wav", { tone, tone }))));
    const double steadyDb = test::toDb (0.25 / std::sqrt (2.0));

    for (const int percent : { 150, 200 })
    {
        rig.player->setPlaybackRatePercent (percent);
        int step = 0;
        for (const double target : { 0.3, 2.1, 1.2, 0.1, 2.6, 0.8 })
        {
            // In turn a start from the stopped player and a seek under playback.
            if (++step % 2 == 1)
            {
                rig.stopPlayer();
                rig.player->setPositionSeconds (target);
                rig.player->start();
            }
            else
            {
                rig.player->setPositionSeconds (target);
            }

            clear (rig);
            playPast (rig, target + 0.6);
            ASSERT_GT (rig.captured[0].size(), size_t (deviceRate / 4)) << percent << " % from " << target;
            EXPECT_GT (test::quietestDb (rig.captured[0], deviceRate), steadyDb - 3.0)
                << percent << " % from " << target;
        }
    }
}

TEST (AudioPlayerThreads, ARateOrDeviceChangeUnderPlaybackResumesWhereThePlayHeadSays)
{
    struct Case
    {
        const char* change;
        double speed, deviceRateAfter;
    };
    const Case cases[] { { "rate", 0.75, deviceRate }, { "device", 0.5, 44100.0 } };

    for (const auto& [change, speed, rateAfter] : cases)
    {
        test::TrackFolder tracks;
        PlayerRig rig (deviceRate);
        const auto tone = test::clickedTone (3.0, { 1.2 }, 44100.0);
        ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("click.wav", { tone, tone }))));
        rig.player->setPlaybackRatePercent (50);
        rig.player->setPositionSeconds (0.4);
        rig.player->start();
        playPast (rig, 0.6);

        if (juce::String (change) == "rate")
        {
            rig.player->setPlaybackRate (speed);
        }
        else
        {
            rig.changeDevice (rateAfter, 128);
            // The player's timer rebuilds the stretcher that the device took.
            ASSERT_FALSE (rig.player->isStretching());
            ASSERT_TRUE (test::waitUntil ([&] { return rig.player->isStretching(); }));
        }

        const double from = rig.player->getPositionSeconds();
        ASSERT_LT (from, 1.0) << change;
        clear (rig);
        playPast (rig, 1.6);

        // The click comes out where the play head, reported when the sound resumed, puts it.
        const double secondsOut = rateAfter / speed;
        const auto click = test::clickIn (rig.captured[0], 0, rig.captured[0].size());
        EXPECT_NEAR (double (click), (1.2 - from) * secondsOut, test::clickSlackFromPlayHead (speed, rateAfter))
            << change;
    }
}

} // namespace
} // namespace vyr
