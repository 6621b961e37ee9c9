#include "standalone/StandaloneMidi.h"
#include "support/HeadlessEngine.h"
#include "support/Presets.h"

#include <gmock/gmock.h>

#include <latch>
#include <thread>

namespace
{

using namespace vyr;
using testing::ElementsAre;
using testing::IsEmpty;

VyrMidiCtrl makeCtrl (int number, VyrMidiCtrl::Kind kind = VyrMidiCtrl::kindKnob, int channel = 1)
{
    return { juce::MidiMessage::controllerEvent (channel, number, 0), static_cast<std::uint8_t> (kind | 1) };
}

class MidiControlThreads : public testing::Test, private VyrMidiCtrlManager::Listener
{
protected:
    MidiControlThreads() { manager.addListener (this); }

    /** Returns the values of the commands that the messages have become. */
    std::vector<int> send (int number, std::initializer_list<int> values)
    {
        numMessages = 0;

        for (const auto value : values)
            manager.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, number, value));

        // The manager's thread tells of a batch of messages before it posts their commands, and takes the next batch
        // only then. A message that nothing is mapped to, sent once the last has been told of, is told of after those
        // commands.
        EXPECT_TRUE (test::waitUntil ([&] { return numMessages == values.size(); }));
        manager.handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (16, 119, 0));
        EXPECT_TRUE (test::waitUntil ([&] { return numMessages == values.size() + 1; }));
        return std::exchange (commandValues, {});
    }

    int getFirstStep() { return engine->getEffectParam (engine->getCurrentPresetIndex(), 0, 0)->getStep(); }

    test::HeadlessEngine engine;
    VyrMidiCtrlManager& manager = engine->getMidiCtrlManager();
    VyrMidiCtrlMappingSet& mappings = *manager.getMappingSet();

private:
    void midiMessageReceived (const juce::MidiMessage&) override { ++numMessages; }
    void midiCommandReceived (int, int value) override { commandValues.push_back (value); }

    size_t numMessages = 0;
    std::vector<int> commandValues;
};

TEST_F (MidiControlThreads, KnobsPassValuesOnWhileButtonsAndSwitchesToggle)
{
    mappings.assignController (MidiCommand::inputLevel, makeCtrl (1));
    mappings.assignController (MidiCommand::firstControl, makeCtrl (2, VyrMidiCtrl::kindSwitch));
    mappings.assignController (MidiCommand::volumePedal, makeCtrl (3, VyrMidiCtrl::kindButton));
    mappings.assignController (MidiCommand::nextPreset, makeCtrl (4, VyrMidiCtrl::kindButton));
    mappings.assignController (MidiCommand::outputLevel, makeCtrl (5, VyrMidiCtrl::kindKnob, 2));
    engine->selectPreset (0, nullptr);

    EXPECT_THAT (send (1, { 0, 127 }), ElementsAre (0, 127));
    EXPECT_NEAR (engine->getInputGain(), 1.995f, 0.001f);
    EXPECT_THAT (send (2, { 127, 0, 127, 0 }), ElementsAre (127, 0));
    EXPECT_THAT (send (3, { 127, 0 }), ElementsAre (0, 127));
    EXPECT_THAT (send (4, { 127, 0 }), ElementsAre (127, 127));
    EXPECT_THAT (send (5, { 127 }), IsEmpty());

    manager.suspend();
    EXPECT_THAT (send (4, { 127 }), IsEmpty());
    manager.resume();

    engine->setProcessingActive (false);
    manager.handleIncomingMidiMessage (nullptr, makeCtrl (4).message);
    engine->setProcessingActive (true);
    send (5, { 0 });
    EXPECT_EQ (engine->getCurrentPresetIndex(), 2);
}

