#include "engine/PlainAudioProcessor.h"
#include "support/AllocationGuard.h"
#include "support/DeviceStub.h"
#include "support/HeadlessEngine.h"
#include "tools/transport/MasterLevelWatcher.h"
#include "tools/transport/VyrTransport.h"

#include <gmock/gmock.h>

#include <thread>

namespace
{
using test::DeviceStub;
using vyr::OutputMixer;
using vyr::VyrTransport;

/** Multiplies every channel by a factor, and remembers what it was given. */
class ScalingProcessor : public vyr::PlainAudioProcessor
{
public:
    explicit ScalingProcessor (float factor = 1.0f) : factor (factor) {}

    void prepareToPlay (double rate, int) override { preparedRate = rate; }
    void releaseResources() override { ++releases; }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        lastChannels.clear();

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            lastChannels.push_back (buffer.getSample (channel, 0));

        buffer.applyGain (factor);
        ++blocks;
    }

    const juce::String getName() const override { return "scale"; }

    const float factor;
    double preparedRate = 0.0;
    int releases = 0, blocks = 0;
    std::vector<float> lastChannels;
};

/** Plays a constant on every output, standing in for a tool that makes its own sound. */
struct ConstantSource : juce::AudioIODeviceCallback
{
    explicit ConstantSource (float value) : value (value) {}

    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            juce::FloatVectorOperations::fill (outputs[channel], value, numSamples);

        order.push_back (value);
    }

    void audioDeviceAboutToStart (juce::AudioIODevice*) override { ++starts; }
    void audioDeviceStopped() override { ++stops; }

    const float value;
    int starts = 0, stops = 0;
    inline static std::vector<float> order;
};

/** Feeds a device block of constant inputs through a callback, with the given value on input channel n as n + 1. */
std::vector<float> runBlock (juce::AudioIODeviceCallback& callback, int numIns, int numOuts, int numSamples = 64)
{
    juce::AudioBuffer<float> inputs (std::max (1, numIns), numSamples), outputs (std::max (1, numOuts), numSamples);

    for (int channel = 0; channel < numIns; ++channel)
        juce::FloatVectorOperations::fill (inputs.getWritePointer (channel), (float) channel + 1.0f, numSamples);

    callback.audioDeviceIOCallbackWithContext (inputs.getArrayOfReadPointers(), numIns,
                                               outputs.getArrayOfWritePointers(), numOuts, numSamples, {});
    std::vector<float> last;

    for (int channel = 0; channel < numOuts; ++channel)
        last.push_back (outputs.getSample (channel, numSamples - 1));

    return last;
}

struct RecordingListener : VyrTransport::Listener
{
    void outputOffChanged (bool off) override { events.push_back (off ? "off" : "on"); }
    void masterGainChanged (float dB) override { events.push_back ("gain " + juce::String (dB, 1)); }
    void audioDeviceStarted() override { events.push_back ("started"); }
    void rhythmStarted() override { events.push_back ("rhythm started"); }
    void rhythmStopped() override { events.push_back ("rhythm stopped"); }
    void looperPositionChanged (int value) override { events.push_back ("looper at " + juce::String (value)); }

    std::vector<juce::String> take()
    {
        test::deliverPostedMessages();
        return std::exchange (events, {});
    }

    std::vector<juce::String> events;
};

/** A tool that only says that it starts and stops. */
class PlayerStub : public vyr::VyrBasePlayer
{
public:
    using VyrBasePlayer::notifyPlayerStarted, VyrBasePlayer::notifyPlayerStopped, VyrBasePlayer::notifyPositionChanged,
        VyrBasePlayer::notifyStateChanged;
    using VyrBasePlayer::VyrBasePlayer;

    void start() override { playing = true, notifyPlayerStarted(); }
    bool isPlaying() const override { return playing; }
    void stop() override { playing = false, notifyPlayerStopped(), ++stops; }

    bool playing = false;
    int stops = 0;
};

class Transport : public testing::Test
{
protected:
    void start (int ins, int outs) { transport.audioDeviceAboutToStart (&devices.emplace_back (ins, outs)); }

    test::TestServices services;
    juce::AudioDeviceManager deviceManager; // never opened
    OutputMixer mixer;
    VyrTransport transport { deviceManager, mixer };
    RecordingListener listener;
    std::list<DeviceStub> devices;

