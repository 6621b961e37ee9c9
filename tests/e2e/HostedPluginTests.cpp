#include "base/SettingsFile.h"
#include "e2e/PluginHost.h"
#include "plugin/PluginState.h"
#include "plugin/VyrAutomationController.h"
#include "support/HeadlessEngine.h"
#include "support/Presets.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using test::PluginHost;

constexpr float amplitude = 0.02f;
constexpr double frequency = 500.0;

/** A booster of 24 dB at most, on the third knob and the first Control, and an output level of -6 dB. */
juce::MemoryBlock makeChunk (int boostStep, std::vector<float> knobs = {})
{
    const auto booster = test::makeEffect (EffectTypeId::gain, { boostStep });
    booster->setAssignment (AssignmentList::automation, 0, 2, 0.0, 1.0);
    booster->setAssignment (AssignmentList::controller, 0, 0, 0.0, 1.0);

    const auto outputGain = juce::Decibels::decibelsToGain (-6.0f);
    juce::MemoryBlock chunk;
    PluginState { test::makePreset ({ booster })->writeRawData(),
                  { { 1000, 500 } },
                  { { InputMode::both, 1.0f, outputGain, 0.0f } },
                  std::move (knobs) }
        .appendTo (chunk);
    return chunk;
}

/** Plays a tone in blocks of random lengths, and gives the second half of what comes out. None is longer than
    announced: the processor would cut it up, but JUCE's wrapper overruns its own scratch buffer first. */
test::Signal playTone (juce::AudioPluginInstance& plugin)
{
    const auto length = static_cast<int> (plugin.getSampleRate() / 2);
    const auto tone = test::sine (frequency, amplitude, length, plugin.getSampleRate());
    const auto isStereo = plugin.getMainBusNumInputChannels() == 2;

    const auto output = test::playBlocks (plugin, { tone, isStereo ? tone : test::Signal() },
                                          test::randomBlockLengths (length, plugin.getBlockSize()));
    const auto settled = test::skip (isStereo ? output.right : output.left, length / 2);
    return { settled.begin(), settled.end() };
}

bool hasGain (juce::AudioPluginInstance& plugin, double decibels)
{
    const auto level = test::levelAtDb (playTone (plugin), frequency, plugin.getSampleRate());
    return std::abs (level - test::toDb (amplitude) - decibels) < 0.05;
}

bool reachesGain (juce::AudioPluginInstance& plugin, double decibels)
{
    return test::waitUntil ([&] { return hasGain (plugin, decibels); });
}

TEST (HostedPlugin, IntroducesItself)
{
    PluginHost host;
    const auto& description = host.getDescription();
    EXPECT_EQ (description.name + "," + description.manufacturerName + "," + description.version + ","
                   + description.category,
               "Korvane-Vorda,Korvane,1.4.0,Fx|Guitar-FX");

    const auto plugin = host.load();
    const auto& parameters = plugin->getParameters();
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_EQ (parameters[0]->getName (20) + "," + parameters[16]->getName (20) + "," + parameters[17]->getName (20),
               "Input level,Param 16,Output level");
    EXPECT_NEAR (parameters[17]->getValue(), 100.0f / 106.0f, 1e-4f);

    plugin->releaseResources();
    EXPECT_FALSE (plugin->setBusesLayout ({ { juce::AudioChannelSet::mono() }, { juce::AudioChannelSet::stereo() } }));
}

/** The delay of the conversions to 44.1 kHz and back, in whole samples. */
constexpr std::pair<double, int> latencies[] { { 44100.0, 0 }, { 48000.0, 70 }, { 88200.0, 128 }, { 96000.0, 140 } };

