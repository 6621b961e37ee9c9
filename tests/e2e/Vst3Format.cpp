// The whole module once more, now with hosting. It takes the place of the library's copy when the test is linked.
#define JUCE_PLUGINHOST_VST3 1
#include <juce_audio_processors/juce_audio_processors.cpp>

#include "e2e/Vst3Format.h"

std::unique_ptr<juce::AudioPluginFormat> test::makeVst3Format()
{
    return std::make_unique<juce::VST3PluginFormat>();
}
