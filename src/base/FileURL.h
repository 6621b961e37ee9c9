#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** The location of a document: a local file or a web address. A local path survives every conversion exactly.

    The messages of failed results are meant for the user. Opening or testing a web address waits for the network.
*/
class FileURL : public juce::URL
{
public:
    FileURL() = default;

    /** An address with a scheme, or else a local path. */
    explicit FileURL (const juce::String& text);

    FileURL (const juce::File& file) : URL (file) {}

    /** In place of JUCE's, which mangles a plus sign in the path's first folder. Empty for a web address. */
    juce::File getLocalFile() const;

    /** The readable form that the recent lists store and the text constructor reads back. */
    juce::String getAddressText() const;

    juce::Result openForReading (std::unique_ptr<juce::InputStream>& stream) const;

    /** Opens an existing file at its end. The stream is unbuffered, so each write tells whether it all arrived. To
        replace a file, use replaceWithData. */
    juce::Result openForWriting (std::unique_ptr<juce::OutputStream>& stream) const;

    /** Makes the bytes the file's whole content. A failure keeps the old file. */
    juce::Result replaceWithData (const void* data, size_t numBytes) const;

    std::unique_ptr<juce::InputStream> createInputStream() const;

    /** Null for a web address. */
    std::unique_ptr<juce::FileOutputStream> createOutputStream() const;

    bool existsAsFile() const;
    bool exists() const { return existsAsFile(); }

    /** False only when a local file is there and cannot be deleted. Folders are left alone. */
    bool deleteFile() const;

    juce::String toDisplayString() const;

    /** With its dot. */
    juce::String getFileExtension() const;
    juce::String getFileNameWithoutExtension() const;

    /** The extension may be given with or without its dot. A query and an anchor are dropped. */
    FileURL withFileExtension (const juce::String& extension) const;

    juce::File getParentDirectory() const;
};

} // namespace cmn
