#pragma once

#include "e2e/Vst3Format.h"

namespace test
{

/** A small VST3 host for the bundle that this build has made. The calling thread is its main and its audio thread. */
class PluginHost
{
public:
    using Instance = std::unique_ptr<juce::AudioPluginInstance>;

    PluginHost();

    const juce::PluginDescription& getDescription() const { return description; }

    Instance load (double sampleRate = 48000.0, int numChannels = 2, int blockSize = 256);

    /** The plug-in's own chunk, without what the host and JUCE's wrapper put around it. */
    static juce::MemoryBlock getChunk (juce::AudioPluginInstance&);
    static void setChunk (juce::AudioPluginInstance&, const juce::MemoryBlock&);

private:
    const std::unique_ptr<juce::AudioPluginFormat> format = makeVst3Format();
    juce::PluginDescription description;
};

} // namespace test
