#pragma once

#include "base/FileURL.h"

namespace cmn
{

/** Recently used files or folders: the most recent first, each of them once, and no more than a maximum. */
class RecentURLList
{
public:
    void addFile (const FileURL& file) { addEntry (file.getAddressText()); }
    void addFolder (const juce::File& folder) { addEntry (folder.getFullPathName()); }
    void removeFile (const FileURL& file) { files.removeString (file.getAddressText()); }
    void clear() { files.clear(); }

    /** At least 1. */
    void setMaxNumberOfItems (int newMaximum);

    int getNumFiles() const noexcept { return files.size(); }

    /** An empty address for an index out of range. */
    FileURL getFile (int index) const { return FileURL (files[index]); }

    /** The text as stored; empty for an index out of range. */
    const juce::String& getEntry (int index) const { return files[index]; }

    void removeNonExistentFiles();
    void removeNonExistentFolders();

    /** One entry a line. */
    juce::String toString() const { return files.joinIntoString ("\n"); }
    void restoreFromString (const juce::String& lines);

private:
    void addEntry (const juce::String& entry);

    juce::StringArray files;
    int maxNumberOfItems = 10;
};

} // namespace cmn
