#include "base/SaveData.h"

#include "platform/FileReplacement.h"

namespace cmn
{

bool saveDataToFile (const juce::File& file, const void* data, size_t numBytes, juce::String* errorText)
{
    const auto isEmpty = data == nullptr || numBytes == 0;

    if (isEmpty && file != juce::File())
        file.getParentDirectory().createDirectory();

    const auto result = platform::replaceFileContent (file, data, isEmpty ? 0 : numBytes);

    if (result.failed() && errorText != nullptr)
        *errorText = result.getErrorMessage() + "!!!";

    return result.wasOk();
}

} // namespace cmn
