#include "base/VyrAudioUtils.h"
#include "plugin/VyrPluginProcessor.h"
#include "support/AllocationGuard.h"
#include "support/HeadlessEngine.h"
#include "support/Presets.h"
#include "support/TestServices.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using namespace std::string_literals;
using EditorSize = VyrPluginProcessor::EditorSize;

constexpr int inputLevel = 0, knob1 = 1, knob16 = 16, outputLevel = 17;
constexpr int richBooster = 5;

class PluginProcessor : public testing::Test
{
protected:
    std::string getState()
    {
        juce::MemoryBlock chunk;
        plugin.getStateInformation (chunk);
        return { chunk.begin(), chunk.end() };
    }

    void setState (const std::string& chunk)
    {
        plugin.setStateInformation (chunk.data(), static_cast<int> (chunk.size()));
    }

    juce::AudioProcessorParameter& parameter (int index) { return *plugin.getParameters()[index]; }
    int getBoost() { return plugin.getEffectParam (plugin.getCurrentPresetIndex(), richBooster, 0)->getStep(); }

    /** Once the chain plays the last edit: the gain of the left channel for a quiet 1 kHz tone. */
    double measureGainDb()
    {
        constexpr float amplitude = 0.05f;
        constexpr double rate = 48000.0;
        const auto length = static_cast<int> (rate / 5);

        test::deliverPostedMessages();
        EXPECT_TRUE (test::waitUntil (
            [&]
            {
                test::playBlocks (plugin, { test::silence (64), test::silence (64) }, { 64 });
                return plugin.getDevice()->isChainUpToDate();
            }));

        const auto tone = test::sine (1000.0, amplitude, length, rate);
        std::vector lengths (static_cast<size_t> (length / 64), 64);
        const auto output = test::playBlocks (plugin, { tone, tone }, lengths).left;
        return test::levelAtDb (test::skip (output, length / 2), 1000.0, rate) - test::toDb (amplitude);
    }

    /** Without running the message thread, which would bring the preset up to date: once the chain is built, the gain
        of the left channel for a quiet 1 kHz tone, played after a silent block with the given messages if any. */
    double measurePlayedGainDb (const juce::MidiBuffer* firstMessages = nullptr)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        while (! plugin.getDevice()->isChainUpToDate() && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();

        if (firstMessages != nullptr)
        {
            juce::AudioBuffer<float> block (2, 64);
            auto messages = *firstMessages;
            block.clear();
            plugin.processBlock (block, messages);
        }

        const auto tone = test::sine (1000.0, 0.05f, 9600, 48000.0);
        const auto output = test::playBlocks (plugin, { tone, tone }, std::vector (150, 64)).left;
        return test::levelAtDb (test::skip (output, 4800), 1000.0, 48000.0) - test::toDb (0.05);
    }

    /** Lets every change make its round trip. */
    void settle()
    {
        test::deliverPostedMessages();
        getState();
        test::deliverPostedMessages();
    }

    test::TestServices services;
    const std::shared_ptr<VyrMidiCtrlManager> midi = std::make_shared<VyrMidiCtrlManager>();
    VyrPluginProcessor plugin { midi };
};

TEST_F (PluginProcessor, WritesTheDocumentedChunk)
{
    const auto preset = test::makeRichPreset();
    const auto blob = preset->writeRawData();
    const std::int64_t length = blob->size();

    plugin.loadPresetToCell (-1, preset);
    plugin.setOutputGain (0.5f, false);
    plugin.setBalance (-1.0f);
    parameter (knob1 + 1).setValue (0.25f);

    // The knobs: the second as the host set it, the last as the preset binds it, beyond its range.
    const auto knobs =
        "kvkn\x10\0\0\0"s + std::string (4, 0) + "\0\0\x80\x3e"s + std::string (13 * 4, 0) + "\0\0\x80\x3f"s;
    EXPECT_EQ (getState(), "kvfx\3\0\0\0"s + std::string (reinterpret_cast<const char*> (&length), 8)
                               + std::string (blob->begin(), blob->end())
                               + "\xb0\4\0\0\x90\2\0\0\1\0\0\0\0\0\x80\x3f\0\0\0\x3f\0\0\x80\xbf"s + knobs);
}