    void SetUp() override { transport.addListener (&listener); }
    void TearDown() override { transport.removeListener (&listener); }
};
} // namespace

TEST_F (Transport, LaysTheDeviceChannelsOutForTheProcessor)
{
    struct Case
    {
        int ins, outs;
        std::vector<float> processorSees, deviceHears;
    };

    const Case cases[] {
        { 2, 4, { 1, 2, 0, 0 }, { 2, 4, 0, 0 } }, // the missing inputs are zeros
        { 4, 2, { 1, 2, 3, 4 }, { 2, 4 } },       // the extra inputs live in a buffer that nobody hears
        { 2, 2, { 1, 2 }, { 2, 4 } },
    };

    for (const auto& [ins, outs, processorSees, deviceHears] : cases)
    {
        ScalingProcessor processor (2.0f);
        start (ins, outs);
        transport.setOutputOff (false, false);
        transport.setProcessor (&processor);

        EXPECT_THAT (runBlock (transport, ins, outs), testing::ElementsAreArray (deviceHears)) << ins << " " << outs;
        EXPECT_THAT (processor.lastChannels, testing::ElementsAreArray (processorSees));
        transport.setProcessor (nullptr);
    }
}

TEST_F (Transport, KeepsProcessingWhileTheOutputIsOffAndStartsSoWithoutSayingSo)
{
    EXPECT_TRUE (transport.isOutputOff());
    EXPECT_THAT (listener.take(), testing::IsEmpty());

    ScalingProcessor processor;
    start (2, 2);
    transport.setProcessor (&processor);
    EXPECT_THAT (runBlock (transport, 2, 2), testing::ElementsAre (0, 0));
    EXPECT_EQ (processor.blocks, 1);

    transport.setOutputOff (false, true);
    transport.setOutputOff (false, true); // no change, so no word
    EXPECT_THAT (runBlock (transport, 2, 2), testing::ElementsAre (1, 2));

    transport.toggleOutputOff();
    EXPECT_THAT (listener.take(), testing::ElementsAre ("started", "on", "off"));
    transport.setProcessor (nullptr);
}

TEST_F (Transport, PreparesAProcessorOnlyOnceTheDeviceFormatIsKnown)
{
    ScalingProcessor processor;
    transport.setOutputOff (false, false);
    transport.setProcessor (&processor);
    EXPECT_EQ (processor.preparedRate, 0.0);
    EXPECT_THAT (runBlock (transport, 2, 2), testing::ElementsAre (0, 0)) << "no format, no channel list";

    start (2, 2);
    EXPECT_EQ (processor.preparedRate, DeviceStub::rate);
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_THAT (runBlock (transport, 2, 2), testing::ElementsAre (1, 2));

    transport.audioDeviceStopped();
    const auto releases = processor.releases;
    transport.setProcessor (nullptr); // was released when the device stopped
    EXPECT_EQ (processor.releases, releases);
}

TEST_F (Transport, SetsTheMasterGainInDecibelsDownToSilence)
{
    EXPECT_FLOAT_EQ (transport.getMasterGainDb(), 0.0f);

    transport.setMasterGainDb (-6.0f);
    EXPECT_NEAR (mixer.getMasterGain(), std::pow (10.0f, -0.3f), 1e-6);

    transport.setMasterGainDb (-120.0f);
    EXPECT_EQ (mixer.getMasterGain(), 0.0f);
    EXPECT_EQ (transport.getMasterGainDb(), -100.0f);

    transport.setMasterGainDb (-100.0f); // the value that is current already
    EXPECT_THAT (listener.take(), testing::ElementsAre ("gain -6.0", "gain -100.0"));
}

