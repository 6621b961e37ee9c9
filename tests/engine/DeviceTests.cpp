#include "engine/ChangeLog.h"
#include "support/Presets.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using testing::ElementsAre;
using testing::IsEmpty;

class Device : public testing::Test
{
protected:
    static std::shared_ptr<VyrPresetData> makeBooster (int step, const juce::String& name = "Booster")
    {
        auto preset = test::makePreset ({ test::makeEffect (EffectTypeId::gain, { step }) });
        preset->setName (name);
        return preset;
    }

    test::HeadlessEngine engine;
};

TEST_F (Device, TellsListenersButTheSourceWhatChanged)
{
    engine.load (makeBooster (50), 3);
    engine->setPresetCellData (4, makeBooster (60, "Other"), nullptr, true);
    test::ChangeLog log (*engine.processor), source (*engine.processor);

    engine->selectPreset (3, &source);
    engine->setEffectParamStep (3, 0, 0, 50, &source);
    engine->setEffectEnabled (3, 0, true, &source);
    engine->setEffectParamStep (3, 9, 0, 1, &source);
    engine->setEffectParamStep (4, 0, 0, 1, &source);
    EXPECT_EQ (engine->setChainSelection (200, 1, &source), -1);
    EXPECT_EQ (engine->selectPreset (129, &source), 3);
    EXPECT_THAT (log.take(), IsEmpty());

    engine->setEffectParamStep (3, 0, 0, 51, &source);
    engine->setEffectEnabled (3, 0, false, &source);
    engine->setChainSelection (3, 1, &source);

    const auto editCopy = engine->getEditPreset();
    const auto renamed = editCopy->clone();
    renamed->setName ("Renamed");
    engine->setPresetCellData (3, renamed, &source, true);
    EXPECT_EQ (editCopy->getName(), "Booster");
    EXPECT_EQ (engine->getPresetName (3), "Renamed");

    engine->selectPreset (4, &source);
    EXPECT_THAT (log.take(), ElementsAre (0x010, 0x004, 0x020, 0x040, 0x043));
    EXPECT_THAT (source.take(), IsEmpty());

    engine.getDevice().notifyAll();
    EXPECT_THAT (log.take(), ElementsAre (0xFFFFFFFF));

    engine->selectPreset (3, nullptr);
    engine->closeDevice();
    EXPECT_THAT (log.take(), IsEmpty());
    EXPECT_EQ (log.numClosed, 1);
    EXPECT_EQ (engine->selectPreset (4, nullptr), -1);
    EXPECT_EQ (engine->getEffectParam (3, 0, 0), nullptr);
}

TEST_F (Device, ChangesTextsTempoAndSelectionOnCopiesOfWhatOthersHold)
{
    engine.load (makeBooster (50), 3);
    auto& device = engine.getDevice();
    const auto heldCell = device.getPresetCell (3), heldEditCopy = device.getEditPreset();

    device.setPresetName (3, "Renamed");
    device.setPresetDescription (3, "Described");
    device.setChainSelection (3, 1, nullptr);
    device.setTempo (TempoMode::own, 90);

    for (const auto& held : { heldCell, heldEditCopy })
        EXPECT_EQ (std::tuple (held->getName(), held->getDescription(), held->getSelection(), held->getTempoMode()),
                   std::tuple ("Booster", "", 0, TempoMode::host));

    for (const auto& now : { device.getPresetCell (3), device.getEditPreset() })
        EXPECT_EQ (std::tuple (now->getName(), now->getDescription(), now->getSelection(), now->getTempo()),
                   std::tuple ("Renamed", "Described", 1, 90));

    EXPECT_EQ (std::tuple (heldCell->getCellIndex(), device.getPresetCell (3)->getCellIndex()),
               std::tuple (VyrPresetData::noCell, 3));
}

TEST_F (Device, EditsReachEffectsInBranches)
{
    engine.load (test::makeRichPreset(), 0);
    constexpr int loader = 4, booster = 5;

    engine->setEffectParamData (0, loader, 0, test::makeBlock ("Other"), nullptr);
    EXPECT_EQ (engine->getEffectParam (0, loader, 0)->getData()->getName(), "Other");

    engine.getDevice().setKnobValue (15, 0.0f, nullptr);
    EXPECT_EQ (engine->getEffectParam (0, booster, 0)->getStep(), 25);

    engine.getDevice().handleMidiCommand (MidiCommand::firstControl + 2, 127);
    EXPECT_EQ (engine->getEffectParam (0, booster, 0)->getStep(), 10);

    for (const auto& [value, isOn] : { std::pair (127, true), { 0, false } })
    {
        engine.getDevice().handleMidiCommand (MidiCommand::lastControl, value);
        EXPECT_EQ (engine->isEffectEnabled (0, 0), isOn);
    }
}

