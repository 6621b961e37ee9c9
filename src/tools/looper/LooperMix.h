#pragma once

#include "tools/looper/VyrLooper.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace vyr
{

/** The mix of all layers, one loop long, as the listener hears it: each layer with its level, pan, mute and solo. */
namespace LooperMix
{
/** The chosen file with ".wav" when it has no extension. */
juce::File withDefaultExtension (const juce::File&);

/** A 16-bit writer at the looper's rate that replaces the file's whole content. Reports a failure through the looper
    and returns null. */
std::unique_ptr<juce::AudioFormatWriter> createWriter (VyrLooper&, const juce::File&);

/** Writes the loop in blocks of the device's size. Stops early, keeping what it wrote, when asked; reports a failed
    write through the looper. Any thread; the looper must not be playing. */
bool write (VyrLooper&, juce::AudioFormatWriter&, std::function<bool()> shouldStop = {},
            std::function<void (double)> progress = {});
} // namespace LooperMix

} // namespace vyr