TEST_F (PluginProcessor, RestoresEveryKnobAsItWasSavedBoundOrNot)
{
    // It binds the last knob only.
    plugin.loadPresetToCell (-1, test::makeRichPreset());
    settle();
    const auto savedValue = [] (int knob) { return static_cast<float> (knob) / 20.0f; };

    for (int knob = knob1; knob <= knob16; ++knob)
        parameter (knob).setValue (savedValue (knob));

    const auto saved = getState();

    for (int knob = knob1; knob <= knob16; ++knob)
        parameter (knob).setValue (0.9f);

    setState (saved);

    // The bound one comes back from the preset, in its steps.
    for (int knob = knob1; knob <= knob16; ++knob)
        EXPECT_NEAR (parameter (knob).getValue(), savedValue (knob), knob == knob16 ? 0.02f : 0.0f) << knob;
}

TEST_F (PluginProcessor, TakesWhatItCanReadOfTheKnobs)
{
    const auto levels =
        "kvfx\3\0\0\0"s + std::string (8, 0) + "\x70\3\0\0\xa4\1\0\0\1\0\0\0"s + "\0\0\x80\x3f\0\0\x80\x3f\0\0\0\0"s;
    const auto quarter = "\0\0\x80\x3e"s, notANumber = "\0\0\xc0\x7f"s, four = "\0\0\x80\x40"s;

    const std::pair<std::string, std::pair<float, float>> cases[] {
        { levels, { 0.9f, 0.9f } },
        { levels + "kvkn\2\0\0\0"s + quarter + notANumber, { 0.25f, 0.9f } },
        { levels + "kvkn\xe8\3\0\0"s + four + "\0\0"s, { 1.0f, 0.9f } },
        { levels + "kvkx\2\0\0\0"s + quarter + quarter, { 0.9f, 0.9f } },
    };

    for (const auto& [chunk, knobs] : cases)
    {
        SCOPED_TRACE (testing::PrintToString (chunk));

        for (const auto knob : { knob1, knob1 + 1 })
            parameter (knob).setValue (0.9f);

        setState (chunk);
        EXPECT_EQ (std::pair (parameter (knob1).getValue(), parameter (knob1 + 1).getValue()), knobs);
    }
}

TEST_F (PluginProcessor, RestoresToTheCellThatHoldsThePresetOrElseToTheEditSlot)
{
    EXPECT_TRUE (plugin.isEditSlotCurrent());
    plugin.loadPresetToCell (7, test::makeRichPreset());
    const auto stored = getState();

    plugin.setEffectParamStep (7, richBooster, 0, 50, nullptr);
    plugin.keepEditsInEditSlot (true);
    const auto edited = getState();
    plugin.setPresetCellData (7, test::makeRichPreset(), nullptr, true);

    setState (stored);
    EXPECT_EQ (plugin.getCurrentPresetIndex(), 7);

    plugin.loadPresetToCell (-1, test::makePreset ({}));
    parameter (knob16).setValue (0.1f);
    setState (edited);
    EXPECT_FLOAT_EQ (parameter (knob16).getValue(), 0.5f);
    EXPECT_TRUE (plugin.isEditSlotCurrent());
    EXPECT_EQ (getState(), edited);
}

TEST_F (PluginProcessor, FallsBackOnOldForeignAndDamagedChunks)
{
    const auto head = [] (char version) { return "kvfx"s + version + std::string (3 + 8, 0); };
    const auto wideAndLow = "\x88\x13\0\0\x2c\1\0\0"s, notANumber = "\0\0\xc0\x7f"s, two = "\0\0\0\x40"s;

    struct Case
    {
        std::string chunk;
        EditorSize size;
        InputMode mode;
        float inputGain, outputGain, balance;
    };

    const Case cases[] {
        { "kvfx", { 900, 500 }, InputMode::left, 0.5f, 0.5f, 0.0f },
        { "RIFF" + head (3), { 900, 500 }, InputMode::left, 0.5f, 0.5f, 0.0f },
        { head (4) + wideAndLow, { 900, 500 }, InputMode::left, 0.5f, 0.5f, 0.0f },
        { head (1) + wideAndLow, { 900, 500 }, InputMode::left, 0.5f, 0.5f, 0.0f },
        { head (2) + wideAndLow, { 1900, 420 }, InputMode::left, 0.5f, 0.5f, 0.0f },
        { head (3), { 880, 420 }, InputMode::both, 0.0f, 0.0f, 0.0f },
        { head (3) + wideAndLow + "\7\0\0\0"s + notANumber + two + two,
          { 1900, 420 },
          InputMode::right,
          0.5f,
          VyrAudioUtils::maximumGain,
          1.0f },
        { head (3) + wideAndLow + "\1\0\0\0"s + "\xca\xf2\x49\x71"s + "\0\0\x80\xbf"s + two,
          { 1900, 420 },
          InputMode::left,
          VyrAudioUtils::maximumGain,
          0.0f,
          1.0f },
        { "kvfx\1\0\0\0\xff\xff\xff\xff\xff\xff\xff\x7f\1"s, { 900, 500 }, InputMode::left, 0.5f, 0.5f, 0.0f },
    };

    for (const auto& [chunk, size, mode, inputGain, outputGain, balance] : cases)
    {
        SCOPED_TRACE (testing::PrintToString (chunk));
        plugin.loadPresetToCell (-1, test::makeRichPreset());
        plugin.setEditorSize ({ 900, 500 });
        plugin.setInputMode (InputMode::left);
        plugin.setInputGain (0.5f, false);
        plugin.setOutputGain (0.5f, false);
        plugin.setBalance (0.0f);
        setState (chunk);

        EXPECT_TRUE (plugin.getEditPreset()->getEffects().items.empty());
        EXPECT_EQ (plugin.getEditorSize(), size);
        EXPECT_EQ (
            std::tuple (plugin.getInputMode(), plugin.getInputGain(), plugin.getOutputGain(), plugin.getBalance()),
            std::tuple (mode, inputGain, outputGain, balance));
    }
}

