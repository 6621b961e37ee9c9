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

    getFile().getParentDirectory().createDirectory();
    const auto result = platform::replaceFileContent (getFile(), text.toRawUTF8(), text.getNumBytesAsUTF8());

    lastSaveFailed = result.failed();

    // What could not be written stays to be saved, at the next change or at the latest when the program quits.
    setNeedsToBeSaved (lastSaveFailed);

    if (! lastSaveFailed)
        return result;

    // Logged every time, as a box asked for while the program quits never shows.
    const auto failure = juce::Result::fail (result.getErrorMessage() + ": " + getFile().getFullPathName());
    juce::Logger::writeToLog (failure.getErrorMessage());
    return failure;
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
