#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** Makes the bytes the file's whole content. A failure keeps the old file and puts the reason into errorText.

    No data gives an empty file, and only then are missing folders created. Any thread but the audio thread.

    @see platform::replaceFileContent
*/
bool saveDataToFile (const juce::File& file, const void* data, size_t numBytes, juce::String* errorText = nullptr);

} // namespace cmn