/** Where an impulse after the input's fade-in comes out, and how high. */
std::pair<int, float> playImpulse (juce::AudioPluginInstance& plugin, int blockSize)
{
    const auto impulseAt = static_cast<int> (plugin.getSampleRate() / 4);
    auto input = test::silence (impulseAt + blockSize * 8);
    input[static_cast<size_t> (impulseAt)] = 0.5f;

    const std::vector blocks (input.size() / static_cast<size_t> (blockSize), blockSize);
    const auto output = test::playBlocks (plugin, { input, input }, blocks).left;
    const auto peak = std::ranges::max_element (output, {}, [] (float sample) { return std::abs (sample); });
    return { static_cast<int> (peak - output.begin()) - impulseAt, *peak };
}

TEST (HostedPlugin, AnImpulseComesOutAsLateAsItReports)
{
    PluginHost host;

    for (const auto& [rate, latency] : latencies)
    {
        for (const auto blockSize : { 32, 100, 1024 })
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, blocks of " + std::to_string (blockSize));
            const auto plugin = host.load (rate, 2, blockSize);

            // It knows its delay once it has been prepared, and tells the host so.
            EXPECT_TRUE (test::waitUntil ([&] { return plugin->getLatencySamples() == latency; }));
            EXPECT_EQ (playImpulse (*plugin, blockSize).first, plugin->getLatencySamples());
        }
    }
}

TEST (HostedPlugin, TheHostsBypassDelaysTheInputAsLongAsItReports)
{
    PluginHost host;

    for (const auto& [rate, latency] : latencies)
    {
        for (const auto blockSize : { 32, 1024 })
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, blocks of " + std::to_string (blockSize));
            const auto plugin = host.load (rate, 2, blockSize);
            ASSERT_TRUE (test::waitUntil ([&] { return plugin->getLatencySamples() == latency; }));

            auto* const bypass = plugin->getBypassParameter();
            ASSERT_NE (bypass, nullptr);
            bypass->setValueNotifyingHost (1.0f);

            // Untouched, as the processed signal would be late.
            EXPECT_EQ (playImpulse (*plugin, blockSize), std::pair (latency, 0.5f));
        }
    }
}

TEST (HostedPlugin, TheHostsBypassFadesInAndOutWithoutAStep)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 64;
    PluginHost host;
    const auto plugin = host.load (rate, 2, blockSize);
    PluginHost::setChunk (*plugin, makeChunk (50));
    ASSERT_TRUE (reachesGain (*plugin, 12.0 - 6.0));

    // The switch turns on, and off again, at a block boundary near a peak of the tone, where the processed
    // signal is twice the dry one; it would step by about an amplitude there.
    const auto tone = test::sine (frequency, amplitude, static_cast<int> (rate), rate);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    test::Signal output;

    for (size_t start = 0; start + blockSize <= tone.size(); start += blockSize)
    {
        const auto index = start / blockSize;
        if (index == 300 || index == 600)
            plugin->getBypassParameter()->setValueNotifyingHost (index == 300 ? 1.0f : 0.0f);

        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, tone.data() + start, blockSize);

        plugin->processBlock (block, midi);
        output.insert (output.end(), block.getReadPointer (0), block.getReadPointer (0) + blockSize);
    }

    // The steepest slope of the processed tone, from sample to sample.
    const auto toneStep = juce::MathConstants<double>::twoPi * frequency * 2.0 * amplitude / rate;
    auto largestStep = 0.0;
    for (size_t i = 200 * blockSize; i + 1 < output.size(); ++i)
        largestStep = std::max (largestStep, static_cast<double> (std::abs (output[i + 1] - output[i])));

    EXPECT_LT (largestStep, 1.5 * toneStep);
}

TEST (HostedPlugin, RestoresAStatePlaysItAndGivesItBack)
{
    PluginHost host;

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const auto numChannels : { 1, 2 })
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, channels: " + std::to_string (numChannels));
            const auto plugin = host.load (rate, numChannels);
            EXPECT_TRUE (hasGain (*plugin, 0.0));

            PluginHost::setChunk (*plugin, makeChunk (50));
            EXPECT_EQ (plugin->getParameters()[3]->getValue(), 0.5f);
            ASSERT_TRUE (reachesGain (*plugin, 12.0 - 6.0));
            EXPECT_LT (test::residualDb (playTone (*plugin), frequency, rate), -80.0);

            std::vector knobs (16, 0.0f);
            knobs[2] = 0.5f;
            EXPECT_EQ (PluginHost::getChunk (*plugin), makeChunk (50, knobs));
        }
    }
}

