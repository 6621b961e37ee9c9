#include "base/Localization.h"

#include "base/AppServices.h"
#include "base/SaveData.h"
#include "base/StringUtils.h"
#include "base/Version.h"

namespace cmn
{

namespace
{
using Language = Localization::Language;

constexpr auto selectionKey = "trans.lang";

constexpr std::pair<const char*, juce::String Language::*> headerTags[] {
    { "language:", &Language::name },
    { "contributor:", &Language::contributor },
    { "countries:", &Language::countries },
    { "comments:", &Language::comments },
};

Language readHeader (const juce::String& text, const juce::String& fileName)
{
    Language language;
    language.fileName = fileName;

    for (const auto& line : juce::StringArray::fromLines (text))
        for (const auto& [tag, field] : headerTags)
            if ((language.*field).isEmpty() && line.trimStart().startsWithIgnoreCase (tag))
                language.*field = line.fromFirstOccurrenceOf (":", false, false).trim();

    return language;
}

/** The text of a language file, or empty for one that is neither plain UTF-8 nor UTF-16 behind its byte-order mark:
    JUCE's reader of the translations runs past the end of text with a zero or a damaged sequence in it. */
juce::String readLanguageText (const juce::MemoryBlock& bytes)
{
    const std::string_view raw (static_cast<const char*> (bytes.getData()), bytes.getSize());
    const auto isUtf16 = raw.starts_with ("\xff\xfe") || raw.starts_with ("\xfe\xff");

    if (! isUtf16 && ! StringUtils::isPlainUtf8 (raw))
        return {};

    // Zeros after the end, as JUCE reads on past a text that is no more than its byte-order mark.
    juce::MemoryBlock terminated (bytes);
    terminated.append ("\0\0", 2);
    return juce::String::createStringFromData (terminated.getData(), static_cast<int> (bytes.getSize()));
}

juce::String readLanguageText (const juce::File& file)
{
    juce::MemoryBlock bytes;
    return file.loadFileAsData (bytes) ? readLanguageText (bytes) : juce::String();
}

/** Where JUCE's reader of the translations takes a quoted text to end: at the next quote without a backslash before
    it, or at the end of the line. The start must lie within the line. */
int findCloseQuote (const juce::String& line, int start)
{
    juce::juce_wchar previous = 0;

    for (auto p = line.getCharPointer() + start; ! p.isEmpty() && ! (*p == '"' && previous != '\\'); ++start)
        previous = p.getAndAdvance();

    return start;
}

/** Leaves out the lines of translations in which the text or its translation lacks its opening quote: JUCE's reader
    would go on looking past the end of the text for it. Such a line can give no translation anyway. */
juce::String withoutCutOffTranslations (const juce::String& text)
{
    juce::StringArray lines;
    lines.addLines (text);
    juce::StringArray kept;

    for (const auto& line : lines)
    {
        const auto trimmed = line.trim();
        const auto length = trimmed.length();
        const auto closeQuote = trimmed.startsWithChar ('"') ? findCloseQuote (trimmed, 1) : 0;

        if (! trimmed.startsWithChar ('"') || length == 1
            || (closeQuote < length && findCloseQuote (trimmed, closeQuote + 1) < length))
            kept.add (line);
    }

    return kept.joinIntoString ("\n");
}

/** The same for the program and the plug-in, and new with every major version: "korvane_vorda_1". */
juce::String getProductFolderName()
{
    const Version version;
    const auto name = version.productName.replace ("Plugin", " ", true).trim() + " " + juce::String (version.major);
    return name.replaceCharacter (' ', '_').toLowerCase();
}

juce::File makeFolder (const juce::File& folder)
{
    if (folder.existsAsFile())
        folder.deleteFile();

    folder.createDirectory();
    return folder;
}
} // namespace

Localization::Localization (juce::PropertySet& settingsToUse, const juce::File& sharedDataFolder)
    : settings (settingsToUse),
      languagesFolder (
          makeFolder (makeFolder (sharedDataFolder.getChildFile ("languages")).getChildFile (getProductFolderName())))
{
    current.fileName = settings.getValue (selectionKey);
}

Localization::~Localization()
{
    saveSelection();
    juce::LocalisedStrings::setCurrentMappings (nullptr);
}

void Localization::scanLanguageFiles()
{
    languages = { { {}, defaultLanguageName, "Default English language", {}, {} } };

    auto files = languagesFolder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false,
                                                 juce::String ("*.") + languageFileExtension);
    files.sort();