TEST_F (Device, OnlyWhatWasCommittedSurvivesARestart)
{
    engine.load (makeBooster (50, "Discarded"), 8);
    engine.load (makeBooster (70, "Committed"), 7);
    const auto gainDb = engine.measureGainDb();
    engine->setOutputGain (0.5f, false);
    engine->setInputMode (InputMode::right);

    // The message that writes the file has no chance to arrive.
    engine.getDevice().notifyPresetManagerAboutChanges (7);
    engine->selectPreset (VyrDevice::editSlot, nullptr);
    EXPECT_TRUE (engine.getDevice().isEditSlotSelected());
    engine.restart();

    EXPECT_FALSE (engine.getDevice().isEditSlotSelected());
    EXPECT_EQ (engine->getCurrentPresetIndex(), 7);
    EXPECT_EQ (engine->getPresetName (7), "Committed");
    EXPECT_NE (engine->getPresetName (8), "Discarded");
    EXPECT_EQ (engine->getPresetName (VyrDevice::editSlot), "Untitled");
    EXPECT_EQ (engine->getInputMode(), InputMode::right);
    EXPECT_NEAR (engine.measureGainDb(), gainDb + test::toDb (0.5), 0.01);
}

TEST_F (Device, PlaysAPatchFileThatWasChangedFromOutside)
{
    engine.load (makeBooster (10), 0);
    const auto quietDb = engine.measureGainDb();

    VyrPresetManager (test::getCatalogue(), nullptr).savePresetCell (0, *makeBooster (90, "From outside"));

    ASSERT_TRUE (test::waitUntil ([&] { return engine->getPresetName (0) == "From outside"; }));
    EXPECT_GT (engine.measureGainDb(), quietDb + 6.0);
}

TEST_F (Device, TheCurrentCellFollowsItsPresetThroughMoves)
{
    const auto getOrder = [this]
    { return engine->getPresetName (0) + engine->getPresetName (1) + engine->getPresetName (2); };

    for (int cell = 0; const auto* name : { "a", "b", "c" })
        engine.load (makeBooster (50, name), cell++);

    const std::tuple<int, int, const char*> moves[] {
        { 0, 2, "bca" }, { 1, 0, "cba" }, { 2, 1, "cab" }, { 2, 0, "bca" }, { 0, 128, "bca" }
    };

    for (const auto& [from, to, order] : moves)
    {
        engine.getDevice().movePresetCell (from, to);
        EXPECT_EQ (getOrder(), order);
        EXPECT_EQ (engine->getCurrentPresetIndex(), juce::String (order).indexOfChar ('c'));
    }

    engine.restart();
    EXPECT_EQ (getOrder(), "bca");
    EXPECT_EQ (engine->getEditPreset()->getName(), "c");
}

TEST_F (Device, NavigatesWithoutWrapping)
{
    using namespace MidiCommand;

    const std::tuple<int, Id, int> cases[] {
        { 5, nextBank, 8 },       { 125, nextBank, 125 },     { 125, previousBank, 120 },   { 2, previousBank, 2 },
        { 9, bankPresetC, 10 },   { 127, nextPreset, 127 },   { 126, nextPreset, 127 },     { 0, previousPreset, 0 },
        { 128, nextPreset, 128 }, { 128, previousBank, 124 }, { 128, previousPreset, 127 },
    };

    for (const auto& [from, command, to] : cases)
    {
        engine->selectPreset (from, nullptr);
        engine.getDevice().handleMidiCommand (command, 0);
        EXPECT_EQ (engine->getCurrentPresetIndex(), from);
        engine.getDevice().handleMidiCommand (command, 1);
        EXPECT_EQ (engine->getCurrentPresetIndex(), to) << from << " " << command;
    }
}

