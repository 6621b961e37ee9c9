#include "PlayerRig.h"

#include "support/AudioFiles.h"
#include "support/HeadlessEngine.h"
#include "tools/recorder/VyrRecorder.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

constexpr double rate = 44100.0;
constexpr int blockSize = 256;
constexpr int blockMicroseconds = int (blockSize * 1.0e6 / rate);

/** The program's audio as the standalone has it: the engine on the transport, the recorder first on the mixer and
    the backing-track player feeding it, on a device whose inputs carry a guitar's 1 kHz. */
struct LiveRig
{
    LiveRig()
    {
        using Settings = cmn::BaseRecorderSettings;
        for (const auto action : { Settings::showHistoryWindow, Settings::startRhythm, Settings::startBackingTrack,
                                   Settings::stopAnyPlayback })
            recorder->getSettings()->setAction (action, false);
        recorder->getSettings()->setChannelChoice (cmn::BaseRecorderSettings::ChannelChoice::output);
        transport.adoptPlayer (VyrTransport::Tool::recorder, recorder);
        transport.adoptPlayer (VyrTransport::Tool::backingTrack, player);
        transport.setOutputOff (false, false);
        mixer.addCallback (&transport);
        mixer.audioDeviceAboutToStart (&device);
        transport.attachProcessor (engine.processor.get());
    }

    ~LiveRig()
    {
        transport.clearProcessor();
        mixer.removeCallback (&transport);
        transport.adoptPlayer (VyrTransport::Tool::backingTrack, nullptr);
        transport.adoptPlayer (VyrTransport::Tool::recorder, nullptr);
        player.reset();
        recorder.reset();
        mixer.audioDeviceStopped();
        test::deliverPostedMessages();
    }

    /** Plays the seconds through the device, keeping the left output. */
    test::Signal play (double seconds)
    {
        test::Signal out;
        juce::AudioBuffer<float> inputs (2, blockSize), outputs (2, blockSize);

        for (int block = 0; block < int (seconds * rate) / blockSize; ++block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < blockSize; ++i)
                    inputs.setSample (c, i, guitar[(size_t) ((played + i) % guitar.size())]);
            played += blockSize;

            mixer.audioDeviceIOCallbackWithContext (inputs.getArrayOfReadPointers(), 2,
                                                    outputs.getArrayOfWritePointers(), 2, blockSize, {});
            out.insert (out.end(), outputs.getReadPointer (0), outputs.getReadPointer (0) + blockSize);
            test::deliverPostedMessages();
            // Some five times real time, which leaves the stretcher's worker its time; a sanitiser's slow worker
            // gets a quarter of real time.
            std::this_thread::sleep_for (std::chrono::microseconds (test::sanitised ? 4 * blockMicroseconds : 1000));
        }

        return out;
    }

    test::TestServices services;
    juce::AudioDeviceManager devices;
    OutputMixer mixer;
    VyrTransport transport { devices, mixer };
    test::DeviceStub device { 2, 2, {}, rate, blockSize };
    std::shared_ptr<VyrRecorder> recorder = std::make_shared<VyrRecorder> (transport);
    std::shared_ptr<VyrAudioPlayer> player = std::make_shared<VyrAudioPlayer> (transport, recorder.get());
    test::HeadlessEngine engine { rate, blockSize };
    const test::Signal guitar = test::sine (1000.0, 0.1f, int (rate), rate);
    int played = 0;
};

test::Signal readLeft (const juce::File& file)
{
    const auto content = test::readAudioFile (file);
    if (content.getNumChannels() == 0)
        return {};
    return test::Signal (content.getReadPointer (0), content.getReadPointer (0) + content.getNumSamples());
}

TEST (AudioPlayer, IsHeardAndRecordedBesideTheLiveGuitar)
{
    LiveRig rig;
    test::TrackFolder tracks;
    const auto tone = test::sine (440.0, 0.25f, int (rate) * 3, rate);
    ASSERT_TRUE (rig.player->setLoadedFile (test::loadTrack (tracks.wav ("track.wav", { tone, tone }, rate))));

    // The engine builds its chain on a thread of its own, and plays the guitar once it has.
    ASSERT_TRUE (test::waitUntil ([&] { return test::levelAtDb (rig.play (0.1), 1000.0, rate) > -40.0; }));

    for (const int percent : { 100, 75 })
    {
        rig.player->setPlaybackRatePercent (percent);
        rig.player->setPositionSeconds (0.0);
        rig.recorder->start();
        ASSERT_TRUE (rig.recorder->isPlaying());
        const auto target = rig.recorder->getRecorder()->getCurrentFile();
        rig.player->start();
        const auto output = rig.play (1.0);
        const auto heard = test::skip (output, int (rate / 4));
        rig.player->stop();
        rig.recorder->stop();

        const auto recorded = readLeft (target);
        ASSERT_GT (recorded.size(), size_t (rate / 2)) << percent;
        const auto kept = test::skip (recorded, int (rate / 4));

        for (const auto& [what, signal] : { std::pair { "heard", heard }, std::pair { "recorded", kept } })
        {
            EXPECT_GT (test::levelAtDb (signal, 1000.0, rate), -40.0) << what << " guitar at " << percent;
            // The tone's own amplitude: the stretcher holds a steady tone to a tenth of a dB, and the estimate over
            // three quarters of a second leaks about as much. A sanitiser's slow worker falls behind and leaves gaps.
            const auto track = test::levelAtDb (signal, 440.0, rate);
            EXPECT_GT (track, test::toDb (0.25) - (test::sanitised ? 6.0 : 0.3)) << what << " track at " << percent;
            EXPECT_LT (track, test::toDb (0.25) + 0.3) << what << " track at " << percent;
            // No dropout: the guitar alone would be some 8 dB below the tone.
            if (! test::sanitised)
            {
                EXPECT_GT (test::quietestDb (signal, rate), test::toDb (0.25 / std::sqrt (2.0)) - 1.5)
                    << what << " track at " << percent;
            }
        }
    }
}

} // namespace
} // namespace vyr
