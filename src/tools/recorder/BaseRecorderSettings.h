#pragma once

#include "tools/recorder/DiskWriter.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace cmn
{

/** What the recorder records, into which format and file, and what it does around a recording: the settings in use and
    a list of named presets, with their XML form, and the making of a new recording's path.

    Message thread. Always held by a shared pointer; the derived class says where the XML is kept.
*/
class BaseRecorderSettings : public std::enable_shared_from_this<BaseRecorderSettings>
{
public:
    /** Bits of the source value: what is recorded. */
    enum Source : juce::uint32
    {
        rhythmPlayer = 0x1,
        backingTrackPlayer = 0x2,
        deviceInput = 0x10000,
        inputLeftOnly = 0x20000,
        inputRightOnly = 0x40000,
        processedOutput = 0x80000
    };

    /** Bits of the action value: what happens at the start, the stop and the finish of a recording. */
    enum Action : juce::uint32
    {
        showHistoryWindow = 0x1,
        playRecording = 0x2,
        showFileLocation = 0x4,
        copyPathToClipboard = 0x8,
        startBackingTrack = 0x10,
        stopAnyPlayback = 0x20,
        startRhythm = 0x40
    };

    /** The device stage that is recorded, as the settings sheet offers it. */
    enum class ChannelChoice
    {
        none,
        inputLeft,
        inputRight,
        inputBoth,
        output
    };

    struct Defaults
    {
        juce::String folderName;
        juce::uint32 sources = processedOutput | rhythmPlayer | backingTrackPlayer;
        juce::uint32 actions = showHistoryWindow;
        bool automaticNaming = true;
        juce::String templ;
    };

    struct Preset
    {
        juce::String name;
        juce::uint32 rec = 0;
        juce::String format;
        bool naming = true;
        juce::String folder, templ;
        juce::uint32 post = 0;

        void writeTo (juce::XmlElement&) const;
        /** A missing attribute keeps the field as it is. */
        void readFrom (const juce::XmlElement&);
    };

    static constexpr const char* fallbackTemplate = "Recording %m-%d-%y at %I-%M %p";

    BaseRecorderSettings (juce::AudioFormatManager&, const Defaults&);
    virtual ~BaseRecorderSettings() = default;

    virtual bool load() = 0;
    virtual bool save() = 0;

    bool validatePreset();
    void resetPreset();
    const Preset& getPreset() const noexcept { return *current; }
    const std::vector<std::shared_ptr<Preset>>& getPresets() const noexcept { return presets; }

    //==============================================================================
    const juce::StringArray& getFormatNames() const noexcept { return formatNames; }
    int getFormatIndex() const;
    void setFormatIndex (int);
    juce::AudioFormat* getCurrentFormat() const;
    /** With its dot. */
    juce::String getFormatExtension() const;

    juce::uint32 getSources() const;
    void setSources (juce::uint32);
    /** Read from the stored value, which may still be 0. */
    ChannelChoice getChannelChoice() const;
    /** Leaves the player bits alone and does not validate. */
    void setChannelChoice (ChannelChoice);
    bool getSource (Source bit) const { return (getSources() & bit) != 0; }
    void setSource (Source bit, bool on);

    juce::uint32 getActions() const { return current->post; }
    bool getAction (Action bit) const { return (current->post & bit) != 0; }
    void setAction (Action bit, bool on);

    bool isAutomaticNaming() const noexcept { return current->naming; }
    void setAutomaticNaming (bool);

    juce::String getFolder() const;
    void setFolder (const juce::String&);
    juce::String getTemplate() const;
    void setTemplate (const juce::String&);
    const juce::String& getDefaultFolder() const noexcept { return defaultFolder; }
    const juce::String& getDefaultTemplate() const noexcept { return defaultTemplate; }

    const juce::String& getRecentFolder() const noexcept { return recentFolder; }
    void setRecentFolder (const juce::String&);

    //==============================================================================
    /** A private temporary file, or a free name in the recording folder, which is created. Empty when that fails,
        which has been reported. */
    juce::File makeRecordingFile (bool temporary);

    /** A file name from the template at the given local time, with nothing in it that a path would read. */
    static juce::String expandTemplate (const juce::String& templ, juce::Time);

    /** The first of name.ext, "name (1).ext", "name (2).ext" and so on that does not exist. */
    static juce::File findFreeName (const juce::File& folder, const juce::String& name, const juce::String& extension);

    /** 16 bits, with the quality that each compressing format is best heard at. */
    DiskWriter::Format getWriterFormat (double sampleRate, int numChannels) const;

    void writeTo (juce::XmlElement& root);
    void readFrom (const juce::XmlElement& root);
    void saveIfModified();
    bool isModified() const noexcept { return modified; }

    /** Shows an error as the recorder's. */
    static void reportError (const juce::String& message);

private:
    void resetPreset (Preset&) const;
    void repair (Preset&) const;
    void changed() noexcept { modified = true; }
    static juce::String resolveDefaultFolder (const juce::String& folderName);

    juce::AudioFormatManager& formatManager;
    std::vector<juce::AudioFormat*> formats;
    juce::StringArray formatNames;
    juce::String defaultFormat;
    juce::uint32 defaultRec;
    bool defaultNaming;
    juce::String defaultFolder, recentFolder, defaultTemplate;
    juce::uint32 defaultPost;

    std::shared_ptr<Preset> current = std::make_shared<Preset>();
    std::vector<std::shared_ptr<Preset>> presets;
    bool modified = false;

    JUCE_DECLARE_NON_COPYABLE (BaseRecorderSettings)
};

} // namespace cmn
