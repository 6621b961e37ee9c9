#include "support/AllocationGuard.h"
#include "support/HeadlessEngine.h"
#include "support/Presets.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using enum EffectTypeId;

/** Plays a steady input, which any click shows up against, from a thread of its own and in blocks of any length. */
class AudioThread
{
public:
    static constexpr float input = 0.01f;

    explicit AudioThread (VyrDeviceManager& processor)
        : thread ([this, &processor] (std::stop_token stop) { run (processor, stop); })
    {
    }

    void waitForSamples (long count) const
    {
        for (const auto end = numSamples + count; numSamples < end;)
            std::this_thread::yield();
    }

    void stop() { thread = {}; }

    // Once it has stopped.
    long numAllocations = 0;
    float largestStep = 0.0f, peak = 0.0f;
    bool isFinite = true;

private:
    void run (VyrDeviceManager& processor, std::stop_token stop)
    {
        constexpr int longest = 200, warmUp = 20000;

        juce::AudioBuffer<float> storage (2, longest);
        juce::MidiBuffer midi;
        juce::Random random (1);
        float previous = 0.0f;

        while (! stop.stop_requested())
        {
            juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), 2, 1 + random.nextInt (longest));

            for (const auto channel : { 0, 1 })
                std::fill_n (block.getWritePointer (channel), block.getNumSamples(), input);

            numAllocations += test::countAllocations ([&] { processor.processBlock (block, midi); });

            for (const auto sample : std::span (block.getReadPointer (0), static_cast<size_t> (block.getNumSamples())))
            {
                const auto step = std::abs (sample - std::exchange (previous, sample));
                largestStep = numSamples > warmUp && ! (step <= largestStep) ? step : largestStep;
                peak = std::max (peak, sample);
                isFinite = isFinite && std::isfinite (sample);
            }

            numSamples += block.getNumSamples();
        }
    }

    std::atomic<long> numSamples { 0 };
    std::jthread thread;
};

/** Random edits of the kinds that a player makes, in a few cells, with effects that pass a steady signal. */
class RandomEditor
{
public:
    static constexpr int numCells = 4;

    explicit RandomEditor (VyrDeviceManager& edited) : processor (edited)
    {
        for (int cell = 0; cell < numCells; ++cell)
            processor.loadPresetToCell (cell, makePreset());
    }

    void edit()
    {
        const auto cell = processor.getCurrentPresetIndex();
        const auto effects = processor.getEditPreset()->getEffects().getItems (true);
        const auto effect = below (4);
        const auto isSplitter = effect < std::ssize (effects) && effects[(size_t) effect]->getSplitCount() > 0;

        switch (below (6))
        {
            case 0:
                processor.selectPreset (below (numCells), nullptr);
                break;
            case 1:
                processor.setPresetCellData (cell, makePreset(), nullptr, true);
                break;
            case 2:
                addAndUndo (cell);
                break;
            case 3:
                processor.setEffectEnabled (cell, effect, isSplitter || below (2) == 0, nullptr);
                break;
            case 4:
                processor.getDevice()->setTempo (TempoMode::own, 60 + below (100));
                break;
            default:
                processor.setEffectParamStep (cell, effect, isSplitter ? 2 : 0, pickStep(), nullptr);
                break;
        }
    }

    int below (int limit) { return random.nextInt (limit); }

private:
    int pickStep() { return 35 + below (16); }
    std::shared_ptr<VyrEffectInfo> makePedal() { return test::makeEffect (volumePedal, { pickStep() }); }

    std::shared_ptr<VyrPresetData> makePreset()
    {
        EffectList effects;

        for (auto count = below (3); count > 0; --count)
            effects.push_back (below (3) == 0 ? test::makeSplitter ({ makePedal() }, { makePedal() }) : makePedal());

        return test::makePreset (effects);
    }

    void addAndUndo (int cell)
    {
        const auto before = processor.getEditPreset()->clone(), after = before->clone();
        after->getEffects().items.push_back (makePedal());
        processor.setPresetCellData (cell, after, nullptr, true);
        std::this_thread::sleep_for (std::chrono::microseconds (below (300)));
        processor.setPresetCellData (cell, before, nullptr, true);
    }

    VyrDeviceManager& processor;
    juce::Random random { 5 };
};

TEST (SwitchingThreads, ThousandsOfEditsUnderRunningAudioNeitherClickNorAllocateAndTheLastOnePlays)
{
    test::HeadlessEngine engine (48000.0, 64), reference;
    RandomEditor editor (*engine.processor);

    for (int round = 0; round < 20; ++round)
    {
        AudioThread audio (*engine.processor);
        audio.waitForSamples (20000);

        for (int i = 0; i < 200; ++i)
        {
            editor.edit();
            audio.waitForSamples (editor.below (2) * editor.below (1500));
        }

        audio.stop();
        EXPECT_EQ (audio.numAllocations, 0);

        // The quickest fade takes 367 samples.
        EXPECT_LT (audio.largestStep, audio.peak / 200.0f);

        reference.load (test::makePreset ({}));
        reference.load (engine->getEditPreset());
        ASSERT_NEAR (engine.measureGainDb(), reference.measureGainDb(), 0.02) << round;
    }
}