TEST (HostedPlugin, AutomationAndControllersActOnTheirOwnInstanceOnly)
{
    cmn::SettingsFile (test::getHome().getChildFile (".config/Brisko/Korvane Vorda Plugin/_app.cfg"))
        .setValue ("midi_ctrls", R"(<MidiCtrlsMappings><mapping cmdId="1f" ctrl="1010700"/></MidiCtrlsMappings>)");

    PluginHost host;
    const auto first = host.load(), second = host.load();

    for (auto* plugin : { first.get(), second.get() })
    {
        PluginHost::setChunk (*plugin, makeChunk (25));
        ASSERT_TRUE (reachesGain (*plugin, 0.0));
    }

    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    juce::MidiBuffer midi (juce::MidiMessage::controllerEvent (1, 7, 127));
    first->processBlock (block, midi);
    ASSERT_TRUE (reachesGain (*first, 24.0 - 6.0));
    EXPECT_TRUE (hasGain (*second, 0.0));
    EXPECT_TRUE (test::waitUntil ([&] { return playTone (*first), first->getParameters()[3]->getValue() == 1.0f; }));

    second->getParameters()[3]->setValue (0.5f);
    second->getParameters()[0]->setValue (90.0f / 106.0f);
    ASSERT_TRUE (reachesGain (*second, -10.0 + 12.0 - 6.0));
    EXPECT_TRUE (hasGain (*first, 24.0 - 6.0));
}

TEST (HostedPlugin, AnOfflineRenderPlaysAutomationAndControllersAtOnce)
{
    cmn::SettingsFile (test::getHome().getChildFile (".config/Brisko/Korvane Vorda Plugin/_app.cfg"))
        .setValue ("midi_ctrls", R"(<MidiCtrlsMappings><mapping cmdId="1f" ctrl="1010700"/></MidiCtrlsMappings>)");

    PluginHost host;
    const auto plugin = host.load();
    PluginHost::setChunk (*plugin, makeChunk (25));
    ASSERT_TRUE (reachesGain (*plugin, 0.0));

    // Nothing here waits for the plug-in's message thread.
    plugin->setNonRealtime (true);
    plugin->getParameters()[3]->setValue (0.5f);
    EXPECT_TRUE (hasGain (*plugin, 12.0 - 6.0));

    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    juce::MidiBuffer midi (juce::MidiMessage::controllerEvent (1, 7, 127));
    plugin->processBlock (block, midi);
    EXPECT_TRUE (hasGain (*plugin, 24.0 - 6.0));
}

/** An effect whose parameter, or whose on/off switch for none, the host's third knob or Control 1 moves over its
    whole range. */
std::shared_ptr<VyrEffectInfo> bind (EffectTypeId typeId, const juce::String& paramName,
                                     std::initializer_list<int> steps = {},
                                     AssignmentList list = AssignmentList::automation)
{
    auto effect = test::makeEffect (typeId, steps);
    auto position = VyrEffectInfo::onOffPosition;

    for (int i = 0; paramName.isNotEmpty() && effect->getParam (i) != nullptr; ++i)
        if (effect->getParam (i)->getName() == paramName)
            position = i;

    EXPECT_TRUE (paramName.isEmpty() || position >= 0) << paramName;
    effect->setAssignment (list, position, list == AssignmentList::automation ? 2 : 0, 0.0, 1.0);
    return effect;
}

/** What moves a knob: one of the host's parameters, the third knob unless told, or a MIDI controller on channel 1
    that sends so many values. */
struct Mover
{
    int controller = -1;
    int numValues = 0;
    int hostParameter = 3;
};

