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

/** Files that begin with its tag seem to hold a second of stereo, but reading them runs out of memory. */
struct StarvedFormat final : juce::AudioFormat
{
    static constexpr std::string_view tag = "STARVED!";

    struct Reader final : juce::AudioFormatReader
    {
        explicit Reader (juce::InputStream* source) : AudioFormatReader (source, "Starved")
        {
            sampleRate = 44100.0;
            bitsPerSample = 16;
            lengthInSamples = 44100;
            numChannels = 2;
        }

        bool readSamples (int* const*, int, int, juce::int64, int) override { throw std::bad_alloc(); }
    };

    StarvedFormat() : AudioFormat ("Starved", ".wav") {}

    juce::Array<int> getPossibleSampleRates() override { return { 44100 }; }
    juce::Array<int> getPossibleBitDepths() override { return { 16 }; }
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }

    juce::AudioFormatReader* createReaderFor (juce::InputStream* source, bool deleteStreamIfOpeningFails) override
    {
        char start[tag.size()] {};

        if (source->read (start, (int) tag.size()) == (int) tag.size() && std::string_view (start, tag.size()) == tag)
            return new Reader (source);

        if (deleteStreamIfOpeningFails)
            delete source;

        return nullptr;
    }

    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int,
                                              const juce::StringPairArray&, int) override
    {
        return nullptr;
    }
};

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

    rig.services.getFormatManager().registerFormat (new StarvedFormat(), false);
    const auto starved = folder.getChildFile ("starved.wav");
    ASSERT_TRUE (starved.replaceWithText (juce::String (StarvedFormat::tag.data(), StarvedFormat::tag.size())));

    for (const auto& file : { corrupt, folder.getChildFile ("missing.wav"), starved })
    {
        const auto boxes = loadAndCollectBoxes (rig, file);
        ASSERT_EQ (boxes.size(), 1u) << file.getFileName();
        EXPECT_EQ (boxes.front().kind, cmn::MessageRequest::Kind::error);

        if (file == starved)
        {
            EXPECT_EQ (boxes.front().text, "Memory error!");
        }

        EXPECT_TRUE (rig.player->isPlaying()) << file.getFileName();
        EXPECT_EQ (rig.player->getAudioFileName(), "old");
        rig.tap.peak = 0.0f;
        ASSERT_TRUE (test::waitUntil ([&] { return rig.tap.peak > 0.2f; })) << "the old track is heard";
    }

    rig.stopPlayer();
    rig.stopAudio();
    folder.deleteRecursively();
}

TEST (AudioLoadScreen, CancellingTheProgressWindowEndsTheLoadWithoutAWord)
{
    test::TestServices services;
    test::TrackFolder tracks;
    // Long enough that the copy is still running when Cancel is pressed.
    const auto tone = test::sine (440.0, 0.25f, 44100 * 240, 44100.0);
    const auto file = tracks.wav ("long.wav", { tone, tone });

    bool called = false;
    const auto job =
        VyrAudioFile::loadAsync (cmn::FileURL (file), [&] (const auto&, const juce::Result&) { called = true; });

    juce::AlertWindow* window = nullptr;
    ASSERT_TRUE (test::waitUntil (
        [&]
        {
            window = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
            return window != nullptr;
        }));
    juce::Button* cancel = nullptr;
    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child);
            button != nullptr && button->getButtonText() == "Cancel")
            cancel = button;
    ASSERT_NE (cancel, nullptr);
    cancel->triggerClick();
    ASSERT_TRUE (test::waitUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    for (int turn = 0; turn < 40; ++turn)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    EXPECT_FALSE (called);
    EXPECT_TRUE (services.takeMessages().empty());
}

TEST (AudioLoadScreen, APlayerThatGoesDuringALoadEndsItAtOnceAndNothingArrives)
{
    test::TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, 44100 * 240, 44100.0);
    const auto file = tracks.wav ("long.wav", { tone, tone });

    auto rig = std::make_unique<test::PlayerRig>();
    VyrAudioFile::loadAsync (*rig->player, cmn::FileURL (file));
    ASSERT_TRUE (test::waitUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));

    // The load is asked to stop and joined; a load left running would outlive the services it reads through.
    const auto started = juce::Time::getMillisecondCounterHiRes();
    rig->transport.adoptPlayer (VyrTransport::Tool::backingTrack, nullptr);
    rig->player.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 1000.0);
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);

    for (int turn = 0; turn < 20; ++turn)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    EXPECT_TRUE (rig->services.takeMessages().empty());
}

} // namespace
} // namespace vyr
