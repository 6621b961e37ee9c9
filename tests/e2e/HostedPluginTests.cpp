#include "base/SettingsFile.h"
#include "e2e/PluginHost.h"
#include "plugin/PluginState.h"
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

/** Plays the tone until two halves of a second in a row come out equally loud. */
bool settles (juce::AudioPluginInstance& plugin)
{
    auto last = 0.0;
    return test::waitUntil (
        [&]
        {
            const auto level = test::rmsDb (playTone (plugin));
            return std::abs (std::exchange (last, level) - level) < 0.001;
        });
}

/** What moves a knob: the host's third knob, or a MIDI controller on channel 1 that sends so many values. */
struct Mover
{
    int controller = -1;
    int numValues = 0;
};

constexpr Mover thirdKnob {}, controlKnob { 7, 128 }, controlSwitch { 8, 2 }, volumePedalKnob { 9, 128 };

/** Control 1 on the two controllers, the second a switch, and the volume pedal on the third. */
void mapControllers()
{
    cmn::SettingsFile (test::getHome().getChildFile (".config/Brisko/Korvane Vorda Plugin/_app.cfg"))
        .setValue ("midi_ctrls", R"(<MidiCtrlsMappings><mapping cmdId="1f" ctrl="1010700"/>)"
                                 R"(<mapping cmdId="1f" ctrl="21010800"/><mapping cmdId="9" ctrl="1010900"/>)"
                                 R"(</MidiCtrlsMappings>)");
}

/** A tone while the knob moves from end to end and back, once a block, either as fast as the machine goes or,
    running the message loop meanwhile, no faster than the host's clock would play it. The state gives a new chain
    every time, as a head's channel keeps what it last played while it rests. */
test::Signal renderAutomation (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk, Mover mover,
                               bool pacedAtRealTime)
{
    constexpr int blockSize = 64, numBlocks = 1024;
    const auto rate = plugin.getSampleRate();
    auto& knob = *plugin.getParameters()[3];
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    auto lastValue = -1;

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

    // From the same state every time: what the last render sent taken in, the knob at its start and the echoes of
    // before played out. The first block after preparing skips its MIDI.
    EXPECT_TRUE (settles (plugin));
    PluginHost::setChunk (plugin, chunk);
    block.clear();
    plugin.processBlock (block, midi);
    move (0.0f);
    plugin.processBlock (block, midi);
    EXPECT_TRUE (settles (plugin));
    midi.clear();

    for (int i = 0; i < 400; ++i)
    {
        block.clear();
        plugin.processBlock (block, midi);
    }

    const auto tone = test::sine (frequency, 0.25f, numBlocks * blockSize, rate);
    const auto start = std::chrono::steady_clock::now();
    test::Signal output;

    for (int i = 0; i < numBlocks; ++i)
    {
        if (pacedAtRealTime)
        {
            const auto due = start + std::chrono::duration<double> (i * blockSize / rate);
            EXPECT_TRUE (test::waitUntil ([&] { return std::chrono::steady_clock::now() >= due; }));
        }

        move (1.0f - std::abs (1.0f - 2.0f * static_cast<float> (i) / numBlocks));

        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, tone.data() + i * blockSize, blockSize);

        plugin.processBlock (block, midi);
        output.insert (output.end(), block.getReadPointer (0), block.getReadPointer (0) + blockSize);
    }

    return output;
}

TEST (HostedPlugin, PlaysTheHostsAutomationInTheBlockThatBringsItHoweverFastItRenders)
{
    using enum EffectTypeId;
    constexpr auto byControl = AssignmentList::controller;

    struct Case
    {
        const char* name;
        std::shared_ptr<VyrEffectInfo> effect;
        Mover mover = thirdKnob;
    };

    const Case cases[] {
        { "a pedal's knob", bind (gain, "Gain", { 25 }) },
        { "a head's knob", bind (ampCstClean, "Gain") },
        { "a head's channel", bind (ampFourteen, "Channel") },
        { "a cabinet's knob", bind (irCabGuitarMono, "Level (dB)") },
        { "a graphic EQ's slider", bind (graphEqGuitar, "400 Hz") },
        { "an on/off switch", bind (gain, {}, { 50 }) },
        { "a pedal's knob by a controller", bind (gain, "Gain", { 25 }, byControl), controlKnob },
        { "a head's knob by a controller", bind (ampCstClean, "Gain", {}, byControl), controlKnob },
        { "an on/off switch by a controller", bind (gain, {}, { 50 }, byControl), controlSwitch },
        { "the volume pedal", test::makeEffect (volumePedal), volumePedalKnob },
    };

    mapControllers();
    PluginHost host;
    const auto plugin = host.load (44100.0, 2, 64);

    for (const auto& [name, effect, mover] : cases)
    {
        SCOPED_TRACE (name);
        juce::MemoryBlock chunk;
        PluginState {
            test::makePreset ({ effect })->writeRawData(),
            { { 1000, 500 } },
            { { InputMode::both, 1.0f, juce::Decibels::decibelsToGain (-6.0f), 0.0f } }
        }.appendTo (chunk);

        const auto fast = renderAutomation (*plugin, chunk, mover, false);
        const auto paced = renderAutomation (*plugin, chunk, mover, true);

        // The sweep is heard: the middle, where the knob is at its top, stands out from the start in its level or,
        // for a head, in what lies off the tone.
        const auto part = fast.size() / 16;
        const auto start = std::span (fast).first (part),
                   top = std::span (fast).subspan (fast.size() / 2 - part / 2, part);
        const auto rate = plugin->getSampleRate();
        EXPECT_GT (
            std::max (std::abs (test::rmsDb (top) - test::rmsDb (start)),
                      std::abs (test::residualDb (top, frequency, rate) - test::residualDb (start, frequency, rate))),
            2.0);
        EXPECT_LT (test::toDb (test::largestDifference (fast, paced)) - test::peakDb (fast), -100.0);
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