constexpr Mover thirdKnob {}, controlKnob { 7, 128 }, controlSwitch { 8, 2 }, volumePedalKnob { 9, 128 },
    inputLevelKnob { 10, 128 }, outputLevelKnob { 11, 128 }, hostInputLevel { .hostParameter = 0 },
    hostOutputLevel { .hostParameter = 1 + VyrAutomationController::numKnobs };

/** Control 1 on the first two controllers, the second a switch, the volume pedal on the third, and the input and
    output levels on the fourth and fifth. */
void mapControllers()
{
    cmn::SettingsFile (test::getHome().getChildFile (".config/Brisko/Korvane Vorda Plugin/_app.cfg"))
        .setValue ("midi_ctrls", R"(<MidiCtrlsMappings><mapping cmdId="1f" ctrl="1010700"/>)"
                                 R"(<mapping cmdId="1f" ctrl="21010800"/><mapping cmdId="9" ctrl="1010900"/>)"
                                 R"(<mapping cmdId="13" ctrl="1010a00"/><mapping cmdId="14" ctrl="1010b00"/>)"
                                 R"(</MidiCtrlsMappings>)");
}

/** A tone that sounds for a lead with the knob at the start of its way, and then while the knob goes its way. */
struct Sweep
{
    double frequency;
    float amplitude;
    double leadSeconds, moveSeconds;

    /** The knob's position, 0 to 1, at a share of the move. */
    float (*travel) (float share) = [] (float share) { return 1.0f - std::abs (1.0f - 2.0f * share); };
};

constexpr Sweep quickSweep { frequency, 0.25f, 0.0, 1.4 };

/** A host's transport at 120 BPM, which may move to another tempo on the way. */
class Transport final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setBpm (bpm);
        return position;
    }

    double bpm = 120.0;
};

/** The state of a plug-in with one effect, and an output level of -6 dB. */
juce::MemoryBlock makeEffectChunk (const std::shared_ptr<VyrEffectInfo>& effect)
{
    juce::MemoryBlock chunk;
    PluginState {
        test::makePreset ({ effect })->writeRawData(),
        { { 1000, 500 } },
        { { InputMode::both, 1.0f, juce::Decibels::decibelsToGain (-6.0f), 0.0f } }
    }.appendTo (chunk);
    return chunk;
}

/** What comes out while the knob goes its way, moved once a block, either as fast as the machine goes or, running
    the message loop meanwhile, no faster than the host's clock would play it. The state gives a new chain every
    time, as a head's channel keeps what it last played while it rests. */
