#include "base/TextResource.h"

#include "base/BinResManager.h"

namespace cmn
{

juce::String loadTextResource (int resourceId)
{
    juce::MemoryBlock bytes;

    if (! BinResManager::getResource (resourceId, bytes))
        return {};

    return juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize());
}

} // namespace cmn
