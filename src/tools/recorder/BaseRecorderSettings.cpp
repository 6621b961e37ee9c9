#include "tools/recorder/BaseRecorderSettings.h"

#include "base/AppServices.h"

namespace cmn
{

namespace
{
constexpr juce::uint32 deviceStageBits = BaseRecorderSettings::deviceInput | BaseRecorderSettings::inputLeftOnly
                                         | BaseRecorderSettings::inputRightOnly | BaseRecorderSettings::processedOutput;

struct ChannelChoiceBits
{
    BaseRecorderSettings::ChannelChoice choice;
    juce::uint32 bits;
};

// What each choice leaves of the device-stage bits.
constexpr ChannelChoiceBits channelChoices[] {
    { BaseRecorderSettings::ChannelChoice::none, 0 },
    { BaseRecorderSettings::ChannelChoice::inputLeft,
      BaseRecorderSettings::deviceInput | BaseRecorderSettings::inputLeftOnly },
    { BaseRecorderSettings::ChannelChoice::inputRight,
      BaseRecorderSettings::deviceInput | BaseRecorderSettings::inputRightOnly },
    { BaseRecorderSettings::ChannelChoice::inputBoth, BaseRecorderSettings::deviceInput },
    { BaseRecorderSettings::ChannelChoice::output, BaseRecorderSettings::processedOutput },
};

// The option texts "5 (Default)" and "192 kbps".
constexpr int flacQualityIndex = 5;
constexpr int oggQualityIndex = 6;

template <typename FormatType>
bool isFormat (const juce::AudioFormat* format)
{
    return dynamic_cast<const FormatType*> (format) != nullptr;
}

bool readBool (const juce::String& text)
{
    const auto first = text.trimStart()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

juce::uint32 readUnsigned (const juce::XmlElement& element, const char* name, juce::uint32 fallback)
{
    return element.hasAttribute (name) ? (juce::uint32) element.getStringAttribute (name).getLargeIntValue() : fallback;
}
} // namespace

//==============================================================================
void BaseRecorderSettings::Preset::writeTo (juce::XmlElement& element) const
{
    element.setAttribute ("name", name);
    element.setAttribute ("rec", juce::String (rec));
    element.setAttribute ("format", format);
    element.setAttribute ("naming", naming ? 1 : 0);
    element.setAttribute ("folder", folder);
    element.setAttribute ("template", templ);
    element.setAttribute ("post", juce::String (post));
}

void BaseRecorderSettings::Preset::readFrom (const juce::XmlElement& element)
{
    name = element.getStringAttribute ("name", name);
    rec = readUnsigned (element, "rec", rec);
    format = element.getStringAttribute ("format", format);

    if (element.hasAttribute ("naming"))
        naming = readBool (element.getStringAttribute ("naming"));

    folder = element.getStringAttribute ("folder", folder);
    templ = element.getStringAttribute ("template", templ);
    post = readUnsigned (element, "post", post);
}

//==============================================================================
BaseRecorderSettings::BaseRecorderSettings (juce::AudioFormatManager& manager, const Defaults& defaults)
    : formatManager (manager),
      defaultRec (defaults.sources),
      defaultNaming (defaults.automaticNaming),
      defaultFolder (resolveDefaultFolder (defaults.folderName)),
      recentFolder (defaultFolder),
      defaultTemplate (defaults.templ.isNotEmpty() ? defaults.templ : juce::String (fallbackTemplate)),
      defaultPost (defaults.actions)
{
    using Matcher = bool (*) (const juce::AudioFormat*);
    constexpr Matcher recordable[] { isFormat<juce::WavAudioFormat>, isFormat<juce::AiffAudioFormat>,
                                     isFormat<juce::OggVorbisAudioFormat>, isFormat<juce::FlacAudioFormat> };

    for (const auto matches : recordable)
        for (auto* const format : formatManager)
            if (matches (format))
            {
                formats.push_back (format);
                formatNames.add (format->getFormatName());
                break;
            }

    defaultFormat = formatNames[0];
    resetPreset();
    modified = false;
}

juce::String BaseRecorderSettings::resolveDefaultFolder (const juce::String& folderName)
{
    const auto music = juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile (folderName);

    if (music.isDirectory() || music.createDirectory().wasOk())
        return music.getFullPathName();

    const auto documents =
        juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile (folderName);
    const auto result = documents.isDirectory() ? juce::Result::ok() : documents.createDirectory();

    if (result.failed())
        reportError (
            juce::translate ("Unable to create folder _FLDNAME_").replace ("_FLDNAME_", documents.getFullPathName())
            + "\n" + result.getErrorMessage());

    return documents.getFullPathName();
}

void BaseRecorderSettings::reportError (const juce::String& message)
{
    AppServices::showErrorMessageAsync (juce::translate ("Recording error:") + " " + message);
}

//==============================================================================
void BaseRecorderSettings::repair (Preset& preset) const
{
    if (preset.format.isEmpty() || ! formatNames.contains (preset.format))
        preset.format = defaultFormat;

    if (preset.rec == 0)
        preset.rec = defaultRec;
}

bool BaseRecorderSettings::validatePreset()
{
    repair (*current);
    return true;
}

void BaseRecorderSettings::resetPreset (Preset& preset) const
{
    preset = { {}, defaultRec, defaultFormat, defaultNaming, defaultFolder, defaultTemplate, defaultPost };
}

void BaseRecorderSettings::resetPreset()
{
    resetPreset (*current);
    changed();
}

//==============================================================================
int BaseRecorderSettings::getFormatIndex() const
{
    return formatNames.indexOf (current->format, false);
}

void BaseRecorderSettings::setFormatIndex (int index)
{
    if (juce::isPositiveAndBelow (index, formatNames.size()))
    {
        current->format = formatNames[index];
        changed();
    }
}

juce::AudioFormat* BaseRecorderSettings::getCurrentFormat() const
{
    if (formats.empty())
        return nullptr;

    const auto index = getFormatIndex();
    return formats[(size_t) (index >= 0 ? index : 0)];
}

juce::String BaseRecorderSettings::getFormatExtension() const
{
    const auto* const format = getCurrentFormat();
    return format != nullptr ? format->getFileExtensions()[0] : juce::String();
}

juce::uint32 BaseRecorderSettings::getSources() const
{
    return current->rec != 0 ? current->rec : defaultRec;
}

void BaseRecorderSettings::setSources (juce::uint32 value)
{
    current->rec = value;
    validatePreset();
    changed();
}

BaseRecorderSettings::ChannelChoice BaseRecorderSettings::getChannelChoice() const
{
    const auto v = current->rec;

    if ((v & deviceInput) != 0)
    {
        if ((v & inputLeftOnly) != 0)
            return ChannelChoice::inputLeft;

        return (v & inputRightOnly) != 0 ? ChannelChoice::inputRight : ChannelChoice::inputBoth;
    }

    return (v & processedOutput) != 0 ? ChannelChoice::output : ChannelChoice::none;
}

void BaseRecorderSettings::setChannelChoice (ChannelChoice choice)
{
    const auto& row = *std::ranges::find (channelChoices, choice, &ChannelChoiceBits::choice);
    current->rec = (current->rec & ~deviceStageBits) | row.bits;
    changed();
}

void BaseRecorderSettings::setSource (Source bit, bool on)
{
    validatePreset();
    setSources (on ? (current->rec | bit) : (current->rec & ~(juce::uint32) bit));
}

void BaseRecorderSettings::setAction (Action bit, bool on)
{
    current->post = on ? (current->post | bit) : (current->post & ~(juce::uint32) bit);
    changed();
}

void BaseRecorderSettings::setAutomaticNaming (bool automatic)
{
    current->naming = automatic;
    changed();
}

juce::String BaseRecorderSettings::getFolder() const
{
    return current->folder.isNotEmpty() ? current->folder : defaultFolder;
}

void BaseRecorderSettings::setFolder (const juce::String& folder)
{
    current->folder = folder.isNotEmpty() ? folder : defaultFolder;
    changed();
}

juce::String BaseRecorderSettings::getTemplate() const
{
    return current->templ.isNotEmpty() ? current->templ : defaultTemplate;
}

void BaseRecorderSettings::setTemplate (const juce::String& templ)
{
    current->templ = templ.isNotEmpty() ? templ : defaultTemplate;
    changed();
}

void BaseRecorderSettings::setRecentFolder (const juce::String& folder)
{
    if (folder.isNotEmpty() && juce::File::isAbsolutePath (folder) && juce::File (folder).isDirectory()
        && folder != recentFolder)
    {
        recentFolder = folder;
        changed();
    }
}

//==============================================================================
juce::String BaseRecorderSettings::expandTemplate (const juce::String& templ, juce::Time time)
{
    auto name = time.formatted (templ);

    for (const auto bad : juce::String ("./\\:%&*?"))
        name = name.replaceCharacter (bad, '-');

    juce::String cleaned;

    for (const auto c : name)
        cleaned += (c < 0x20 || c == 0x7f) ? juce::juce_wchar ('-') : c;

    // A leading tilde would read as somebody's home folder.
    if (cleaned.startsWithChar ('~'))
        cleaned = "-" + cleaned.substring (1);

    return cleaned;
}

juce::File BaseRecorderSettings::findFreeName (const juce::File& folder, const juce::String& name,
                                               const juce::String& extension)
{
    const auto withExtension = [&] (const juce::String& base)
    { return folder.getChildFile (base + (extension.isNotEmpty() ? "." + extension : juce::String())); };

    auto candidate = withExtension (name);

    for (int i = 1; candidate.exists(); ++i)
        candidate = withExtension (name + " (" + juce::String (i) + ")");

    return candidate;
}

juce::File BaseRecorderSettings::makeRecordingFile (bool temporary)
{
    if (temporary)
    {
        juce::File file;

        do
            file =
                AppServices::getTempFolder ("temp_" + juce::String::toHexString (juce::Random().nextInt64()), ".tmp");
        while (file.exists());

        return file;
    }

    const juce::File folder (juce::File::isAbsolutePath (getFolder()) ? getFolder() : defaultFolder);
    const auto result = folder.isDirectory() ? juce::Result::ok() : folder.createDirectory();

    if (result.failed())
    {
        reportError (
            juce::translate ("Unable to create folder _FLDNAME_").replace ("_FLDNAME_", folder.getFullPathName()) + "\n"
            + result.getErrorMessage());
        return {};
    }

    return findFreeName (folder, expandTemplate (getTemplate(), juce::Time::getCurrentTime()),
                         getFormatExtension().trimCharactersAtStart ("."));
}

DiskWriter::Format BaseRecorderSettings::getWriterFormat (double sampleRate, int numChannels) const
{
    auto* const format = getCurrentFormat();
    const auto quality = isFormat<juce::FlacAudioFormat> (format)        ? flacQualityIndex
                         : isFormat<juce::OggVorbisAudioFormat> (format) ? oggQualityIndex
                                                                         : 0;
    return { format, sampleRate, numChannels, 16, quality };
}

//==============================================================================
void BaseRecorderSettings::writeTo (juce::XmlElement& root)
{
    auto* const currentElement = root.createNewChildElement ("current");
    current->writeTo (*currentElement);
    currentElement->setAttribute ("recent", recentFolder);

    for (const auto& preset : presets)
        preset->writeTo (*root.createNewChildElement ("preset"));

    modified = false;
}

void BaseRecorderSettings::readFrom (const juce::XmlElement& root)
{
    resetPreset (*current);
    presets.clear();

    if (const auto* const currentElement = root.getChildByName ("current"))
    {
        current->readFrom (*currentElement);
        validatePreset();
        setRecentFolder (currentElement->getStringAttribute ("recent", recentFolder));
    }

    for (const auto* const element : root.getChildWithTagNameIterator ("preset"))
    {
        auto preset = std::make_shared<Preset>();
        resetPreset (*preset);
        preset->readFrom (*element);
        repair (*preset);
        presets.push_back (std::move (preset));
    }

    modified = false;
}

void BaseRecorderSettings::saveIfModified()
{
    if (modified)
        save();
}

} // namespace cmn