test::Signal renderAutomation (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk, Mover mover,
                               bool pacedAtRealTime, const Sweep& sweep = quickSweep, double laterBpm = 0.0)
{
    constexpr int blockSize = 64;
    const auto rate = plugin.getSampleRate();
    const auto toBlocks = [&] (double seconds) { return static_cast<int> (seconds * rate) / blockSize; };
    const auto numLeadBlocks = toBlocks (sweep.leadSeconds), numMoveBlocks = toBlocks (sweep.moveSeconds);
    auto& knob = *plugin.getParameters()[mover.hostParameter];
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    auto lastValue = -1;
    Transport transport;
    plugin.setPlayHead (&transport);

    const auto move = [&] (float position)
    {
        midi.clear();

        if (mover.controller < 0)
            return knob.setValue (position);

        const auto highest = mover.numValues - 1;
        const auto value = juce::roundToInt (position * static_cast<float> (highest)) * maxMidiValue / highest;

        if (std::exchange (lastValue, value) != value)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, mover.controller, value), 0);
    };

    // From the same state every time: what the last render sent taken in, the state restored and the knob at its
    // start, after a move elsewhere, so that the host's value at the start is never taken for an echo. Then prepared
    // again, as a host does before it renders: a chain built afresh, which plays the knob's newest value from its
    // first block and has played nothing else, whose oscillators start where they start, and the conversion of the
    // rate from its start.
    test::deliverPostedMessages();
    PluginHost::setChunk (plugin, chunk);
    block.clear();

    for (const auto position : { sweep.travel (0.0f) < 0.5f ? 0.75f : 0.25f, sweep.travel (0.0f) })
    {
        move (position);
        plugin.processBlock (block, midi);
    }

    midi.clear();
    test::deliverPostedMessages();
    plugin.releaseResources();
    plugin.prepareToPlay (rate, blockSize);

    for (int i = 0; i < 400; ++i)
    {
        block.clear();
        plugin.processBlock (block, midi);
    }

    // Faded in, the tone's start spreads nothing into what a reverb holds of it.
    const auto numBlocks = numLeadBlocks + numMoveBlocks;
    auto tone = test::sine (sweep.frequency, sweep.amplitude, numBlocks * blockSize, rate);

    for (int i = 0, fade = static_cast<int> (0.02 * rate); i < fade; ++i)
        tone[static_cast<size_t> (i)] *= static_cast<float> (i) / static_cast<float> (fade);

    const auto start = std::chrono::steady_clock::now();
    test::Signal output;

    for (int i = 0; i < numBlocks; ++i)
    {
        if (pacedAtRealTime)
        {
            const auto due = start + std::chrono::duration<double> (i * blockSize / rate);
            EXPECT_TRUE (test::waitUntil ([&] { return std::chrono::steady_clock::now() >= due; }));
        }

        move (sweep.travel (static_cast<float> (std::max (0, i - numLeadBlocks)) / static_cast<float> (numMoveBlocks)));

        if (laterBpm > 0.0 && i == numLeadBlocks + numMoveBlocks / 3)
            transport.bpm = laterBpm;

        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, tone.data() + i * blockSize, blockSize);

        plugin.processBlock (block, midi);

        if (i >= numLeadBlocks)
            output.insert (output.end(), block.getReadPointer (0), block.getReadPointer (0) + blockSize);
    }

    plugin.setPlayHead (nullptr);
    return output;
}

/** The effect with some of its parameters set, by name. */
std::shared_ptr<VyrEffectInfo> with (std::shared_ptr<VyrEffectInfo> effect,
                                     std::initializer_list<std::pair<const char*, int>> steps)
{
    for (const auto& [name, step] : steps)
        for (int i = 0; effect->getParam (i) != nullptr; ++i)
            if (effect->getParam (i)->getName() == name)
                effect->setParamValue (i, step);

    return effect;
}

/** The ModDly's Time at a quarter note, the highest steps being note lengths from short to long, and only the
    repeats heard. */
std::shared_ptr<VyrEffectInfo> makeSyncedDelay()
{
    auto delay = with (test::makeEffect (EffectTypeId::modDelay), { { "Mix", 100 } });
    const auto& time = *delay->getParam (0);
    const auto firstNoteStep = time.getMaximum() - static_cast<int> (time.getNoteTypes().size()) + 1;
    delay->setParamValue (0, firstNoteStep + time.getQuarterNoteIndex());
    return delay;
}

struct AutomationCase
{
    const char* name;
    std::shared_ptr<VyrEffectInfo> effect;
    Mover mover = thirdKnob;

    /** The host's tempo a third of the way, from 120 BPM. */
    double laterBpm = 0.0;
};

