#include "base/SettingsFile.h"

#include "base/AppServices.h"
#include "base/SafeXml.h"
#include "platform/FileReplacement.h"

namespace cmn
{

namespace
{
constexpr int saveDelayMs = 3000;

/** The location, where a damaged file has been moved aside to "<name>.unreadable": JUCE's XML parser never returns
    from some such text or reads past its end, and a file that cannot be read leaves the defaults and is written anew.
 */
const juce::File& setAsideIfUnreadable (const juce::File& location)
{
    if (! location.existsAsFile())
        return location;

    if (const auto text = SafeXml::readText (location); ! text.has_value() || ! SafeXml::canParse (*text))
    {
        const juce::File aside (location.getFullPathName() + ".unreadable");
        juce::Logger::writeToLog ("Unreadable settings moved to " + aside.getFullPathName());
        location.moveFileTo (aside);
    }

    return location;
}

/** Whether the file's bytes are these already. */
bool holds (const juce::File& file, const char* bytes, size_t numBytes)
{
    if (! file.existsAsFile() || file.getSize() != (juce::int64) numBytes)
        return false;

    juce::MemoryBlock content;
    return file.loadFileAsData (content) && content.matches (bytes, numBytes);
}

juce::PropertiesFile::Options withoutOwnSaving()
{
    juce::PropertiesFile::Options options;
    options.millisecondsBeforeSaving = -1;
    return options;
}
} // namespace

SettingsFile::SettingsFile (const juce::File& location)
    : PropertiesFile (setAsideIfUnreadable (location), withoutOwnSaving())
{
    platform::removeAbandonedWrites (location.getParentDirectory());

    // A value's escaped text can hold what the file's own text may not; getXmlValue would hand it to JUCE's parser.
    auto& values = getAllProperties();

    for (const auto& key : juce::StringArray (values.getAllKeys()))
    {
        if (! SafeXml::canParse (values[key]))
        {
            juce::Logger::writeToLog ("Unreadable setting left out: " + key);
            values.remove (juce::StringRef (key));
        }
    }
}

SettingsFile::~SettingsFile()
{
    saveIfNeeded();
    setNeedsToBeSaved (false); // or the base class would try again after a failure
}

bool SettingsFile::save()
{
    const juce::ScopedLock guard (getLock());
    const auto wasFailing = lastSaveFailed;
    const auto result = write();

    // One box for a run of failures, as each change tries again; write() has logged every one.
    if (result.failed() && ! wasFailing)
        AppServices::showErrorMessageAsync (result.getErrorMessage());

    return result.wasOk();
}

bool SettingsFile::saveIfNeeded()
{
    return ! needsToBeSaved() || save();
}

juce::Result SettingsFile::saveIfNeededQuietly()
{
    const juce::ScopedLock guard (getLock());
    return needsToBeSaved() ? write() : juce::Result::ok();
}

juce::Result SettingsFile::write()
{
    const auto text = toXmlText();
    const auto numBytes = text.getNumBytesAsUTF8();

    // A full disk refuses even the values that it holds already, as each start saves them again.
    const auto result = holds (getFile(), text.toRawUTF8(), numBytes) ? juce::Result::ok() : replaceWith (text);

    lastSaveFailed = result.failed();

    // What could not be written stays to be saved, at the next change or at the latest when the program quits.
    setNeedsToBeSaved (lastSaveFailed);

    // The platform's write has logged the failure.
    return lastSaveFailed ? juce::Result::fail (result.getErrorMessage() + ": " + getFile().getFullPathName()) : result;
}

juce::Result SettingsFile::replaceWith (const juce::String& text) const
{
    getFile().getParentDirectory().createDirectory();
    return platform::replaceFileContent (getFile(), text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void SettingsFile::SaveTimer::timerCallback()
{
    stopTimer();
    owner.saveIfNeeded();
}

void SettingsFile::propertyChanged()
{
    PropertiesFile::propertyChanged();
    saveTimer.startTimer (saveDelayMs);
}

juce::String SettingsFile::toXmlText()
{
    const auto document = createXml ("PROPERTIES");

    // A value that is XML itself is stored as an element, where a person can read it.
    for (auto* entry : document->getChildIterator())
    {
        if (auto element = SafeXml::parse (entry->getStringAttribute ("val")))
        {
            entry->removeAttribute ("val");
            entry->addChildElement (element.release());
        }
    }

    return document->toString();
}

} // namespace cmn