TEST_F (PluginProcessor, NamesItsOneProgramAfterThePresetThatPlaysAndTellsTheHostWhenItChanges)
{
    /** Each name that the host would read on hearing of a changed program. */
    struct Host final : juce::AudioProcessorListener
    {
        void audioProcessorChanged (juce::AudioProcessor* processor, const ChangeDetails& details) override
        {
            if (details.programChanged)
                namesRead.push_back (processor->getProgramName (0));
        }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

        std::vector<juce::String> namesRead;
    } host;

    EXPECT_EQ (plugin.getNumPrograms(), 1);
    EXPECT_EQ (plugin.getProgramName (0), plugin.getEditPreset()->getName());
    EXPECT_TRUE (plugin.getProgramName (0).isNotEmpty());

    settle();
    auto& processor = static_cast<juce::AudioProcessor&> (plugin);
    processor.addListener (&host);
    plugin.loadPresetToCell (-1, test::makeRichPreset());
    EXPECT_EQ (plugin.getProgramName (0), test::makeRichPreset()->getName());
    test::deliverPostedMessages();
    ASSERT_FALSE (host.namesRead.empty());
    EXPECT_EQ (host.namesRead.back(), test::makeRichPreset()->getName());

    plugin.setPresetName (plugin.getCurrentPresetIndex(), "Crunch");
    EXPECT_EQ (plugin.getProgramName (0), "Crunch");
    test::deliverPostedMessages();
    EXPECT_EQ (host.namesRead.back(), "Crunch");

    // A turned knob, bound to an effect of the preset, is no new program.
    const auto numTold = host.namesRead.size();
    plugin.getParameters()[knob16]->setValueNotifyingHost (0.3f);
    settle();
    EXPECT_EQ (host.namesRead.size(), numTold);
    processor.removeListener (&host);
}

TEST (PluginEditorSize, DefaultsToAShareOfTheScreenAndKeepsAMinimum)
{
    using Limits = VyrPluginProcessor::EditorSizeLimits;
    const std::pair<juce::Rectangle<int>, Limits> cases[] {
        { { 1920, 1040 }, { { 880, 420 }, { 1200, 656 } } },
        { { 1280, 720 }, { { 880, 420 }, { 960, 600 } } },
        { { 800, 480 }, { { 880, 420 }, { 600, 400 } } },
    };

    for (const auto& [screen, limits] : cases)
    {
        const auto found = VyrPluginProcessor::getEditorSizeLimits (screen);
        EXPECT_EQ (std::pair (found.minimum, found.byDefault), std::pair (limits.minimum, limits.byDefault));
    }
}

TEST_F (PluginProcessor, ShowsTheHostItsValuesWithoutHearingThemBack)
{
    EXPECT_FLOAT_EQ (parameter (inputLevel).getValue(), 100.0f / 106.0f);
    EXPECT_EQ (parameter (knob1).getText (0.5f, 0), "0.500");
    EXPECT_EQ (parameter (knob1).getText (0.5f, 3), "0.5");

    // The input gain is held at the top of the host's range, and the boost lies beyond the knob's, so an echo would
    // change it.
    plugin.setInputGain (4.0f, true);
    plugin.loadPresetToCell (0, test::makeRichPreset());
    plugin.setOutputGain (0.25f, true);
    plugin.setOutputGain (0.5f, true);
    settle();

    EXPECT_EQ (parameter (inputLevel).getValue(), 1.0f);
    EXPECT_EQ (parameter (knob16).getValue(), 1.0f);
    EXPECT_NEAR (parameter (outputLevel).getValue(), 0.8866f, 0.0001f);
    EXPECT_EQ (std::tuple (plugin.getInputGain(), plugin.getOutputGain(), getBoost()),
               std::tuple (VyrAudioUtils::maximumGain, 0.5f, 99));

    parameter (knob16).setValue (0.503f);
    parameter (inputLevel).setValue (0.0f);
    settle();

    EXPECT_EQ (std::tuple (plugin.getInputGain(), getBoost()), std::tuple (0.0f, 50));
    EXPECT_EQ (parameter (knob16).getValue(), 0.503f);
}