/** Renders each case as fast as the machine goes and paced at real time, with the controllers mapped. */
void expectFastAndPacedRendersAlike (std::span<const AutomationCase> cases)
{
    mapControllers();
    PluginHost host;
    const auto plugin = host.load (48000.0, 2, 64);

    for (const auto& [name, effect, mover, laterBpm] : cases)
    {
        SCOPED_TRACE (name);
        const auto chunk = makeEffectChunk (effect);
        const auto fast = renderAutomation (*plugin, chunk, mover, false, quickSweep, laterBpm);
        const auto paced = renderAutomation (*plugin, chunk, mover, true, quickSweep, laterBpm);

        // The sweep is heard: the middle, where the knob is at its top, stands out from the start in its level or,
        // for a head, in what lies off the tone. A new tempo is heard against a render that keeps the first.
        const auto part = fast.size() / 16;
        const auto start = std::span (fast).first (part),
                   top = std::span (fast).subspan (fast.size() / 2 - part / 2, part);
        const auto rate = plugin->getSampleRate();

        if (laterBpm > 0.0)
            EXPECT_GT (test::toDb (test::largestDifference (fast, renderAutomation (*plugin, chunk, mover, false)))
                           - test::peakDb (fast),
                       -20.0);
        else
            EXPECT_GT (std::max (std::abs (test::rmsDb (top) - test::rmsDb (start)),
                                 std::abs (test::residualDb (top, frequency, rate)
                                           - test::residualDb (start, frequency, rate))),
                       1.5);

        EXPECT_LT (test::toDb (test::largestDifference (fast, paced)) - test::peakDb (fast), -100.0);
    }
}

TEST (HostedPlugin, PlaysTheHostsAutomationInTheBlockThatBringsItHoweverFastItRenders)
{
    using enum EffectTypeId;
    constexpr auto byControl = AssignmentList::controller;

    // The knob that moves a model's time in note lengths moves it over the note lengths.
    const auto stillPhaser = [] (const char* knob, AssignmentList list = AssignmentList::automation) {
        return with (bind (phaserBlkOrg, knob, {}, list), { { "Depth", 0 } });
    };
    const auto syncedDelay = makeSyncedDelay();
    syncedDelay->setAssignment (AssignmentList::automation, 0, 2, 0.0, 1.0);
    const auto syncedDelayByControl = makeSyncedDelay();
    syncedDelayByControl->setAssignment (byControl, 0, 0, 0.0, 1.0);

    const AutomationCase cases[] {
        { "a pedal's knob", bind (gain, "Gain", { 25 }) },
        { "a head's knob", bind (ampCstClean, "Gain") },
        { "a head's channel", bind (ampFourteen, "Channel") },
        { "a cabinet's knob", bind (irCabGuitarMono, "Level (dB)") },
        { "a graphic EQ's slider", bind (graphEqGuitar, "400 Hz") },
        { "an on/off switch", bind (gain, {}, { 50 }) },
        { "a phaser's frequency", stillPhaser ("Freq") },
        { "a phaser's resonance", stillPhaser ("Reso") },
        { "a reverb's mix", bind (reverbHall, "Mix") },
        { "a reverb's time", bind (reverbHall, "Time") },
        { "a delay's mix", bind (modDelay, "Mix") },
        { "a delay's time in milliseconds", bind (modDelay, "Time") },
        { "a delay's time in note lengths", syncedDelay },
        { "a volume pedal's position", bind (volumePedal, "Pedal Pos.") },
        { "a pedal's knob by a controller", bind (gain, "Gain", { 25 }, byControl), controlKnob },
        { "a head's knob by a controller", bind (ampCstClean, "Gain", {}, byControl), controlKnob },
        { "an on/off switch by a controller", bind (gain, {}, { 50 }, byControl), controlSwitch },
        { "a phaser's frequency by a controller", stillPhaser ("Freq", byControl), controlKnob },
        { "a phaser's resonance by a controller", stillPhaser ("Reso", byControl), controlKnob },
        { "a reverb's mix by a controller", bind (reverbHall, "Mix", {}, byControl), controlKnob },
        { "a reverb's time by a controller", bind (reverbHall, "Time", {}, byControl), controlKnob },
        { "a delay's mix by a controller", bind (modDelay, "Mix", {}, byControl), controlKnob },
        { "a delay's time in milliseconds by a controller", bind (modDelay, "Time", {}, byControl), controlKnob },
        { "a delay's time in note lengths by a controller", syncedDelayByControl, controlKnob },
        { "a volume pedal's position by a controller", bind (volumePedal, "Pedal Pos.", {}, byControl), controlKnob },
        { "the volume pedal", test::makeEffect (volumePedal), volumePedalKnob },
        { "the input level", test::makeEffect (gain, { 25 }), inputLevelKnob },
        { "the output level", test::makeEffect (gain, { 25 }), outputLevelKnob },
        { "the host's input level", test::makeEffect (gain, { 25 }), hostInputLevel },
        { "the host's output level", test::makeEffect (gain, { 25 }), hostOutputLevel },
        { "a delay's time in note lengths as the host's tempo changes", makeSyncedDelay(), thirdKnob, 75.0 },
    };

    expectFastAndPacedRendersAlike (cases);
}

