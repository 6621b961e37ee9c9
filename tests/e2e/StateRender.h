#pragma once

#include "support/HeadlessEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace test
{

/** A state for the plug-in, named for what its chain holds. */
struct ChainState
{
    std::string name;
    juce::MemoryBlock chunk;
};

/** A booster on the host's third knob, at the step given. */
juce::MemoryBlock makeBoosterChunk (int boostStep);

/** Chains whose models ring on or keep a phase: splitters, delays, reverbs, modulation, and every head. */
std::vector<ChainState> makeRingingChains();

/** How a host prepares the plug-in for a render, on its VST3 interfaces. JUCE's hosting deactivates it first, which
    other hosts may not do. */
enum class HostSequence
{
    /** Deactivates it, sets up the processing and activates it, as JUCE's hosting does. */
    releaseAndPrepare,

    /** Sets up the processing and activates it again while it is active. */
    prepareWhileActive,

    /** Stops the processing and starts it again. */
    toggleProcessing,

    /** Deactivates it, sets the state, and only then sets up the processing and activates it. */
    stateBeforeActivation
};

/** Each with its name. */
constexpr std::pair<HostSequence, const char*> hostSequences[] {
    { HostSequence::releaseAndPrepare, "release and prepare" },
    { HostSequence::prepareWhileActive, "prepare while active" },
    { HostSequence::toggleProcessing, "stop and start processing" },
    { HostSequence::stateBeforeActivation, "state before activation" },
};

/** Does to the plug-in's own VST3 interfaces what the function asks, whichever thread calls it. */
void visitVst3 (juce::AudioPluginInstance&, const std::function<void (const juce::ExtensionsVisitor::VST3Client&)>&);

/** What a host does for a render: prepares the plug-in in the way given, restores the state, plays 0.4 s of silence
    while its message loop runs, and then a few plucked notes. Gives both channels of all that came out, one after the
    other. */
Signal renderState (juce::AudioPluginInstance&, const juce::MemoryBlock& chunk,
                    HostSequence = HostSequence::releaseAndPrepare);

/** How far the second is from the first, at its worst sample, in dB under the first's peak. */
double worstDifferenceDb (const Signal& reference, const Signal& other);

} // namespace test