TEST_F (PluginProcessor, ALateEchoDoesNotUndoANewerEdit)
{
    plugin.setOutputGain (0.25f, true);
    settle();
    const auto echo = parameter (outputLevel).getValue();

    plugin.setOutputGain (0.5f, true);
    settle();
    parameter (outputLevel).setValue (echo);
    settle();
    EXPECT_EQ (plugin.getOutputGain(), 0.5f);

    // A value comes back only once, so this one is the host's own.
    parameter (outputLevel).setValue (echo);
    settle();
    EXPECT_NEAR (plugin.getOutputGain(), 0.25f, 0.001f);
}

TEST_F (PluginProcessor, PlaysTheHostsKnobAtOnceAndAnEditOnlyWhileTheHostLetsTheKnobBe)
{
    // A booster on the third knob, and another one on none.
    const auto bound = test::makeEffect (EffectTypeId::gain, { 0 });
    bound->setAssignment (AssignmentList::automation, 0, 2, 0.0, 1.0);
    plugin.loadPresetToCell (0, test::makePreset ({ bound, test::makeEffect (EffectTypeId::gain, { 25 }) }));
    plugin.prepareToPlay (48000.0, 64);
    const auto cell = plugin.getCurrentPresetIndex();

    const auto boostDb = [&] (int step)
    {
        plugin.setEffectParamStep (cell, 0, 0, step, nullptr);
        return measureGainDb();
    };
    // The booster's law is a straight line in decibels. A host's value that the program has just sent would be taken
    // for its echo, so those below are others.
    const auto top = boostDb (100), middle = boostDb (50), bottom = boostDb (0);
    const auto perStep = (top - bottom) / 100.0;
    ASSERT_GT (perStep, 0.1);
    ASSERT_NEAR (middle, bottom + 50.0 * perStep, 0.01);

    // Nothing here runs the message thread, which would bring the preset up to date.
    const auto playedDb = [this] { return measurePlayedGainDb(); };

    parameter (knob1 + 2).setValue (0.8f);
    EXPECT_NEAR (playedDb(), bottom + 80.0 * perStep, 0.1);

    // The preset has the host's value, and the host has moved on: an edit elsewhere does not put the knob back.
    settle();
    parameter (knob1 + 2).setValue (0.3f);
    plugin.setEffectParamStep (cell, 1, 0, 30, nullptr);
    EXPECT_NEAR (playedDb(), bottom + (30.0 + 5.0) * perStep, 0.1);

    // With the host's move taken in, an edit on the screen is heard.
    settle();
    plugin.setEffectParamStep (cell, 0, 0, 60, nullptr);
    EXPECT_NEAR (playedDb(), bottom + (60.0 + 5.0) * perStep, 0.1);
}

TEST_F (PluginProcessor, SwitchesAnEffectByTheHostsKnobAtOnceAndOnTheScreenWhileTheHostLetsTheKnobBe)
{
    // A booster of 12 dB whose switch is on the third knob, and another one on none. Their law is 0.24 dB a step.
    const auto bound = test::makeEffect (EffectTypeId::gain, { 50 });
    bound->setAssignment (AssignmentList::automation, VyrEffectInfo::onOffPosition, 2, 0.0, 1.0);
    plugin.loadPresetToCell (0, test::makePreset ({ bound, test::makeEffect (EffectTypeId::gain, { 0 }) }));
    plugin.prepareToPlay (48000.0, 64);
    const auto cell = plugin.getCurrentPresetIndex();
    ASSERT_NEAR (measureGainDb(), 12.0, 0.1);

    // Nothing here runs the message thread, which would bring the preset up to date.
    const auto playedDb = [this] { return measurePlayedGainDb(); };

    parameter (knob1 + 2).setValue (0.2f);
    EXPECT_NEAR (playedDb(), 0.0, 0.1);

    // The preset has the switch off, and the host has moved on: an edit elsewhere does not undo the host's move.
    settle();
    parameter (knob1 + 2).setValue (0.8f);
    plugin.setEffectParamStep (cell, 1, 0, 25, nullptr);
    EXPECT_NEAR (playedDb(), 18.0, 0.1);

    // With the host's move taken in, the switch on the screen is heard, either way.
    settle();

    for (const auto on : { true, false, true })
    {
        plugin.setEffectEnabled (cell, 0, on, nullptr);
        EXPECT_NEAR (playedDb(), on ? 18.0 : 6.0, 0.1) << on;
    }

    parameter (knob1 + 2).setValue (0.4f);
    EXPECT_NEAR (playedDb(), 6.0, 0.1);
}

