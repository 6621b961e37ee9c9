#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace test
{

/** JUCE's VST3 hosting, which the deliverables are built without. */
std::unique_ptr<juce::AudioPluginFormat> makeVst3Format();

} // namespace test
