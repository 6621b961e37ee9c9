#include "base/VyrAudioUtils.h"
#include "engine/ChangeLog.h"
#include "support/Presets.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using test::Signal;
using testing::ElementsAre;

Signal constant (float value, int length = 256)
{
    return Signal (static_cast<size_t> (length), value);
}

/** The outputs for steady inputs of 0.1 on the left and 0.2 on the right. */
std::pair<float, float> getSteadyOutput (test::HeadlessEngine& engine)
{
    engine.settle();
    const auto output = engine.play ({ constant (0.1f), constant (0.2f) });
    return { output.left.back(), output.right.back() };
}

auto areNear (float left, float right)
{
    return testing::Pair (testing::FloatNear (left, 1e-5f), testing::FloatNear (right, 1e-5f));
}

TEST (Processor, RoutesAndScalesItsInputs)
{
    test::HeadlessEngine engine;
    EXPECT_THAT (getSteadyOutput (engine), areNear (0.1f, 0.1f));

    engine->setInputMode (toInputMode (7));
    EXPECT_THAT (getSteadyOutput (engine), areNear (0.2f, 0.2f));

    test::ChangeLog log (*engine.processor);
    engine->setInputMode (toInputMode (-3));
    engine->setInputGain (3.0f, false);
    engine->setInputGain (1.5f, true);
    engine->setOutputGain (0.25f, true);
    engine->setOutputGain (std::numeric_limits<float>::infinity(), true);
    engine->setBalance (-0.25f);
    EXPECT_THAT (getSteadyOutput (engine), areNear (0.0375f, 0.05625f));
    EXPECT_THAT (log.inputGains, ElementsAre (1.5));

    engine->setBalance (2.0f);
    EXPECT_THAT (getSteadyOutput (engine), areNear (0.0f, 0.075f));

    engine->closeDevice();
    EXPECT_THAT (getSteadyOutput (engine), areNear (0.15f, 0.3f));

    // Unprepared, nothing of the host's buffer is passed on, whatever it holds.
    engine->releaseResources();
    EXPECT_THAT (getSteadyOutput (engine), areNear (0.0f, 0.0f));
    const auto damaged = engine.play (
        { constant (std::numeric_limits<float>::quiet_NaN()), constant (std::numeric_limits<float>::infinity()) });
    EXPECT_EQ (test::peakDb (damaged.left), test::silenceDb);
    EXPECT_EQ (test::peakDb (damaged.right), test::silenceDb);
}

TEST (Processor, SoundsTheSameAtAnyRateAndBlockLengthInMonoAndStereo)
{
    const auto preset = test::makePreset ({ test::makeEffect (EffectTypeId::gain, { 40 }) });
    std::optional<double> expectedDb;

    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        test::HeadlessEngine engine (rate, 128);
        engine->setInputMode (InputMode::both);
        engine.load (preset);
        expectedDb = expectedDb.value_or (engine.measureGainDb() + test::toDb (0.05));

        const auto length = static_cast<int> (rate / 2);
        const auto low = test::sine (440.0, 0.05f, length, rate), high = test::sine (3000.0, 0.05f, length, rate);
        const auto lengths = test::randomBlockLengths (length, 1000);
        const auto stereo = test::playBlocks (*engine.processor, { low, high }, lengths);
        const auto mono = test::playBlocks (*engine.processor, { low, {} }, lengths);

        for (const auto& [output, frequency] :
             { std::pair (stereo.left, 440.0), { stereo.right, 3000.0 }, { mono.left, 440.0 } })
        {
            const auto settled = test::skip (output, length / 2);
            EXPECT_NEAR (test::levelAtDb (settled, frequency, rate), *expectedDb, 0.1) << rate;
            EXPECT_LT (test::residualDb (settled, frequency, rate), -80.0) << rate;
        }
    }
}

