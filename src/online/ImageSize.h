#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cmn
{

/** Whether the bytes are a PNG, JPEG or GIF picture whose stated width and height are both within maxSide, read from
    its header before anything is decoded: a small file may claim a picture far larger than memory. Any thread.
*/
bool fitsImageSize (const juce::MemoryBlock& bytes, int maxSide);

/** Decodes a PNG or JPEG picture that fitsImageSize has let through, or gives an invalid image. Each is read with its
    library's own error handling: JUCE's decoders let libpng and libjpeg go on after an error, which ends the program on
    a damaged file. A GIF gives an invalid image, as damaged LZW data makes JUCE's decoder overrun its tables. Any
    thread. */
juce::Image decodeWebPicture (const juce::MemoryBlock& bytes);

} // namespace cmn