/** Whole presets, values and switches of every effect that a player can reach, at random. */
class CatalogueEditor
{
public:
    explicit CatalogueEditor (VyrDeviceManager& edited) : processor (edited)
    {
        const auto& catalogue = test::getCatalogue();

        for (const auto group : catalogue.getGroupIds())
            std::ranges::copy (catalogue.getGroupItems (group), std::back_inserter (typeIds));
    }

    void edit()
    {
        const auto cell = processor.getCurrentPresetIndex();
        const auto effects = processor.getEditPreset()->getEffects().getItems (true);

        if (effects.empty() || below (8) == 0)
            return processor.loadPresetToCell (below (4), makePreset()), void();

        const auto index = below (static_cast<int> (effects.size()));
        const auto& params = effects[static_cast<size_t> (index)]->getParams();

        if (params.empty() || below (5) == 0)
            return processor.setEffectEnabled (cell, index, below (2) == 0, nullptr);

        const auto position = below (static_cast<int> (params.size()));
        const auto& param = *params[static_cast<size_t> (position)];

        if (param.getKind() != ParamKind::data)
            processor.setEffectParamStep (cell, index, position, below (param.getMaximum() + 1), nullptr);
    }

    int below (int limit) { return random.nextInt (limit); }

    int getNumTypes() const { return static_cast<int> (typeIds.size()); }

private:
    std::shared_ptr<VyrPresetData> makePreset()
    {
        const auto pick = [this] { return test::makeEffect (typeIds[static_cast<size_t> (below (getNumTypes()))]); };
        EffectList effects;

        for (auto count = 1 + below (3); count > 0; --count)
            effects.push_back (below (4) == 0 ? test::makeSplitter ({ pick() }, { pick() }) : pick());

        return test::makePreset (effects);
    }

    VyrDeviceManager& processor;
    std::vector<EffectTypeId> typeIds;
    juce::Random random { 9 };
};

TEST (SwitchingThreads, RandomEditsOverTheWholeCatalogueStayFiniteAndNeverAllocate)
{
    test::HeadlessEngine engine (48000.0, 64), reference;
    CatalogueEditor editor (*engine.processor);
    ASSERT_GT (editor.getNumTypes(), 20);

    for (int round = 0; round < 8; ++round)
    {
        AudioThread audio (*engine.processor);

        for (int i = 0; i < 80; ++i)
        {
            editor.edit();
            audio.waitForSamples (editor.below (2) * editor.below (3000));
        }

        audio.waitForSamples (5000);
        audio.stop();
        EXPECT_EQ (audio.numAllocations, 0);
        EXPECT_TRUE (audio.isFinite);
        EXPECT_NO_THROW (engine.settle()) << round;

        reference.load (test::makePreset ({}));
        reference.load (engine->getEditPreset());
        juce::StringArray names;

        for (const auto& effect : engine->getEditPreset()->getEffects().getItems (true))
            names.add (effect->getName());

        // A reverb's or a chorus's modulation moves the level with its phase, which differs between the two, so
        // each is read over several successive windows and the two ranges must meet.
        const auto gainRange = [] (test::HeadlessEngine& played)
        {
            auto range = juce::Range<double>::emptyRange (played.measureGainDb());

            for (int reading = 1; reading < 8; ++reading)
                range = range.getUnionWith (played.measureGainDb());

            return range;
        };

        const auto edited = gainRange (engine);
        const auto fresh = gainRange (reference);
        EXPECT_TRUE (edited.expanded (0.25).intersects (fresh))
            << names.joinIntoString (", ") << ": " << edited.getStart() << " to " << edited.getEnd() << " dB against "
            << fresh.getStart() << " to " << fresh.getEnd() << " dB";
    }
}

TEST (SwitchingThreads, TheDeviceAndThePreparationMayChangeUnderRunningAudio)
{
    test::HeadlessEngine engine;
    AudioThread audio (*engine.processor);

    for (int round = 0; round < 6; ++round)
    {
        std::jthread host ([&] { engine->prepareToPlay (round % 2 == 0 ? 48000.0 : 44100.0, 32 + round); });
        engine->openDevice (false);
        engine->loadPresetToCell (-1, test::makeRichPreset());
        engine->setProcessingActive (round % 3 != 0);
        audio.waitForSamples (5000);
        test::deliverPostedMessages();
    }

    audio.stop();
    EXPECT_EQ (audio.numAllocations, 0);
}

TEST (Switching, OneChainFadesOutBeforeTheNextFadesIn)
{
    const auto makeChain = []
    {
        auto chain = std::make_shared<VyrFilterChain>();
        chain->prepare (test::defaultRate, 1);
        return chain;
    };

    ChainSwitch chainSwitch;
    chainSwitch.prepare (test::defaultRate, 1);
    chainSwitch.install (makeChain());
    chainSwitch.publish (makeChain(), ChainSwitch::Start::afterPrevious, [] { return false; });

    const juce::MidiBuffer midi;
    test::Signal output (1200, 1.0f);

    for (auto& sample : output)
    {
        float right = 1.0f;
        chainSwitch.process ({ midi, &sample, &right, &right, &sample, &right, 1 });
    }

    EXPECT_EQ (std::ranges::find (output, 0.0f) - output.begin(), 366);
    EXPECT_NEAR (output[366 + 367], 0.5f, 0.002f);
    EXPECT_EQ (output[366 + 735], 1.0f);
    EXPECT_TRUE (chainSwitch.isSettled());
}

} // namespace
