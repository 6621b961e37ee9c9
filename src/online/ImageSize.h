#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** Whether the bytes are a PNG, JPEG or GIF picture whose stated width and height are both within maxSide, read from
    its header before anything is decoded: a small file may claim a picture far larger than memory. Any thread.
*/
bool fitsImageSize (const juce::MemoryBlock& bytes, int maxSide);

} // namespace cmn
