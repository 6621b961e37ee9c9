#include "base/SettingsFile.h"

#include "base/AppServices.h"
#include "platform/FileReplacement.h"

namespace cmn
{

namespace
{
constexpr int saveDelayMs = 3000;

juce::PropertiesFile::Options withoutOwnSaving()
{
    juce::PropertiesFile::Options options;
    options.millisecondsBeforeSaving = -1;
    return options;
}
} // namespace

SettingsFile::SettingsFile (const juce::File& location) : PropertiesFile (location, withoutOwnSaving()) {}

SettingsFile::~SettingsFile()
{
    saveIfNeeded();
    setNeedsToBeSaved (false); // or the base class would try again after a failure
}

bool SettingsFile::save()
{
    const juce::ScopedLock guard (getLock());
    const auto text = toXmlText();

    getFile().getParentDirectory().createDirectory();
    const auto result = platform::replaceFileContent (getFile(), text.toRawUTF8(), text.getNumBytesAsUTF8());

    if (result.failed() && ! lastSaveFailed)
    {
        // Logged as well, because a box that is asked for while the program quits never shows.
        const auto message = result.getErrorMessage() + ": " + getFile().getFullPathName();
        juce::Logger::writeToLog (message);
        AppServices::showErrorMessageAsync (message);
    }

    lastSaveFailed = result.failed();
    setNeedsToBeSaved (lastSaveFailed);
    return result.wasOk();
}

bool SettingsFile::saveIfNeeded()
{
    return ! needsToBeSaved() || save();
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
        if (auto element = juce::parseXML (entry->getStringAttribute ("val")))
        {
            entry->removeAttribute ("val");
            entry->addChildElement (element.release());
        }
    }

    return document->toString();
}

} // namespace cmn