TEST_F (PluginProcessor, PlaysAControllersMoveAtOnceAndAnEditOnlyWhileTheControllerLetsItBe)
{
    // Control 1 moves a booster, and Control 2 turns over the switch of another one of 6 dB. Their law is 0.24 dB a
    // step.
    const auto knob = juce::MidiMessage::controllerEvent (1, 21, 64);
    const auto press = juce::MidiMessage::controllerEvent (1, 22, 127);
    midi->getMappingSet()->assignController (MidiCommand::firstControl, { knob });
    midi->getMappingSet()->assignController (MidiCommand::firstControl + 1,
                                             { press, static_cast<std::uint8_t> (VyrMidiCtrl::kindSwitch | 1) });
    const auto moved = test::makeEffect (EffectTypeId::gain, { 0 });
    const auto switched = test::makeEffect (EffectTypeId::gain, { 25 });
    moved->setAssignment (AssignmentList::controller, 0, 0, 0.0, 1.0);
    switched->setAssignment (AssignmentList::controller, VyrEffectInfo::onOffPosition, 1, 0.0, 1.0);
    plugin.loadPresetToCell (0, test::makePreset ({ moved, switched }));
    plugin.prepareToPlay (48000.0, 64);
    const auto cell = plugin.getCurrentPresetIndex();
    ASSERT_NEAR (measureGainDb(), 6.0, 0.1);

    // Nothing here runs the message thread, which would bring the preset up to date.
    const auto playedDb = [this] (std::optional<juce::MidiMessage> message)
    {
        juce::MidiBuffer messages;

        if (message.has_value())
            messages.addEvent (*message, 0);

        return measurePlayedGainDb (&messages);
    };

    // 64 of 127 is step 50.
    EXPECT_NEAR (playedDb (knob), 12.0 + 6.0, 0.1);
    EXPECT_NEAR (playedDb (press), 12.0, 0.1);

    // The preset has the first booster at 50 and the switch off, and the Controls move on: 32 of 127 is step 25, and
    // the switch turns over again. An edit elsewhere does not undo the moves.
    settle();
    EXPECT_NEAR (playedDb (juce::MidiMessage::controllerEvent (1, 21, 32)), 6.0, 0.1);
    EXPECT_NEAR (playedDb (press), 6.0 + 6.0, 0.1);
    plugin.setEffectParamStep (cell, 1, 0, 40, nullptr);
    EXPECT_NEAR (playedDb ({}), 6.0 + 9.6, 0.1);

    // With the moves taken in, the screen is heard.
    settle();
    plugin.setEffectParamStep (cell, 0, 0, 75, nullptr);
    plugin.setEffectEnabled (cell, 1, false, nullptr);
    EXPECT_NEAR (playedDb ({}), 18.0, 0.1);
}

TEST_F (PluginProcessor, ARestoredProjectKeepsItsPedalUntilThePedalMoves)
{
    const auto pedalStep = [&] { return plugin.getEffectParam (plugin.getCurrentPresetIndex(), 0, 0)->getStep(); };
    const auto pedalMessage = juce::MidiMessage::controllerEvent (1, 7, 32);
    plugin.prepareToPlay (48000.0, 64);
    plugin.loadPresetToCell (-1, test::makePreset ({ test::makeEffect (EffectTypeId::volumePedal, { 90 }) }));
    const auto storedDb = measureGainDb();
    const auto stored = getState();

    midi->getMappingSet()->assignController (MidiCommand::volumePedal, { pedalMessage });
    plugin.loadPresetToCell (-1, test::makePreset ({}));
    setState (stored);
    EXPECT_EQ (pedalStep(), 90);
    EXPECT_NEAR (measureGainDb(), storedDb, 0.01);

    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer messages;
    messages.addEvent (pedalMessage, 0);

    for (int i = 0; i < 2; ++i)
        plugin.processBlock (block, messages);

    ASSERT_TRUE (test::waitUntil ([&] { return pedalStep() == 25; }));
    plugin.selectPreset (0, nullptr);
    setState (stored);
    EXPECT_EQ (pedalStep(), 25);

    setState (stored);
    EXPECT_EQ (pedalStep(), 25) << "restored onto the cell that is current already";
}

