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

/** What a host does for a render: prepares the plug-in afresh, restores the state, plays 0.4 s of silence while its
    message loop runs, and then a few plucked notes. Gives both channels of all that came out, one after the other. */
Signal renderState (juce::AudioPluginInstance&, const juce::MemoryBlock& chunk);

/** How far the second is from the first, at its worst sample, in dB under the first's peak. */
double worstDifferenceDb (const Signal& reference, const Signal& other);

} // namespace test
