#include "PlayerRig.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

/** Loads through the program's own path, behind its progress window, and gathers every box it posts. */
std::vector<cmn::MessageRequest> loadAndCollectBoxes (test::PlayerRig& rig, const juce::File& file)
{
    VyrAudioFile::loadAsync (*rig.player, cmn::FileURL (file));

    std::vector<cmn::MessageRequest> boxes;
    const bool arrived = test::waitUntil (
        [&]
        {
            std::ranges::move (rig.services.takeMessages(), std::back_inserter (boxes));
            return ! boxes.empty();
        });
    EXPECT_TRUE (arrived) << "no message for " << file.getFileName();

    // Anything more that the load posts comes with the same turn of the message loop, or the next few.
    for (int turn = 0; turn < 20; ++turn)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        std::ranges::move (rig.services.takeMessages(), std::back_inserter (boxes));
    }

    return boxes;
}

TEST (AudioLoadScreen, AFileThatCannotBeReadGivesOneErrorWhileTheOldTrackPlaysOn)
{
    const auto folder = juce::File::createTempFile ("tracks");
    folder.createDirectory();
    const auto tone = test::sine (440.0, 0.25f, 44100 * 4, 44100.0);
    juce::WavAudioFormat wav;

    test::PlayerRig rig;
    ASSERT_TRUE (rig.player->setLoadedFile (
        test::loadTrack (test::writeTrack (folder.getChildFile ("old.wav"), wav, { tone, tone }, 44100.0))));
    rig.player->setLooping (true);
    rig.startAudio (false);
    rig.player->start();

    const auto corrupt = folder.getChildFile ("corrupt.wav");
    juce::MemoryBlock noise (65536);
    noise.fillWith (0x5a);
    ASSERT_TRUE (corrupt.replaceWithData (noise.getData(), noise.getSize()));

    for (const auto& file : { corrupt, folder.getChildFile ("missing.wav") })
    {
        const auto boxes = loadAndCollectBoxes (rig, file);
        ASSERT_EQ (boxes.size(), 1u) << file.getFileName();
        EXPECT_EQ (boxes.front().kind, cmn::MessageRequest::Kind::error);

        EXPECT_TRUE (rig.player->isPlaying()) << file.getFileName();
        EXPECT_EQ (rig.player->getAudioFileName(), "old");
        rig.tap.peak = 0.0f;
        ASSERT_TRUE (test::waitUntil ([&] { return rig.tap.peak > 0.2f; })) << "the old track is heard";
    }

    rig.stopPlayer();
    rig.stopAudio();
    folder.deleteRecursively();
}

} // namespace
} // namespace vyr