TEST_F (PluginProcessor, ANewChainPlaysThePedalsParameterWhereAKnobOrAControlHasMovedItSinceThePedal)
{
    // Before the pedal is mapped: a Volume at a quarter of its way.
    plugin.prepareToPlay (48000.0, 64);
    plugin.loadPresetToCell (-1, test::makePreset ({ test::makeEffect (EffectTypeId::volumePedal, { 25 }) }));
    const auto quarterDb = measureGainDb();

    const auto control = juce::MidiMessage::controllerEvent (1, 21, 32);
    midi->getMappingSet()->assignController (MidiCommand::volumePedal,
                                             { juce::MidiMessage::controllerEvent (1, 7, 0) });
    midi->getMappingSet()->assignController (MidiCommand::firstControl, { control });

    for (const auto list : { AssignmentList::automation, AssignmentList::controller })
    {
        SCOPED_TRACE (list == AssignmentList::automation ? "the host's knob" : "a Control");

        // The pedal, mapped and never moved, stands at its initial position, at half its way; the knob or the Control
        // takes its parameter to a quarter after it.
        const auto volume = test::makeEffect (EffectTypeId::volumePedal, { 90 });
        volume->setAssignment (list, 0, list == AssignmentList::automation ? 2 : 0, 0.0, 1.0);
        plugin.loadPresetToCell (-1, test::makePreset ({ volume }));

        if (list == AssignmentList::automation)
        {
            parameter (knob1 + 2).setValue (0.25f);
        }
        else
        {
            juce::AudioBuffer<float> block (2, 64);
            juce::MidiBuffer messages;
            messages.addEvent (control, 0);
            block.clear();
            plugin.processBlock (block, messages);
        }

        settle();
        ASSERT_NEAR (measureGainDb(), quarterDb, 0.05);

        // Prepared again, as a host does before it renders, and so with a chain built afresh.
        plugin.releaseResources();
        plugin.prepareToPlay (48000.0, 64);
        EXPECT_NEAR (measureGainDb(), quarterDb, 0.05);
    }
}

/** A host's transport that stands at one tempo. */
class FixedTempo final : public juce::AudioPlayHead
{
public:
    explicit FixedTempo (double tempo) : bpm (tempo) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setBpm (bpm);
        return position;
    }

    double bpm;
};

TEST_F (PluginProcessor, ADelayOnAHostsKnobRepeatsANoteLengthAtTheHostsTempoFromTheNextBlock)
{
    // The ModDly's Time at a quarter note, on the third knob, and only its single repeat heard.
    auto delay = test::makeEffect (EffectTypeId::modDelay, { 0, 0, 70, 15, 100 });
    const auto& time = *delay->getParam (0);
    delay->setParamValue (0, time.getMaximum() - static_cast<int> (time.getNoteTypes().size()) + 1
                                 + time.getQuarterNoteIndex());
    delay->setAssignment (AssignmentList::automation, 0, 2, 0.0, 1.0);

    FixedTempo transport (120.0);
    plugin.setPlayHead (&transport);
    plugin.loadPresetToCell (0, test::makePreset ({ delay }));
    plugin.prepareToPlay (48000.0, 64);
    measureGainDb();

    // Nothing here runs the message thread, which would bring the preset's tempo up to date. The repeat of an
    // impulse, in milliseconds after it and the conversions' delay.
    const auto repeatMs = [this]
    {
        auto input = test::silence (48000 * 3 / 2);
        input[4800] = 0.5f;
        const auto output = test::playBlocks (plugin, { input, input }, std::vector (input.size() / 64, 64)).left;
        const auto peak = std::ranges::max_element (output, {}, [] (float sample) { return std::abs (sample); });
        return static_cast<double> (peak - output.begin() - 4800 - plugin.getLatencySamples()) / 48.0;
    };

    // The repeats drift by a fraction of a millisecond.
    EXPECT_NEAR (repeatMs(), 500.0, 1.0);
    transport.bpm = 75.0;
    EXPECT_NEAR (repeatMs(), 800.0, 1.0);
    plugin.setPlayHead (nullptr);
}

using PluginProcessorThreads = PluginProcessor;