TEST_F (Transport, RoundsALengthPastTheNextBeatOfTheRhythmPlayerAndLeavesItWithoutOne)
{
    struct Case
    {
        juce::int64 samples;
        double rate, bpm;
        int beatUnit;
        juce::int64 expected;
    };

    constexpr Case cases[] {
        // samples   rate    bpm  unit  expected
        { 24000, 48000.0, 120.0, 4, 48000 }, // a whole beat gets one more
        { 23999, 48000.0, 120.0, 4, 24000 }, { 0, 48000.0, 120.0, 4, 24000 },
        { 30000, 48000.0, 120.0, 8, 36000 },                                  // eighths of a quarter second
        { 30000, 44100.0, 90.0, 4, 58800 },  { 24000, 0.0, 120.0, 4, 24000 }, // no device
    };

    transport.setTempo (120.0);
    transport.setTimeSignature (4, 4);
    EXPECT_EQ (transport.roundUpToBeat (23999, 48000.0), 23999) << "no rhythm player";

    transport.adoptPlayer (VyrTransport::Tool::rhythm, std::make_shared<PlayerStub> (&transport));

    for (const auto& c : cases)
    {
        transport.setTempo (c.bpm);
        transport.setTimeSignature (4, c.beatUnit);
        EXPECT_EQ (transport.roundUpToBeat (c.samples, c.rate), c.expected) << c.samples << " at " << c.rate;
    }

    transport.adoptPlayer (VyrTransport::Tool::rhythm, nullptr);
}

TEST_F (Transport, AMicrophoneInputIsNoAudioInterface)
{
    for (const auto& [names, connected] : { std::pair { juce::StringArray { "In 1", "In 2" }, true },
                                            std::pair { juce::StringArray { "In 1", "Headset Microphone" }, false } })
    {
        transport.audioDeviceAboutToStart (&devices.emplace_back (2, 2, names));
        EXPECT_EQ (transport.hasAudioInterface(), connected) << names.joinIntoString (", ");
    }
}

TEST_F (Transport, ReportsEachChangeOfAPlayerOnceAndStopsEveryPlayer)
{
    auto rhythm = std::make_shared<PlayerStub> (&transport);
    auto looper = std::make_shared<PlayerStub> (&transport);
    transport.adoptPlayer (VyrTransport::Tool::rhythm, rhythm);
    transport.adoptPlayer (VyrTransport::Tool::looper, looper);

    rhythm->start();
    rhythm->notifyPlayerStarted(); // a second start changes nothing
    looper->notifyPositionChanged (7, true);
    EXPECT_THAT (listener.take(), testing::ElementsAre ("rhythm started", "looper at 7"));
    EXPECT_TRUE (transport.isRhythmPlaying());

    rhythm->restarting = true;
    rhythm->notifyPlayerStopped();
    rhythm->restarting = false;
    EXPECT_THAT (listener.take(), testing::IsEmpty());

    transport.stopAllPlayers();
    EXPECT_EQ (rhythm->stops, 1);
    EXPECT_EQ (looper->stops, 1) << "a player that has not reported its start is stopped too";
    EXPECT_THAT (listener.take(), testing::ElementsAre ("rhythm stopped"));
}

TEST_F (Transport, AReportThatOutlivesItsPlayerCallsNobody)
{
    struct Counter : vyr::VyrBasePlayer::Listener
    {
        void playerStarted (vyr::VyrBasePlayer*) override { ++calls; }
        void playerStopped (vyr::VyrBasePlayer*) override { ++calls; }
        void playerStateChanged (vyr::VyrBasePlayer*) override { ++calls; }
        void playerLooped (vyr::VyrBasePlayer*) override { ++calls; }
        void playerPositionChanged (vyr::VyrBasePlayer*, int) override { ++calls; }
        int calls = 0;
    } counter;

    auto player = std::make_unique<PlayerStub> (&transport);
    player->addListener (&counter);
    player->addListener (&counter);

    player->notifyPositionChanged (1, false);
    EXPECT_EQ (counter.calls, 1) << "at once, and once only";

    player->notifyStateChanged();
    player.reset();
    test::deliverPostedMessages();
    EXPECT_EQ (counter.calls, 1);
}

TEST_F (Transport, AnAudioErrorStopsThePlayersOnTheMessageThread)
{
    auto recorder = std::make_shared<PlayerStub> (&transport);
    transport.adoptPlayer (VyrTransport::Tool::recorder, recorder);
    recorder->start();
    test::deliverPostedMessages();

    std::thread ([&] { transport.audioDeviceError ("gone"); }).join();
    EXPECT_EQ (recorder->stops, 0);
    test::deliverPostedMessages();
    EXPECT_EQ (recorder->stops, 1);
}