TEST (HostedPlugin, SweepsAKnobThereAndBackAsOneMoveWhetherTheHostOrAControllerMovesIt)
{
    using enum EffectTypeId;
    constexpr auto cleanDb = -60.0, toneHz = 1000.0, distanceHz = 100.0;

    // A 1 kHz tone at -12 dBFS, the knob at its start for half a second and then swept to its top and back in two.
    const Sweep sweep { toneHz, juce::Decibels::decibelsToGain (-12.0f), 0.5, 2.0 };
    auto atStart = sweep, atTop = sweep;
    atStart.travel = [] (float) { return 0.0f; };
    atTop.travel = [] (float) { return 1.0f; };

    struct Knob
    {
        const char* name;
        EffectTypeId typeId;
        const char* param;
        std::initializer_list<std::pair<const char*, int>> others = {};
    };

    // The phaser's oscillator spreads the tone by itself, so it stands still.
    const Knob knobs[] {
        { "Phase Machine Freq", phaserBlkOrg, "Freq", { { "Depth", 0 } } },
        { "Phase Machine Reso", phaserBlkOrg, "Reso", { { "Depth", 0 } } },
        { "Hall Rvb Mix", reverbHall, "Mix" },
        { "Hall Rvb Time", reverbHall, "Time" },
        { "ModDly Mix", modDelay, "Mix" },
        { "Volume Pedal Pos.", volumePedal, "Pedal Pos." },
    };

    mapControllers();
    PluginHost host;
    const auto plugin = host.load (48000.0, 2, 64);
    const auto rate = plugin->getSampleRate();

    for (const auto& [name, typeId, param, others] : knobs)
    {
        SCOPED_TRACE (name);
        const auto byHost = makeEffectChunk (with (bind (typeId, param), others));
        const auto byController = makeEffectChunk (with (bind (typeId, param, {}, AssignmentList::controller), others));

        // Where the effect makes harmonics of the tone, the spread is measured between them.
        auto distorts = false;
        std::vector<test::Signal> stillRenders;

        for (const auto& still : { atStart, atTop })
        {
            stillRenders.push_back (renderAutomation (*plugin, byHost, thirdKnob, false, still));
            distorts = distorts || test::thdDb (stillRenders.back(), toneHz, rate) > cleanDb;
        }

        // A knob that never reached the model would sweep cleanly too.
        const auto differenceDb = [] (const test::Signal& a, const test::Signal& b)
        {
            auto difference = a;

            for (size_t i = 0; i < difference.size(); ++i)
                difference[i] -= b[i];

            return test::rmsDb (difference) - test::rmsDb (a);
        };

        constexpr auto audibleChangeDb = -30.0;
        ASSERT_GT (differenceDb (stillRenders[1], stillRenders[0]), audibleChangeDb) << "the knob does nothing";

        for (const auto& [chunk, mover, how] :
             { std::tuple (byHost, thirdKnob, "host"), std::tuple (byController, controlKnob, "MIDI") })
        {
            const auto moved = renderAutomation (*plugin, chunk, mover, false, sweep);
            EXPECT_GT (differenceDb (moved, stillRenders[0]), audibleChangeDb) << "the knob did not move, by " << how;
            const auto spreadDb = distorts ? test::offHarmonicsDb (moved, toneHz, distanceHz, rate)
                                           : test::offToneDb (moved, toneHz, distanceHz, rate);
            testing::Test::RecordProperty (juce::String (name).replace (" ", "_").toStdString() + "_" + how,
                                           juce::String (spreadDb, 1).toStdString());
            EXPECT_LE (spreadDb, cleanDb) << "by " << how;
        }
    }
}

