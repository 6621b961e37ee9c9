#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cmn
{

/** Whether the bytes are a PNG, JPEG or GIF picture whose stated width and height are both within maxSide, read from
    its header before anything is decoded: a small file may claim a picture far larger than memory. Any thread.
*/
bool fitsImageSize (const juce::MemoryBlock& bytes, int maxSide);

/** Decodes a picture that fitsImageSize has let through, or gives an invalid image. A PNG or JPEG is read with the
    library's own error handling: JUCE's decoders let libpng and libjpeg go on after an error, which ends the program
    on a damaged file. Any thread. */
juce::Image decodeWebPicture (const juce::MemoryBlock& bytes);

} // namespace cmn