TEST_F (MidiControlThreads, ANewPresetTakesThePositionsOfMappedControllersOnly)
{
    const auto pedal = test::makePreset ({ test::makeEffect (EffectTypeId::volumePedal, { 90 }) });
    engine.load (pedal, 0);
    const auto storedDb = engine.measureGainDb();
    EXPECT_EQ (getFirstStep(), 90);

    mappings.assignController (MidiCommand::volumePedal, makeCtrl (7));
    send (7, { 32 });
    const auto pedalDb = engine.measureGainDb();
    EXPECT_LT (pedalDb, storedDb - 6.0);

    engine.load (pedal, 1);
    EXPECT_EQ (getFirstStep(), 25);
    EXPECT_NEAR (engine.measureGainDb(), pedalDb, 0.01);

    const auto booster = test::makePreset ({ test::makeEffect (EffectTypeId::gain, { 10 }) });
    booster->getEffects().items[0]->setAssignment (AssignmentList::controller, 0, 0, 0.0, 1.0);
    mappings.assignController (MidiCommand::firstControl, makeCtrl (8));
    send (8, { 127 });
    engine.load (booster, 2);
    EXPECT_EQ (getFirstStep(), 100);

    mappings.removeController (makeCtrl (8));
    test::deliverPostedMessages();
    mappings.assignController (MidiCommand::firstControl, makeCtrl (9));
    engine.load (booster, 3);
    EXPECT_EQ (getFirstStep(), 10);
}

TEST_F (MidiControlThreads, ControlOneSweepsAParameterInsideASplitterAudibly)
{
    const auto booster = test::makeEffect (EffectTypeId::gain, { 10 });
    booster->setAssignment (AssignmentList::controller, 0, 0, 0.0, 1.0);
    engine.load (test::makePreset ({ test::makeSplitter ({ booster }, {}) }), 0);
    mappings.assignController (MidiCommand::firstControl, makeCtrl (8));

    send (8, { 0 });
    const auto lowDb = engine.measureGainDb();
    send (8, { 127 });
    const auto highDb = engine.measureGainDb();
    EXPECT_GT (highDb, lowDb + 6.0) << lowDb << " dB at the bottom";
}

TEST_F (MidiControlThreads, ThePedalsPositionStaysThroughEditsAndTempoChanges)
{
    mappings.assignController (MidiCommand::volumePedal, makeCtrl (7));
    send (7, { 32 });

    auto pedal = test::makePreset (
        { test::makeEffect (EffectTypeId::volumePedal, { 90 }), test::makeEffect (EffectTypeId::gain, { 10 }) });
    pedal->setTempoMode (TempoMode::own);
    engine.load (pedal, 0);
    const auto pedalDb = engine.measureGainDb();
    ASSERT_EQ (getFirstStep(), 25);

    const std::function<void()> edits[] {
        [&] { engine->setEffectEnabled (0, 1, false, nullptr), engine->setEffectEnabled (0, 1, true, nullptr); },
        [&] { engine.getDevice().setTempo (TempoMode::own, 90); },
    };

    for (int i = 0; const auto& edit : edits)
    {
        SCOPED_TRACE (i++);
        edit();
        EXPECT_EQ (getFirstStep(), 25);
        EXPECT_NEAR (engine.measureGainDb(), pedalDb, 0.01);
    }
}

TEST_F (MidiControlThreads, APedalPutIntoTheChainPlaysWhereTheFootIs)
{
    mappings.assignController (MidiCommand::volumePedal, makeCtrl (7));
    send (7, { 32 });

    const auto withPedal = [] (bool pedal)
    {
        std::vector<std::shared_ptr<VyrEffectInfo>> effects { test::makeEffect (EffectTypeId::gain, { 10 }) };
        if (pedal)
            effects.insert (effects.begin(), test::makeEffect (EffectTypeId::volumePedal, { 90 }));
        return test::makePreset (effects);
    };

    // A preset that is chosen takes the pedal's position; one that the player adds the pedal to must sound alike.
    engine.load (withPedal (true), 1);
    const auto pedalDb = engine.measureGainDb();
    engine.load (withPedal (false), 0);
    const auto openDb = engine.measureGainDb();
    ASSERT_LT (pedalDb, openDb - 6.0);

    engine->setPresetCellData (0, withPedal (true), nullptr, true);
    EXPECT_NEAR (engine.measureGainDb(), pedalDb, 0.01);
}