TEST (Processor, FadesInAfterPreparationThroughTheChainFromTheFirstBlock)
{
    test::HeadlessEngine engine;
    engine.load (test::makePreset ({ test::makeEffect (EffectTypeId::volumePedal, { 0 }) }));

    engine->prepareToPlay (test::defaultRate, 512);
    EXPECT_LT (test::peakDb (engine.play (constant (0.5f, 4096)).left), -90.0);

    engine->setProcessingActive (false);
    const auto toDry = engine.play (constant (0.5f, 4096)).left;
    EXPECT_LT (test::largestStep (toDry), 0.001);
    EXPECT_FLOAT_EQ (toDry.back(), 0.5f);

    // At the rate and size that are prepared too, as a host that prepares again expects to start afresh.
    engine->prepareToPlay (test::defaultRate, 512);
    EXPECT_LT (engine.play (constant (0.5f)).left[0], 0.001f);

    engine->prepareToPlay (test::defaultRate, 256);
    EXPECT_NEAR (engine.play (constant (0.5f, 4096)).left[1102], 0.25f, 0.001f);
}

TEST (Processor, AResetLeavesNothingRingingOn)
{
    using enum vyr::EffectTypeId;
    test::HeadlessEngine engine;
    engine.load (test::makePreset ({ test::makeEffect (modDelay), test::makeEffect (reverbHall) }));
    engine.play (test::pluck (220.0, 0.5f, static_cast<int> (engine.sampleRate / 4)));

    engine->reset();
    engine.settle();
    EXPECT_LT (test::peakDb (engine.play (test::silence (4096)).left), -120.0);
}

TEST (Processor, FeedsTapsAndTheAuditionPieceByPieceAtTheHostsRate)
{
    using Call = std::tuple<AudioTap::Stage, int, int>;

    struct Tap : AudioTap
    {
        void tap (juce::AudioBuffer<float>& piece, Stage stage, int offset) override
        {
            calls.emplace_back (stage, offset, piece.getNumSamples());
            lastSamples[stage] = piece.getSample (1, 0);
        }

        std::vector<Call> calls;
        std::map<Stage, float> lastSamples;
    } tap;

    struct Loop : Audition
    {
        void prepareToPlay (int, double sampleRate) override { rate = sampleRate; }
        void releaseResources() override { rate = 0.0; }
        State getState() const noexcept override { return state; }
        void recordBlock (const float*, const float* right, int, int) override { recorded = right[0]; }
        void pushLevel (std::span<const float>) override {}

        void renderPlayback (juce::AudioBuffer<float>& piece, int) override
        {
            for (const auto channel : { 0, 1 })
                std::fill_n (piece.getWritePointer (channel), piece.getNumSamples(), recorded);
        }

        State state = State::recording;
        double rate = 0.0;
        float recorded = 0.0f;
    };

    test::HeadlessEngine engine (48000.0, 512);
    engine->setInputGain (1.5f, false);
    engine->setOutputGain (0.25f, false);
    engine->setAudition (std::make_unique<Loop>());
    auto& loop = dynamic_cast<Loop&> (*engine->getAudition());
    EXPECT_EQ (loop.rate, 48000.0);

    getSteadyOutput (engine);
    loop.state = Audition::State::playing;
    engine.settle();
    engine->setTaps (&tap, nullptr);
    test::playBlocks (*engine.processor, { constant (0.0f, 1000), constant (0.0f, 1000) }, { 1000 });

    using enum AudioTap::Stage;
    EXPECT_THAT (tap.calls, ElementsAre (Call (input, 0, 512), Call (output, 0, 512), Call (input, 512, 488),
                                         Call (output, 512, 488)));
    EXPECT_FLOAT_EQ (tap.lastSamples[input], 0.15f);
    EXPECT_NEAR (tap.lastSamples[output], 0.0375f, 1e-4f);
}