TEST_F (Device, FollowsTheHostsTempoUnlessThePresetHasItsOwn)
{
    struct PlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return position; }
        PositionInfo position;
    } playHead;

    const auto reaches = [&] (double bpm, int expected)
    {
        playHead.position.setBpm (bpm);
        engine.play (test::silence (1));
        return test::waitUntil ([&] { return engine->getTempo() == VyrDevice::Tempo { TempoMode::host, expected }; });
    };

    engine->setPlayHead (&playHead);
    test::ChangeLog log (*engine.processor);
    EXPECT_TRUE (reaches (25.0, 30) && reaches (0.4, 120) && reaches (1e30, 320) && reaches (99.6, 100));
    EXPECT_THAT (log.take(), testing::AllOf (testing::SizeIs (4), testing::Each (ChangeFlag::tempo)));

    EXPECT_FALSE (engine.getDevice().setTempo (TempoMode::host, 200));
    EXPECT_TRUE (engine.getDevice().setTempo (TempoMode::own, 90));
    engine.load (makeBooster (50), 0);
    EXPECT_EQ (engine->getTempo().bpm, 100);

    engine->selectPreset (VyrDevice::editSlot, nullptr);
    engine.getDevice().followHostTempo();
    EXPECT_EQ (engine->getTempo(), (VyrDevice::Tempo { TempoMode::own, 90 }));
    engine->setPlayHead (nullptr);
}

TEST_F (Device, ASyncedDelayIsHeardToFollowTheTempo)
{
    struct PlayHead : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return position; }
        PositionInfo position;
    } playHead;

    auto delay = test::makeEffect (EffectTypeId::modDelay);
    const auto& params = delay->getParams();
    const auto time = std::ranges::find_if (params, [] (const auto& param) { return param->getTempoKind() > 0; });
    ASSERT_NE (time, params.end());

    for (int step = 0; step <= (*time)->getMaximum(); ++step)
        if ((*time)->getTempoNoteIndex (step) == (*time)->getQuarterNoteIndex())
            (*time)->setValue (step);

    const auto measureEchoMs = [&]
    {
        engine.settle();
        const auto rate = engine.sampleRate;
        const auto output = engine.play (test::impulse (static_cast<int> (rate * 1.5)));
        const auto echoes = test::skip (output.left, static_cast<int> (rate / 20));
        const auto loudest = std::ranges::max_element (echoes, {}, [] (float x) { return std::abs (x); });
        return 1000.0 * static_cast<double> (loudest - echoes.begin() + static_cast<int> (rate / 20)) / rate;
    };

    engine.processor->setPlayHead (&playHead);
    engine.load (test::makePreset ({ delay }), 0);

    for (const auto bpm : { 120, 90 })
    {
        playHead.position.setBpm (bpm);
        engine.play (test::silence (1));
        ASSERT_TRUE (test::waitUntil ([&] { return engine->getTempo().bpm == bpm; }));
        EXPECT_NEAR (measureEchoMs(), 60000.0 / bpm, 5.0) << "host " << bpm;

        engine.getDevice().setTempo (TempoMode::own, bpm + 30);
        EXPECT_NEAR (measureEchoMs(), 60000.0 / (bpm + 30), 5.0) << "own " << bpm + 30;
        engine.getDevice().setTempo (TempoMode::host, {});
    }

    engine.processor->setPlayHead (nullptr);
}

TEST_F (Device, OpensOnAThreadAndStartsOnTheStoredCell)
{
    test::ChangeLog log (*engine.processor);
    engine.services->getSettings().setValue ("vyr.curr.preset", 300);
    engine->selectPreset (VyrDevice::editSlot, nullptr);
    engine->setPresetName (VyrDevice::editSlot, "Of the old device");

    engine->openDevice();
    ASSERT_TRUE (test::waitUntil ([&] { return log.numOpened == 1; }));
    EXPECT_EQ (log.numClosed, 1);
    EXPECT_EQ (engine->getEditPreset()->getName(), "Untitled");

    engine->openDevice(); // and the processor goes while that is under way
}

TEST_F (Device, ResetsToFactoryDefaultsOnlyWhenTheUserAgrees)
{
    auto& device = engine.getDevice();
    engine.load (makeBooster (50, "Mine"), 127);
    device.getImpulseManager().setImpulse (99, *test::makeBlock ("Mine"));

    engine->resetToFactoryDefaults (true);
    const auto question = engine.services->takeMessages().at (0);
    EXPECT_EQ (engine->getPresetName (127), "Mine");
    question.callback (1);

    std::vector<juce::String> texts;
    ASSERT_TRUE (test::waitUntil ([&] { return ! (texts = engine.services->takeMessageTexts()).empty(); }));
    EXPECT_THAT (texts, ElementsAre ("All preset and impulses are successfully restored to factory defaults."));
    EXPECT_TRUE (engine->getEditPreset()->isEqual (*device.getPresetManager().getFactoryPreset (127)));
    EXPECT_TRUE (device.getImpulseManager().isSlotEmpty (99));
}

} // namespace