TEST_F (MidiControlThreads, TheWahPedalMovesTheWahsPositionAlone)
{
    // The catalogue has no wah yet, so a group of its own brings one.
    static const auto wahs = []
    {
        auto group = std::make_unique<VyrGroupInfo>();
        group->loadFromXml (*juce::parseXML (R"(<group id="99" name="Wahs">
              <effect id="0x00080000" name="Wah" ver="0x00000001" dsp="0.0">
                <param name="Range" idx="0" type="1" max="100" def="0"/>
                <param name="Q" idx="1" type="1" max="100" def="0"/>
                <param name="Position" idx="2" type="1" max="100" def="0"/>
              </effect>
            </group>)"));
        return group;
    }();

    mappings.assignController (MidiCommand::wahPedal, makeCtrl (11));
    engine.load (
        test::makePreset ({ test::makeEffect (EffectTypeId::volumePedal, { 90 }), wahs->getEffects().at (0)->clone() }),
        0);

    const auto wahSteps = [&]
    {
        std::vector<int> steps;

        for (const auto& param : engine->getEditPreset()->getEffects().items.at (1)->getParams())
            steps.push_back (param->getStep());

        return steps;
    };

    EXPECT_THAT (send (11, { 64 }), ElementsAre (64));
    EXPECT_THAT (wahSteps(), ElementsAre (0, 0, 50));
    EXPECT_EQ (getFirstStep(), 90);

    engine.getDevice().handleMidiCommand (MidiCommand::wahPedal, 127);
    EXPECT_THAT (wahSteps(), ElementsAre (0, 0, 100));
}

TEST (MappingSet, EditsKeepTheOrderAndTellModesApart)
{
    VyrMidiCtrlMappingSet mappings ([] (int id) { return id < 50; });
    const auto button = makeCtrl (1, VyrMidiCtrl::kindButton);

    mappings.assignController (7, button);
    mappings.assignController (7, makeCtrl (2), 5);
    mappings.assignController (7, makeCtrl (3), 1);
    mappings.assignController (7, makeCtrl (3));
    mappings.assignController (7, { juce::MidiMessage::noteOff (1, 1) });
    mappings.assignController (50, makeCtrl (4));
    mappings.assignController (8, makeCtrl (1));
    mappings.removeController (makeCtrl (1, VyrMidiCtrl::kindSwitch));

    EXPECT_THAT (mappings.getControllers (7), ElementsAre (button, makeCtrl (3), makeCtrl (2)));
    EXPECT_FALSE (mappings.hasControllers (50));
    EXPECT_EQ (mappings.findCommand (button.message), 7);

    mappings.removeAssignment (7, 0);
    mappings.removeAssignment (7, 2);
    EXPECT_EQ (mappings.findCommand (button.message), 8);
    EXPECT_EQ (mappings.getControllers (7).size(), 2u);
}

TEST (MappingSet, ReadsWhatMakesSenseAndWritesItBack)
{
    VyrMidiCtrlMappingSet mappings ([] (int id) { return id > 0 && id < 50; });

    ASSERT_TRUE (mappings.fromXml (*juce::parseXML (R"(<MidiCtrlsMappings>
        <mapping cmdId="1f" ctrl="a1105000"/> <mapping cmdId="9" ctrl="1c800"/> <mapping cmdId="9" ctrl="1000700"/>
        <mapping cmdId="64" ctrl="1010700"/> <mapping ctrl="1010700"/> <other cmdId="9" ctrl="1010700"/>
        <mapping cmdId="a" ctrl="11014000"/> <unmapping cmdId="a" ctrl="11014000"/> </MidiCtrlsMappings>)")));
    EXPECT_FALSE (mappings.fromXml (juce::XmlElement ("Other")));

    EXPECT_EQ (mappings.toXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               R"(<MidiCtrlsMappings basedOnDefaults="1"><mapping cmdId="1f" ctrl="a1105000"/>)"
               R"(<mapping cmdId="9" ctrl="1014800"/></MidiCtrlsMappings>)");
}

/** The values of the messages that reach the listeners. */
struct Heard : VyrMidiCtrlManager::Listener
{
    void midiMessageReceived (const juce::MidiMessage& message) override
    {
        values.push_back (message.getControllerValue());
    }

    void midiCommandReceived (int, int) override {}
    std::vector<int> values;
};

TEST (MidiLearning, HearsTheInputsOnceWhetherOrNotADeviceIsAttached)
{
    cmn::AppBase app;
    juce::AudioDeviceManager inputs;
    const auto manager = std::make_shared<VyrMidiCtrlManager> (
        VyrMidiCtrlManager::Context { getEngineMidiCommands, [&]() -> juce::AudioDeviceManager& { return inputs; } });
    Heard heard;
    manager->addListener (&heard);
    const auto send = [&] (int value)
    { manager->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, 20, value)); };

    send (1); // nobody listens
    manager->beginLearning();
    send (2);
    EXPECT_TRUE (test::waitUntil ([&] { return ! heard.values.empty(); })); // attaching drops what waits
    {
        MidiConnection first (manager, nullptr), second (manager, nullptr);
        first.setAttached (true);
        second.setAttached (true);
        send (3);
        EXPECT_TRUE (test::waitUntil ([&] { return heard.values.back() == 3; }));
        first.setAttached (false);
        second.setAttached (false);
    }
    manager->endLearning();
    send (4);
    manager->beginLearning();
    send (5);
    EXPECT_TRUE (test::waitUntil ([&] { return ! heard.values.empty() && heard.values.back() == 5; }));
    manager->endLearning();

    EXPECT_THAT (heard.values, ElementsAre (2, 3, 5));
    manager->removeListener (&heard);
}

TEST (MidiLearning, AnInputQueuesItsMessageWhileTheThreadHandlesABatch)
{
    cmn::AppBase app;
    std::latch inBatch (1), letGo (1);
    const auto holdTheFirstBatch = [&] (std::span<const juce::MidiMessage> batch)
    {
        if (! batch.empty() && batch.front().getControllerValue() == 1)
        {
            inBatch.count_down();
            letGo.wait();
        }
    };
    const auto manager = std::make_shared<VyrMidiCtrlManager> (
        VyrMidiCtrlManager::Context { getEngineMidiCommands, nullptr, holdTheFirstBatch });
    Heard heard;
    manager->addListener (&heard);
    manager->beginLearning();
    const auto send = [&] (int value)
    { manager->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, 20, value)); };

    send (1);
    const auto held = test::waitUntil ([&] { return inBatch.try_wait(); });
    std::atomic<bool> queued { false };
    std::thread input (
        [&]
        {
            send (2);
            queued = true;
        });
    // A lock held for the whole batch would keep the input waiting until the latch opens.
    const auto queuedWhileHeld = test::waitUntil ([&] { return queued.load(); }, std::chrono::seconds (10));
    letGo.count_down();
    input.join();

    EXPECT_TRUE (held);
    EXPECT_TRUE (queuedWhileHeld);
    EXPECT_TRUE (test::waitUntil ([&] { return heard.values.size() == 2; }));
    EXPECT_THAT (heard.values, ElementsAre (1, 2));
    manager->endLearning();
    manager->removeListener (&heard);
}