TEST (OutputMixer, SumsItsCallbacksRecorderFirstAndAppliesTheMasterGain)
{
    OutputMixer mixer;
    ConstantSource tool (0.25f), recorder (0.5f);
    DeviceStub device (2, 2);

    mixer.audioDeviceAboutToStart (&device);
    mixer.addCallback (&tool);
    mixer.addCallback (&recorder, true);
    EXPECT_EQ (tool.starts, 1) << "a callback that joins a running device is started";

    ConstantSource::order.clear();
    EXPECT_THAT (runBlock (mixer, 2, 2), testing::ElementsAre (0.75f, 0.75f));
    EXPECT_THAT (ConstantSource::order, testing::ElementsAre (0.5f, 0.25f));

    mixer.setMasterGain (0.5f);
    const auto rampBlocks = OutputMixer::gainRampSamples / 64 + 1;

    for (int block = 0; block < rampBlocks; ++block)
        runBlock (mixer, 2, 2);

    EXPECT_THAT (runBlock (mixer, 2, 2), testing::ElementsAre (0.375f, 0.375f));

    mixer.removeCallback (&tool);
    mixer.removeCallback (&recorder);
    EXPECT_EQ (tool.stops, 1);
}

TEST (OutputMixerThreads, ACallbackAddedWhileTheDeviceStartsIsStartedOnce)
{
    struct StartCounter : juce::AudioIODeviceCallback
    {
        void audioDeviceIOCallbackWithContext (const float* const*, int, float* const*, int, int,
                                               const juce::AudioIODeviceCallbackContext&) override
        {
        }

        void audioDeviceAboutToStart (juce::AudioIODevice*) override { ++starts; }
        void audioDeviceStopped() override {}
        std::atomic<int> starts { 0 };
    };

    DeviceStub device (2, 2);

    // The device starts on a thread of its own; whichever comes first, the callback hears of the start once.
    for (int round = 0; round < 300; ++round)
    {
        OutputMixer mixer;
        StartCounter callback;
        std::thread deviceThread ([&] { mixer.audioDeviceAboutToStart (&device); });
        mixer.addCallback (&callback);
        deviceThread.join();

        ASSERT_EQ (callback.starts, 1) << "round " << round;
        mixer.removeCallback (&callback);
    }
}

TEST (OutputMixer, MetersEachChannelAfterTheGainAndHoldsAClip)
{
    struct LeftOnly : juce::AudioIODeviceCallback
    {
        void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                               int numSamples, const juce::AudioIODeviceCallbackContext&) override
        {
            juce::FloatVectorOperations::fill (outputs[0], level, numSamples);

            for (int channel = 1; channel < numOutputs; ++channel)
                juce::FloatVectorOperations::clear (outputs[channel], numSamples);
        }

        void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
        void audioDeviceStopped() override {}

        float level = 1.5f;
    } source;

    OutputMixer mixer;
    DeviceStub device (2, 2);
    mixer.audioDeviceAboutToStart (&device);
    mixer.addCallback (&source);
    runBlock (mixer, 2, 2);

    const cmn::MasterLevelWatcher watcher ("Master output level", mixer);
    bool clipped = false;
    EXPECT_FLOAT_EQ ((float) watcher.getLevel (0, clipped), 1.5f);
    EXPECT_TRUE (clipped);
    EXPECT_EQ (watcher.getLevel (1, clipped), 0.0);
    EXPECT_FALSE (clipped);
    EXPECT_FLOAT_EQ ((float) watcher.getLevel (2, clipped), 1.5f);
    EXPECT_TRUE (clipped) << "either channel";

    source.level = 0.0f;
    runBlock (mixer, 2, 2, 1000);
    EXPECT_NEAR (watcher.getLevel (0, clipped), 1.5 * std::pow (OutputMixer::peakDecayPerSample, 1000), 1e-4);
    EXPECT_TRUE (clipped) << "held for two seconds";

    mixer.removeCallback (&source);
}