TEST (HostedPlugin, AHostileStateGivesFiniteOutputNoLouderThanTwelveDecibelsOverFullScale)
{
    const auto makeHostileChunk = [] (int numBoosters, float gain)
    {
        const auto booster = test::makeEffect (EffectTypeId::gain);
        booster->setParamValue (0, booster->getParam (0)->getMaximum());
        juce::MemoryBlock chunk;
        PluginState {
            test::makePreset (EffectList (static_cast<size_t> (numBoosters), booster))->writeRawData(),
            { { 1000, 500 } },
            { { InputMode::both, gain, gain, 0.0f } }
        }.appendTo (chunk);
        return chunk;
    };

    juce::MemoryBlock randomTail ("kvfx\3\0\0\0", 8);
    juce::Random random (27);

    for (int i = 0; i < 200; ++i)
    {
        const auto byte = static_cast<char> (random.nextInt (256));
        randomTail.append (&byte, 1);
    }

    enum class Outcome
    {
        clamped, // the chain plays, held at the output limit
        silent,  // the chain overflows a float, and what is not finite leaves as silence
        any      // whatever the bytes made of the chain, as long as it is finite and within the limit
    };

    const std::pair<juce::MemoryBlock, Outcome> cases[] {
        { makeHostileChunk (1, 1e20f), Outcome::clamped },  { makeHostileChunk (1, 1e30f), Outcome::clamped },
        { makeHostileChunk (10, 2.0f), Outcome::clamped },  { makeHostileChunk (100, 2.0f), Outcome::silent },
        { makeHostileChunk (1000, 2.0f), Outcome::silent }, { randomTail, Outcome::any },
    };

    PluginHost host;
    constexpr auto twelveDecibels = 4.0f;

    for (const auto& [chunk, outcome] : cases)
    {
        SCOPED_TRACE (chunk.getSize());
        const auto plugin = host.load();

        // Offline, every block waits for the chain the state asks for: the tone plays through the restored one.
        plugin->setNonRealtime (true);
        PluginHost::setChunk (*plugin, chunk);

        const auto rate = plugin->getSampleRate();
        const auto length = static_cast<int> (rate / 4);
        const auto tone = test::sine (frequency, 1.0f, length, rate);
        const auto output =
            test::playBlocks (*plugin, { tone, tone }, test::randomBlockLengths (length, plugin->getBlockSize()));

        // Past the chain's fade-in.
        auto peak = 0.0f;

        for (const auto& channel : { output.left, output.right })
        {
            ASSERT_TRUE (test::allFinite (channel));
            ASSERT_LE (test::peakDb (channel), test::toDb (twelveDecibels));

            for (const auto sample : test::skip (channel, length / 2))
                peak = std::max (peak, std::abs (sample));
        }

        if (outcome != Outcome::any)
        {
            EXPECT_EQ (peak, outcome == Outcome::clamped ? twelveDecibels : 0.0f);
        }
    }
}

TEST (HostedPlugin, InstancesComeAndGoInAnyOrder)
{
    PluginHost host;
    std::array<PluginHost::Instance, 3> instances;

    // Each number adds that instance, or removes it. Twice on the way none is left.
    for (const size_t index : { 0, 1, 2, 0, 2, 1, 1, 1, 2, 0, 2, 1, 0 })
    {
        auto& instance = instances[index];
        instance = instance == nullptr ? host.load() : nullptr;

        if (instance != nullptr)
            PluginHost::setChunk (*instance, makeChunk (25 * static_cast<int> (index + 1)));

        for (size_t i = 0; i < instances.size(); ++i)
            ASSERT_TRUE (instances[i] == nullptr || reachesGain (*instances[i], 6.0 * static_cast<double> (i)));
    }
}

} // namespace
