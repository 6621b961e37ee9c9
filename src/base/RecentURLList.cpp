#include "base/RecentURLList.h"

namespace cmn
{

void RecentURLList::setMaxNumberOfItems (int newMaximum)
{
    maxNumberOfItems = std::max (newMaximum, 1);
    files.removeRange (maxNumberOfItems, files.size());
}

void RecentURLList::removeNonExistentFiles()
{
    files.strings.removeIf ([] (const auto& entry) { return ! FileURL (entry).existsAsFile(); });
}

void RecentURLList::removeNonExistentFolders()
{
    files.strings.removeIf ([] (const auto& entry) { return ! FileURL (entry).getLocalFile().exists(); });
}

void RecentURLList::restoreFromString (const juce::String& lines)
{
    files = juce::StringArray::fromLines (lines);
    files.removeEmptyStrings();
    setMaxNumberOfItems (maxNumberOfItems);
}

void RecentURLList::addEntry (const juce::String& entry)
{
    files.removeString (entry);
    files.insert (0, entry);
    setMaxNumberOfItems (maxNumberOfItems);
}

} // namespace cmn
