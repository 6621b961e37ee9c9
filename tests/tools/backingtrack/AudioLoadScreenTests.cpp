#include "PlayerRig.h"

#include "support/Watched.h"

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

    // The load's completion posts all that it has to say at once.
    test::deliverPostedMessages();
    std::ranges::move (rig.services.takeMessages(), std::back_inserter (boxes));
    return boxes;
}

/** Files that begin with its tag seem to hold stereo of the given length, whose reads give silence and then what the
    test says: whether they succeed, or an exception. Other files are left to the real formats. */
struct TaggedFormat final : juce::AudioFormat
{
    using Read = std::function<bool()>;

    struct Reader final : juce::AudioFormatReader
    {
        Reader (juce::InputStream* source, juce::int64 length, Read r)
            : AudioFormatReader (source, "Tagged"),
              read (std::move (r))
        {
            sampleRate = 44100.0;
            bitsPerSample = 16;
            lengthInSamples = length;
            numChannels = 2;
        }

        bool readSamples (int* const* channels, int numChannels, int offset, juce::int64, int count) override
        {
            for (int channel = 0; channel < numChannels; ++channel)
                if (channels[channel] != nullptr)
                    std::fill_n (channels[channel] + offset, count, 0);

            return read();
        }

        const Read read;
    };

    TaggedFormat (std::string_view t, juce::int64 length, Read r)
        : AudioFormat ("Tagged", ".wav"),
          tag (t),
          lengthInSamples (length),
          read (std::move (r))
    {
    }

    /** A file of the format at the place. */
    juce::File write (const juce::File& file) const
    {
        EXPECT_TRUE (file.replaceWithData (tag.data(), tag.size()));
        return file;
    }

    juce::Array<int> getPossibleSampleRates() override { return { 44100 }; }
    juce::Array<int> getPossibleBitDepths() override { return { 16 }; }
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }

    juce::AudioFormatReader* createReaderFor (juce::InputStream* source, bool deleteStreamIfOpeningFails) override
    {
        std::string start (tag.size(), '\0');

        if (source->read (start.data(), (int) tag.size()) == (int) tag.size() && start == tag)
            return new Reader (source, lengthInSamples, read);

        if (deleteStreamIfOpeningFails)
            delete source;

        return nullptr;
    }

    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int,
                                              const juce::StringPairArray&, int) override
    {
        return nullptr;
    }

    const std::string tag;
    const juce::int64 lengthInSamples;
    const Read read;
};

/** A track with no end: its load goes on until it is stopped, or until the test lets go, which makes the reads fail.
    It outlives whatever loads it. */
struct EndlessTrack
{
    /** Lets go when it goes, so that a load that was not stopped can still be joined after it. */
    struct Release
    {
        ~Release() { track.letGo = true; }
        EndlessTrack& track;
    };

    /** Registers the format with the services' formats, and writes the file in the folder. */
    juce::File write (test::TestServices& services, const juce::File& folder)
    {
        auto format = std::make_unique<TaggedFormat> ("ENDLESS!", std::numeric_limits<juce::int64>::max(),
                                                      [this]
                                                      {
                                                          reading.signal();
                                                          return ! letGo.load();
                                                      });
        const auto file = format->write (folder.getChildFile ("endless.wav"));
        services.getFormatManager().registerFormat (format.release(), false);
        return file;
    }

    juce::WaitableEvent reading { true };
    std::atomic<bool> letGo { false };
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

    // A second of stereo that runs out of memory when it is read.
    auto starvedFormat = std::make_unique<TaggedFormat> ("STARVED!", 44100, []() -> bool { throw std::bad_alloc(); });
    const auto starved = starvedFormat->write (folder.getChildFile ("starved.wav"));
    rig.services.getFormatManager().registerFormat (starvedFormat.release(), false);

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
    EndlessTrack track;
    const auto file = track.write (services, tracks.folder);

    bool called = false;
    const auto job =
        VyrAudioFile::loadAsync (cmn::FileURL (file), [&] (const auto&, const juce::Result&) { called = true; });
    const EndlessTrack::Release release { track };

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
    ASSERT_TRUE (test::waitUntil ([&] { return job->isFinished(); })) << "the load ran on";
    test::deliverPostedMessages();

    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    EXPECT_FALSE (called);
    EXPECT_TRUE (services.takeMessages().empty());
}

TEST (AudioLoadScreen, APlayerThatGoesDuringALoadEndsItAndNothingArrives)
{
    test::TrackFolder tracks;
    EndlessTrack track;
    auto rig = std::make_unique<test::PlayerRig>();
    const EndlessTrack::Release release { track };

    VyrAudioFile::loadAsync (*rig->player, cmn::FileURL (track.write (rig->services, tracks.folder)));
    ASSERT_TRUE (track.reading.wait (30000)) << "the load reads the track";
    ASSERT_NE (juce::Component::getCurrentlyModalComponent(), nullptr);

    // The load is asked to stop and joined; a load left running would outlive the services it reads through.
    EXPECT_TRUE (test::returnsWhileHeld (
        [&]
        {
            rig->transport.adoptPlayer (VyrTransport::Tool::backingTrack, nullptr);
            rig->player.reset();
        },
        [&] { track.letGo = true; }))
        << "the player waited for the load";
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);

    test::deliverPostedMessages();
    EXPECT_TRUE (rig->services.takeMessages().empty());
}

} // namespace
} // namespace vyr