TEST (MidiLearning, TheWakeThatEndsTheThreadTakesNoFurtherBatch)
{
    cmn::AppBase app;
    std::atomic<int> batches { 0 };
    auto manager = std::make_unique<VyrMidiCtrlManager> (VyrMidiCtrlManager::Context {
        getEngineMidiCommands, nullptr, [&] (std::span<const juce::MidiMessage>) { ++batches; } });
    Heard heard;
    manager->addListener (&heard);
    manager->beginLearning();
    manager->handleIncomingMidiMessage (nullptr, juce::MidiMessage::controllerEvent (1, 20, 1));
    ASSERT_TRUE (test::waitUntil ([&] { return heard.values.size() == 1; }));

    manager->endLearning();
    manager->removeListener (&heard);
    manager.reset();
    EXPECT_EQ (batches.load(), 1);
}

TEST (MidiCommands, TheProgramListsItsToolsAroundTheEnginesCommands)
{
    cmn::AppBase app;
    juce::ApplicationCommandInfo metronome (10154);
    metronome.shortName = "Toggle metronome";
    app.getCommandManager().registerCommand (metronome);

    const auto manager = std::make_shared<VyrMidiCtrlManager> (
        VyrMidiCtrlManager::Context { makeStandaloneMidiContext (app).getCommands, {} });
    MidiConnection (manager, nullptr).setAttached (true);

    std::vector<int> ids;

    for (const auto& category : manager->getCategories())
        std::ranges::copy (manager->getCommandIdsInCategory (category), std::back_inserter (ids));

    EXPECT_THAT (ids, ElementsAre (100, 2, 1, 3, 4, 5, 6, 8, 7, 9, 10, 19, 20, 31, 32, 33, 34, 35, 36, 37, 38, 101, 102,
                                   103, 104, 105, 116, 117, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115));
    EXPECT_EQ (manager->getCommandName (103), "Toggle metronome");
    EXPECT_EQ (manager->getCommandEntry (103)->category, "Tools : Rhythm player");
    EXPECT_EQ (manager->getCommandEntry (38)->description, "Controls the param assigned to 'Control 8'.");
}

} // namespace