TEST_F (PluginProcessorThreads, ARenderPlaysEveryChangeInTheBlockThatBringsIt)
{
    const auto nextPreset = juce::MidiMessage::controllerEvent (1, 20, 127);
    midi->getMappingSet()->assignController (MidiCommand::nextPreset, { nextPreset });
    plugin.loadPresetToCell (3, test::makeRichPreset());
    plugin.loadPresetToCell (2, test::makePreset ({}));

    FixedTempo transport (90.0);
    plugin.setPlayHead (&transport);
    plugin.setNonRealtime (true);
    plugin.prepareToPlay (48000.0, 64);

    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer messages;
    const auto render = [&]
    {
        block.clear();
        const test::AllocationGuard guard;
        plugin.processBlock (block, messages);
        EXPECT_EQ (guard.getCount(), 0);
        messages.clear();
    };

    render();
    EXPECT_EQ (plugin.getTempo().bpm, 90);

    // The new chain fades in over 25 ms from this block on.
    messages.addEvent (nextPreset, 0);
    render();
    EXPECT_EQ (plugin.getCurrentPresetIndex(), 3);

    for (int i = 0; i < 20; ++i)
        render();

    EXPECT_TRUE (plugin.getDevice()->isChainUpToDate());

    parameter (knob16).setValue (0.503f);
    parameter (outputLevel).setValue (0.0f);
    render();
    EXPECT_EQ (getBoost(), 50);
    EXPECT_EQ (plugin.getOutputGain(), 0.0f);
    EXPECT_TRUE (plugin.getDevice()->isChainUpToDate());
    plugin.setPlayHead (nullptr);
}

TEST_F (PluginProcessorThreads, TakesMidiAndAutomationOnTheAudioThreadWithoutAllocating)
{
    VyrPluginProcessor other (midi);
    midi->getMappingSet()->assignController (MidiCommand::nextPreset,
                                             { juce::MidiMessage::controllerEvent (1, 20, 0) });

    // The booster's knob and the drive's switch in the preset, which the chain moves itself.
    midi->getMappingSet()->assignController (MidiCommand::firstControl + 2,
                                             { juce::MidiMessage::controllerEvent (1, 21, 0) });
    midi->getMappingSet()->assignController (MidiCommand::lastControl,
                                             { juce::MidiMessage::controllerEvent (1, 22, 0) });

    // The output level, which the audio thread sets itself; the message thread, hearing of it later, must not undo
    // the host's newer value.
    midi->getMappingSet()->assignController (MidiCommand::outputLevel,
                                             { juce::MidiMessage::controllerEvent (1, 23, 0) });

    for (int cell = 2; cell >= 0; --cell)
        plugin.loadPresetToCell (cell, test::makeRichPreset());

    other.selectPreset (0, nullptr);
    plugin.prepareToPlay (48000.0, 64);

    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    juce::MidiBuffer messages;
    messages.addEvent (juce::MidiMessage::createSysExMessage ("a long message", 14), 0);
    messages.addEvent (juce::MidiMessage::controllerEvent (1, 21, 90), 1);
    messages.addEvent (juce::MidiMessage::controllerEvent (1, 22, 127), 1);
    messages.addEvent (juce::MidiMessage::controllerEvent (1, 20, 127), 1);
    messages.addEvent (juce::MidiMessage::controllerEvent (1, 23, 100), 1);

    // The first block's messages are skipped.
    std::jthread (
        [&]
        {
            const test::AllocationGuard guard;
            plugin.processBlock (block, messages);
            plugin.processBlock (block, messages);
            parameter (outputLevel).setValue (1.0f);

            // The booster in the splitter takes it in this block.
            juce::MidiBuffer none;
            parameter (knob16).setValue (0.3f);
            plugin.processBlock (block, none);
            EXPECT_EQ (guard.getCount(), 0);
        })
        .join();

    ASSERT_TRUE (test::waitUntil ([&] { return plugin.getCurrentPresetIndex() > 0 && plugin.getOutputGain() > 1.9f; }));
    settle();
    EXPECT_EQ (plugin.getOutputGain(), VyrAudioUtils::maximumGain);
    EXPECT_EQ (plugin.getCurrentPresetIndex(), 1);
    EXPECT_EQ (other.getCurrentPresetIndex(), 0);
}

