#include "base/FileURL.h"

#include "platform/FileReplacement.h"

namespace cmn
{

namespace
{
constexpr auto fileScheme = "file://";

/** JUCE does not notice when a full disk cuts short the flush of its buffer. */
constexpr size_t outputBufferSize = 0;

/** In a path "+", "#" and "?" are ordinary characters; only percent escapes are decoded, and only once. */
juce::File fileFromAddress (const juce::String& address)
{
    const auto path = address.fromFirstOccurrenceOf (fileScheme, false, false).fromFirstOccurrenceOf ("/", true, false);
    return { juce::URL::removeEscapeChars (path.replace ("+", "%2B")) };
}

juce::URL parse (const juce::String& text)
{
    if (text.isEmpty())
        return {};

    if (text.startsWith (fileScheme))
        return juce::URL (fileFromAddress (text));

    if (const juce::URL address (juce::URL::removeEscapeChars (text)); address.getScheme().isNotEmpty())
        return address;

    return juce::URL (juce::File::getCurrentWorkingDirectory().getChildFile (text));
}

juce::Result cannotWrite()
{
    return juce::Result::fail (juce::translate ("Unable to open file for writing"));
}
} // namespace

FileURL::FileURL (const juce::String& text) : URL (parse (text)) {}

juce::File FileURL::getLocalFile() const
{
    return isLocalFile() ? fileFromAddress (toString (false)) : juce::File();
}

juce::String FileURL::getAddressText() const
{
    if (! isLocalFile())
        return removeEscapeChars (toString (true));

    // Escaped are only the escape character itself and what would end a line of a recent list.
    return fileScheme
           + getLocalFile().getFullPathName().replace ("%", "%25").replace ("\n", "%0A").replace ("\r", "%0D");
}

juce::Result FileURL::openForReading (std::unique_ptr<juce::InputStream>& stream) const
{
    stream = createInputStream();
    return stream != nullptr ? juce::Result::ok()
                             : juce::Result::fail (juce::translate ("Unable to open file for reading"));
}

juce::Result FileURL::openForWriting (std::unique_ptr<juce::OutputStream>& stream) const
{
    auto output = createOutputStream();
    const auto result = output != nullptr ? output->getStatus() : cannotWrite();

    stream = result.wasOk() ? std::move (output) : nullptr;
    return result;
}

juce::Result FileURL::replaceWithData (const void* data, size_t numBytes) const
{
    return isLocalFile() ? platform::replaceFileContent (getLocalFile(), data, numBytes) : cannotWrite();
}

std::unique_ptr<juce::InputStream> FileURL::createInputStream() const
{
    if (isLocalFile())
        return existsAsFile() ? getLocalFile().createInputStream() : nullptr;

    return isEmpty() ? nullptr : URL::createInputStream (InputStreamOptions (ParameterHandling::inAddress));
}

std::unique_ptr<juce::FileOutputStream> FileURL::createOutputStream() const
{
    return isLocalFile() ? std::make_unique<juce::FileOutputStream> (getLocalFile(), outputBufferSize) : nullptr;
}

bool FileURL::existsAsFile() const
{
    return isLocalFile() ? getLocalFile().existsAsFile() : createInputStream() != nullptr;
}

bool FileURL::deleteFile() const
{
    const auto file = getLocalFile();
    return ! file.existsAsFile() || file.deleteFile();
}

juce::String FileURL::toDisplayString() const
{
    return isLocalFile() ? getLocalFile().getFullPathName() : getDomain() + "\\" + getSubPath() + "\\" + getFileName();
}

juce::String FileURL::getFileExtension() const
{
    if (isLocalFile())
        return getLocalFile().getFileExtension();

    const auto address = toString (false);
    const auto dot = address.lastIndexOfChar ('.');
    return dot > address.lastIndexOfChar ('\\') ? address.substring (dot) : juce::String();
}

juce::String FileURL::getFileNameWithoutExtension() const
{
    const auto name = isLocalFile() ? getLocalFile().getFileName() : getFileName();
    const auto dot = name.lastIndexOfChar ('.');
    return dot > 0 ? name.substring (0, dot) : name;
}

FileURL FileURL::withFileExtension (const juce::String& extension) const
{
    if (isEmpty())
        return {};

    auto text = isLocalFile() ? getLocalFile().getFullPathName() : toString (false);

    if (const auto dot = text.lastIndexOfChar ('.'); dot > text.lastIndexOfChar ('/'))
        text = text.substring (0, dot);

    if (extension.isNotEmpty() && ! extension.startsWithChar ('.'))
        text += ".";

    return FileURL (text + extension);
}

juce::File FileURL::getParentDirectory() const
{
    return isLocalFile() ? getLocalFile().getParentDirectory() : juce::File ("/" + getDomain() + "/" + getSubPath());
}

} // namespace cmn