    for (const auto& file : files)
    {
        auto language = readHeader (readLanguageText (file), file.getFileName());

        if (language.contributor.isEmpty())
            language.contributor = " ";

        if (language.name.isNotEmpty())
            languages.push_back (language);
    }

    selectLanguageFile (current.fileName);
}

void Localization::loadLanguageFile (const juce::File& file)
{
    const auto text = readLanguageText (file);
    const auto previous = std::exchange (current, text.isEmpty() ? Language() : readHeader (text, file.getFileName()));

    juce::LocalisedStrings::setCurrentMappings (
        text.isEmpty() ? nullptr : new juce::LocalisedStrings (withoutCutOffTranslations (text), false));
    saveSelection();

    if (current.fileName.equalsIgnoreCase (previous.fileName))
        return;

    juce::MessageManager::callAsync (
        [self = juce::WeakReference (this)]
        {
            if (self != nullptr)
                self->listeners.call (&Listener::languageChanged);
        });
}

void Localization::selectLanguageFile (const juce::String& fileName)
{
    // Two files may differ in case alone, so the exact name goes first.
    auto found = std::ranges::find (languages, fileName, &Language::fileName);

    if (found == languages.end())
        found =
            std::ranges::find_if (languages, [&] (auto& l) { return l.fileName.equalsIgnoreCase (fileName.trim()); });

    loadLanguageFile (found != languages.end() ? getLanguageFile (found->fileName) : juce::File());
}

void Localization::installLanguageFile (const juce::File& file)
{
    const auto refuse = [&] (const juce::String& reason)
    { AppServices::showErrorMessageAsync (reason + ": " + file.getFullPathName()); };

    juce::MemoryBlock bytes;
    Language language;

    if (file.loadFileAsData (bytes))
        language = readHeader (readLanguageText (bytes), {});

    if (language.name.isEmpty())
        return refuse (juce::translate ("Invalid language file format"));

    const auto isEarlierEdition = [&] (const Language& listed)
    {
        return listed.fileName.isNotEmpty() && listed.name.equalsIgnoreCase (language.name)
               && listed.contributor.equalsIgnoreCase (language.contributor);
    };

    const auto earlier = std::ranges::find_if (languages, isEarlierEdition);
    const auto destination = earlier != languages.end() ? getLanguageFile (earlier->fileName)
                                                        : findUnusedFile (file.getFileNameWithoutExtension());

    if (juce::String error; ! saveDataToFile (destination, bytes.getData(), bytes.getSize(), &error))
        return refuse (error);

    language.fileName = destination.getFileName();
    (earlier != languages.end() ? *earlier : languages.emplace_back()) = language;

    loadLanguageFile (destination);
    AppServices::showInfoMessageAsync (getRestartNotice());
}

juce::String Localization::getRestartNotice()
{
    return juce::translate ("Please restart the _APP_ for the new display language to take effect.")
        .replace ("_APP_", Version().productName);
}

void Localization::saveSelection()
{
    settings.setValue (selectionKey, current.fileName);
}

juce::File Localization::findUnusedFile (const juce::String& stem) const
{
    for (int number = 0;; ++number)
    {
        const auto suffix = number > 0 ? juce::String (number) : juce::String();

        if (const auto file = getLanguageFile (stem + suffix + "." + languageFileExtension); ! file.exists())
            return file;
    }
}

juce::File Localization::getLanguageFile (const juce::String& fileName) const
{
    // Not getChildFile, which takes a name that starts with a tilde for a home folder.
    return { languagesFolder.getFullPathName() + "/" + fileName };
}

} // namespace cmn