TEST (Processor, FeedsAndMutesForTheTunerWhileItsPopupIsShown)
{
    struct Popup : cmn::TunerInterface
    {
        void update (float, int newNote, int) override { note = newNote; }
        bool isOutputMuted() const override { return true; }
        float getReferenceFrequency() const override { return 440.0f; }
        int note = noNote;
    } popup;

    test::HeadlessEngine engine;
    engine->tunerPopupLauncher = [&] (VyrDevice&) { return &popup; };
    engine.getDevice().toggleTunerPopup();
    EXPECT_THAT (getSteadyOutput (engine), areNear (0.0f, 0.0f));

    const auto lowE = test::sine (82.41, 0.2f, 8192);
    EXPECT_TRUE (test::waitUntil ([&] { return engine.play (lowE), popup.note == 7; }));

    engine.getDevice().tunerPopupClosed();
    EXPECT_THAT (getSteadyOutput (engine), areNear (0.1f, 0.1f));
}

TEST (Processor, HoldsItsLevelsToTheReachOfTheirControlsAndItsOutputToTwelveDecibelsOverFullScale)
{
    constexpr auto top = VyrAudioUtils::maximumGain;
    test::HeadlessEngine engine;

    for (const auto& [asked, held] : { std::pair (1e30f, top), { 1e20f, top }, { -1.0f, 0.0f }, { 1.5f, 1.5f } })
    {
        engine->setInputGain (asked, false);
        engine->setOutputGain (asked, false);
        EXPECT_EQ (engine->getInputGain(), held) << asked;
        EXPECT_EQ (engine->getOutputGain(), held) << asked;
    }

    // However loud a chain gets, even past what a float holds, what leaves is finite and no louder than +12 dBFS.
    const auto booster = test::makeEffect (EffectTypeId::gain);
    booster->setParamValue (0, booster->getParam (0)->getMaximum());
    engine->setInputGain (top, false);
    engine->setOutputGain (top, false);

    for (const auto length : { 100, 1000 })
    {
        engine.load (test::makePreset (EffectList (static_cast<size_t> (length), booster)));
        const auto output = engine.play (test::sine (440.0, 1.0f, 4096));

        for (const auto& channel : { output.left, output.right })
        {
            EXPECT_TRUE (test::allFinite (channel)) << length;
            EXPECT_LE (test::peakDb (channel), test::toDb (SignalPath::outputLimit)) << length;
        }
    }
}

TEST (Processor, TakesInfiniteInputAsSilenceAndClampsTheRestAtSixDecibelsOverFullScale)
{
    constexpr double rate = 48000.0;
    constexpr int start = 12000, length = 12000; // a quarter of a second of damage
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    // A fresh engine each time, so that no reverb tail carries over.
    const auto playThroughReverb = [] (float damage)
    {
        test::HeadlessEngine engine (rate);
        engine.load (test::makePreset ({ test::makeEffect (EffectTypeId::reverbHall) }));

        auto input = test::pluck (110.0, 0.5f, 5 * start, rate);
        std::fill_n (input.begin() + start, length, damage);
        return engine.play (input).left;
    };

    for (const auto& [damage, sameAs] : { std::pair (infinity, 0.0f),
                                          { -infinity, 0.0f },
                                          { 1000.0f, SignalPath::inputLimit },
                                          { -1000.0f, -SignalPath::inputLimit } })
    {
        // The hall's modulation runs on while a fresh engine waits for its chain, for as many blocks as the builder
        // takes, so two runs differ by a few millionths; the damage itself left a difference of over a thousand.
        const auto output = playThroughReverb (damage);
        EXPECT_LT (test::largestDifference (output, playThroughReverb (sameAs)), 1.0e-4) << damage;
        EXPECT_LE (test::peakDb (output), test::toDb (SignalPath::outputLimit)) << damage;
    }
}

TEST (Processor, LeavesNoDenormalNumbersInTheHostsBufferWhileTheHostsBypassFades)
{
    // Just above the smallest normal number, so that the fade takes the bypassed signal below it while the
    // processed one, at no output gain, is silent.
    const auto tiny = 2.0f * std::numeric_limits<float>::min();
    test::HeadlessEngine engine;
    engine->setOutputGain (0.0f, false);
    engine.settle();
    auto numDenormal = 0;

    for (const auto bypassed : { true, false, true })
    {
        for (int block = 0; block < 40; ++block)
        {
            auto input = constant (tiny, engine.blockSize);
            float* const channels[] { input.data() };
            juce::AudioBuffer<float> buffer (channels, 1, engine.blockSize);
            juce::MidiBuffer midi;

            if (bypassed)
                engine->processBlockBypassed (buffer, midi);
            else
                engine->processBlock (buffer, midi);

            numDenormal += static_cast<int> (
                std::ranges::count_if (input, [] (float sample) { return std::fpclassify (sample) == FP_SUBNORMAL; }));
        }
    }

    EXPECT_EQ (numDenormal, 0);
}

