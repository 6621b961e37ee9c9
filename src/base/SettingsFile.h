#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace cmn
{

/** An XML properties file that is written three seconds after a change, and when it is deleted.

    JUCE's own saving overlooks a write that a full disk cuts short, and puts the stump in place of the good file. So
    save through this class and not through a reference to its base. Any thread but the audio thread; delete it on the
    message thread.
*/
class SettingsFile : public juce::PropertiesFile
{
public:
    /** A file that is no plain UTF-8, or that SafeXml refuses, is moved aside to "<name>.unreadable", and the defaults
        stay. A value whose text SafeXml refuses is left out. */
    explicit SettingsFile (const juce::File&);
    ~SettingsFile() override;

    /** Creates the folder if need be, and writes nothing when the file holds these values already. A failure keeps the
        old file, is logged, and leaves the values to be saved at the next change; the first of a run of failures is
        reported to the user. */
    bool save();
    bool saveIfNeeded();

    /** As saveIfNeeded(), but a failure is logged only and left to the caller: its message names the reason and the
        file. */
    juce::Result saveIfNeededQuietly();

private:
    struct SaveTimer : juce::Timer
    {
        explicit SaveTimer (SettingsFile& fileToSave) : owner (fileToSave) {}
        void timerCallback() override;

        SettingsFile& owner;
    };

    void propertyChanged() override;
    juce::String toXmlText();
    juce::Result write();
    juce::Result replaceWith (const juce::String& text) const;

    SaveTimer saveTimer { *this };
    bool lastSaveFailed = false;
};

} // namespace cmn