TEST_F (PluginProcessorThreads, MovesTheKnobsThatItBindsOnTheAudioThreadWhileTheScreenEditsThem)
{
    using enum EffectTypeId;
    using enum AssignmentList;

    // Each knob on a kind of model that works out on the audio thread what its value moves, on a switch, and on a
    // delay's time in note lengths, which the screen may put back into milliseconds.
    const EffectList effects { test::makeEffect (ampCstClean),
                               test::makeEffect (graphEqGuitar),
                               test::makeEffect (irCabGuitarMono),
                               test::makeEffect (gain, { 50 }),
                               test::makeSplitter ({ test::makeEffect (gain) }, {}),
                               test::makeEffect (modDelay) };
    const auto& time = *effects[5]->getParam (0);
    effects[5]->setParamValue (0, time.getMaximum());
    effects[0]->setAssignment (automation, 0, 0, 0.0, 1.0);
    effects[1]->setAssignment (automation, 1, 1, 0.0, 1.0);
    effects[2]->setAssignment (automation, 6, 2, 0.0, 1.0);
    effects[3]->setAssignment (automation, VyrEffectInfo::onOffPosition, 3, 0.0, 1.0);
    effects[4]->setAssignment (automation, 2, 4, 0.0, 1.0);
    effects[5]->setAssignment (automation, 0, 5, 0.0, 1.0);
    plugin.loadPresetToCell (0, test::makePreset (effects));
    const auto cell = plugin.getCurrentPresetIndex();
    plugin.prepareToPlay (48000.0, 64);

    std::atomic<long> numAllocations { 0 };
    std::atomic<bool> isFinite { true };

    std::jthread host (
        [&] (std::stop_token stop)
        {
            juce::AudioBuffer<float> block (2, 64);
            juce::MidiBuffer midi;
            juce::Random random (7);

            while (! stop.stop_requested())
            {
                parameter (knob1 + random.nextInt (6)).setValue (random.nextFloat());
                block.clear();
                block.setSample (0, 0, 0.5f);
                numAllocations += test::countAllocations ([&] { plugin.processBlock (block, midi); });
                isFinite = isFinite && std::isfinite (block.getMagnitude (0, 64));
            }
        });

    // The bound parameters and switch, and their neighbours.
    juce::Random random (8);

    for (int i = 0; i < 200; ++i)
    {
        const auto effect = random.nextInt (6);

        if (effect == 3)
            plugin.setEffectEnabled (cell, effect, random.nextBool(), nullptr);
        else
            plugin.setEffectParamStep (cell, effect, random.nextInt (3), random.nextInt (20), nullptr);

        test::deliverPostedMessages();
    }

    host = {};
    EXPECT_EQ (numAllocations, 0);
    EXPECT_TRUE (isFinite);
}

TEST_F (PluginProcessorThreads, SavesAndRestoresUnderRunningAudio)
{
    std::vector<std::string> states;

    for (const auto& preset : { test::makeRichPreset(), test::makePreset ({}), test::makeRichPreset() })
    {
        preset->setName ("Project " + juce::String (states.size()));
        plugin.loadPresetToCell (-1, preset);
        plugin.setOutputGain (0.25f * static_cast<float> (states.size() + 1), false);
        states.push_back (getState());
    }

    plugin.prepareToPlay (48000.0, 64);
    std::atomic<long> numAllocations { 0 };
    std::atomic<bool> isFinite { true };

    std::jthread audio (
        [&] (std::stop_token stop)
        {
            juce::AudioBuffer<float> block (2, 64);
            juce::MidiBuffer midi;
            juce::Random random (3);

            while (! stop.stop_requested())
            {
                juce::AudioBuffer<float> piece (block.getArrayOfWritePointers(), 2, 1 + random.nextInt (64));
                piece.clear();
                piece.setSample (0, 0, 0.5f);
                numAllocations += test::countAllocations ([&] { plugin.processBlock (piece, midi); });
                isFinite = isFinite && std::isfinite (piece.getMagnitude (0, piece.getNumSamples()));
            }
        });

    for (int i = 0; i < 60; ++i)
    {
        const auto& state = states[static_cast<size_t> (i) % states.size()];
        setState (state);
        EXPECT_EQ (getState(), state) << i;
        test::deliverPostedMessages();
    }

    audio = {};
    EXPECT_EQ (numAllocations, 0);
    EXPECT_TRUE (isFinite);
}

TEST_F (PluginProcessorThreads, SavesAndRestoresOffTheMessageThread)
{
    plugin.loadPresetToCell (-1, test::makeRichPreset());
    plugin.prepareToPlay (48000.0, 64);
    std::atomic<bool> isDone { false };

    std::jthread host (
        [&]
        {
            for (int i = 0; i < 50; ++i)
            {
                parameter (knob16).setValue (static_cast<float> (i) / 50.0f);
                setState (getState());
            }

            isDone = true;
        });

    EXPECT_TRUE (test::waitUntil (
        [&]
        {
            plugin.setChainSelection (VyrDevice::editSlot, 1, nullptr);
            plugin.setEffectEnabled (VyrDevice::editSlot, 0, true, nullptr);
            return isDone.load();
        }));
}

} // namespace