TEST (Processor, ReportsTheLoadOfAChainOnly)
{
    for (const auto& [percent, load] : { std::pair (0.5, 0), { 20.79, 71 }, { 20.81, 53 }, { 500.0, 125 } })
        EXPECT_EQ (VyrDeviceManager::toDspLoad (percent), load);

    test::HeadlessEngine engine;
    engine.play (test::silence (1));
    EXPECT_EQ (engine->getDspLoad(), 0);

    // A block of one sample leaves no time for so long a chain.
    engine.load (test::makePreset (EffectList (200, test::makeEffect (EffectTypeId::gain))));
    engine.play (test::silence (1));
    EXPECT_GT (engine->getDspLoad(), 0);
}

TEST (Processor, PlaysTheEditsOfAParameterThatAHostsKnobWouldMoveWhereNoHostIs)
{
    test::HeadlessEngine engine;
    const auto booster = test::makeEffect (EffectTypeId::gain, { 0 });
    booster->setAssignment (AssignmentList::automation, 0, 0, 0.0, 1.0);
    engine.load (test::makePreset ({ booster }));
    const auto bottom = engine.measureGainDb();

    engine->setEffectParamStep (VyrDevice::editSlot, 0, 0, 100, nullptr);
    EXPECT_GT (engine.measureGainDb() - bottom, 20.0);
}

} // namespace

TEST (Processor, AnEditKeptForTheNextStartPlaysInTheEditSlotUntilItIsForgottenAndTheCellKeepsItsFile)
{
    test::HeadlessEngine engine;
    constexpr int cell = 5;
    engine->selectPreset (cell, nullptr);
    engine.settle();
    const auto patchFile = engine.getDevice().getPresetManager().getPatchFilePath (cell);
    juce::MemoryBlock stored;
    ASSERT_TRUE (patchFile.loadFileAsData (stored));
    const auto kept = vyr::VyrDeviceManager::getKeptEditFile();

    EXPECT_TRUE (engine->keepEditForNextStart (false).wasOk());
    EXPECT_FALSE (kept.exists()) << "nothing to keep";
    EXPECT_FALSE (engine->holdsKeptEdit());

    // An edit in memory only, as the editor makes one before it is saved.
    const auto edited = test::makeRichPreset();
    engine->setPresetCellData (cell, edited, nullptr, true);
    engine.settle();
    ASSERT_TRUE (engine->keepEditForNextStart (true).wasOk());
    ASSERT_TRUE (kept.existsAsFile());

    // Until the player saves or discards it, a start that ends in a crash loses nothing either.
    for (const auto* start : { "the next start", "a start after one that crashed" })
    {
        SCOPED_TRACE (start);
        engine.restart();
        EXPECT_EQ (engine->getCurrentPresetIndex(), vyr::VyrDevice::editSlot);
        EXPECT_TRUE (engine->getEditPreset()->isEqual (*edited));
        EXPECT_TRUE (engine->holdsKeptEdit());
        EXPECT_TRUE (kept.existsAsFile());
    }

    juce::MemoryBlock after;
    ASSERT_TRUE (patchFile.loadFileAsData (after));
    EXPECT_EQ (after, stored);

    engine->forgetKeptEdit();
    EXPECT_FALSE (engine->holdsKeptEdit());
    EXPECT_FALSE (kept.exists());

    engine.restart();
    EXPECT_EQ (engine->getCurrentPresetIndex(), cell) << "back to the cell that was current";
    EXPECT_FALSE (engine->holdsKeptEdit());
}