TEST (TransportWithEngine, PlaysTheCurrentPresetAndTheMasterGainScalesIt)
{
    test::HeadlessEngine engine (DeviceStub::rate, DeviceStub::blockSize);
    juce::AudioDeviceManager deviceManager;
    OutputMixer mixer;
    VyrTransport transport (deviceManager, mixer);
    DeviceStub device (2, 2);

    mixer.addCallback (&transport);
    mixer.audioDeviceAboutToStart (&device);
    transport.attachProcessor (engine.processor.get());
    transport.setOutputOff (false, false);

    const auto playToneDb = [&]
    {
        const auto tone = test::sine (1000.0, 0.1f, (int) DeviceStub::rate / 2, DeviceStub::rate);
        test::Signal out;

        for (size_t start = 0; start + DeviceStub::blockSize <= tone.size(); start += DeviceStub::blockSize)
        {
            const float* inputs[] { tone.data() + start, tone.data() + start };
            float left[DeviceStub::blockSize], right[DeviceStub::blockSize];
            float* outputs[] { left, right };
            mixer.audioDeviceIOCallbackWithContext (inputs, 2, outputs, 2, DeviceStub::blockSize, {});
            out.insert (out.end(), left, left + DeviceStub::blockSize);
        }

        return test::levelAtDb (test::skip (out, (int) out.size() / 2), 1000.0, DeviceStub::rate);
    };

    const auto direct = engine.measureGainDb() + test::toDb (0.1);

    {
        float inLeft[DeviceStub::blockSize] {}, inRight[DeviceStub::blockSize] {};
        float outLeft[DeviceStub::blockSize] {}, outRight[DeviceStub::blockSize] {};
        const float* inputs[] { inLeft, inRight };
        float* outputs[] { outLeft, outRight };
        mixer.audioDeviceIOCallbackWithContext (inputs, 2, outputs, 2, DeviceStub::blockSize, {});
        EXPECT_EQ (test::countAllocations (
                       [&]
                       { mixer.audioDeviceIOCallbackWithContext (inputs, 2, outputs, 2, DeviceStub::blockSize, {}); }),
                   0)
            << "a device block";
    }
    EXPECT_NEAR (playToneDb(), direct, 0.5) << "the transport adds nothing to the preset's sound";

    transport.setMasterGainDb (-12.0f);
    EXPECT_NEAR (playToneDb(), direct - 12.0, 0.5);

    transport.setOutputOff (true, false);
    EXPECT_LT (playToneDb(), -200.0);

    transport.clearProcessor();
    mixer.removeCallback (&transport);
}

TEST (TransportThreads, TheSwitchTheGainAndTheToolsChangeWhileAudioRuns)
{
    test::TestServices services;
    juce::AudioDeviceManager deviceManager;
    OutputMixer mixer;
    VyrTransport transport (deviceManager, mixer);
    ScalingProcessor processor;
    ConstantSource tool (0.125f);
    DeviceStub device (2, 2);

    mixer.audioDeviceAboutToStart (&device);
    mixer.addCallback (&transport);
    transport.attachProcessor (&processor);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio (
        [&]
        {
            while (running)
            {
                runBlock (mixer, 2, 2);
                ++blocks;
                transport.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, 7, 64));
                transport.setTempo (90.0);
            }
        });

    // Both sides make some hundred changes, however the threads are scheduled.
    for (int round = 0; round < 200 || blocks < 200; ++round)
    {
        transport.toggleOutputOff();
        transport.setMasterGainDb ((float) -(round % 24));
        (round % 2 == 0 ? mixer.addCallback (&tool) : mixer.removeCallback (&tool));
        bool clipped = false;
        mixer.getLevel (0, clipped);
        transport.getPosition();
    }

    running = false;
    audio.join();
    EXPECT_EQ (transport.getPosition()->getBpm().orFallback (0.0), 90.0);
    mixer.removeCallback (&tool);
    transport.clearProcessor();
    mixer.removeCallback (&transport);
    test::deliverPostedMessages();
}

TEST (BeatSignal, AWaiterWakesOnTheNextBeatAndNotOnAnEarlierOne)
{
    vyr::BeatSignal beat;
    beat.signal(); // before the waiter looks: not its beat
    EXPECT_FALSE (beat.waitForNextBeat (0));
    EXPECT_FALSE (beat.waitForNextBeat (5));

    const auto seen = beat.getCount();
    std::atomic<bool> woke { false };
    std::thread waiter ([&] { woke = beat.waitForBeatAfter (seen, 10'000); });
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    EXPECT_FALSE (woke.load());

    beat.signal();
    waiter.join();
    EXPECT_TRUE (woke.load());
    EXPECT_TRUE (beat.waitForBeatAfter (seen, 0)); // a beat counted while nobody waited still counts
}
