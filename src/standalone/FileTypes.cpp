#include "standalone/FileTypes.h"

#include "base/Localization.h"
#include "platform/DetachedProcess.h"
#include "platform/FileReplacement.h"

namespace vyr
{

namespace
{
constexpr auto family = "Korvane", edition = "VRD";
constexpr auto mimeTypePrefix = "application/x-korvane.vrd.";
constexpr auto desktopEntryName = "korvane-vorda.desktop", mimeFileName = "korvane-vorda.xml";
constexpr auto iconName = "korvane-vorda"; // as installed into the icon theme

struct FileType
{
    const char* kind;
    juce::String extension;
};

std::vector<FileType> getFileTypes()
{
    return { { "fx-set", ".kvvrd" },
             { "back-up", ".kvvrd_Backup" },
             { "lang-file", juce::String (".") + cmn::Localization::languageFileExtension } };
}

juce::String getMimeType (const FileType& type)
{
    return mimeTypePrefix + juce::String (type.kind);
}

/** A file that holds the text already is left alone, so that a start on a full disk has nothing to write. */
FileTypes::Written write (const juce::File& file, const juce::String& text)
{
    const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());

    if (juce::MemoryBlock there; file.existsAsFile() && file.loadFileAsData (there) && there == bytes)
        return {};

    const auto written = file.getParentDirectory().createDirectory().wasOk()
                         && platform::replaceFileContent (file, bytes.getData(), bytes.getSize()).wasOk();
    return { ! written, true };
}

/** Whether the user's MIME and desktop databases have been rebuilt with this program's files since they were written.
 */
bool databasesKnowTheProgram (const juce::File& dataFolder)
{
    // The MIME database keeps a file for each type, named after it.
    return dataFolder.getChildFile ("mime/" + getMimeType (getFileTypes().front()) + ".xml").existsAsFile()
           && dataFolder.getChildFile ("applications/mimeinfo.cache").loadFileAsString().contains (desktopEntryName);
}
} // namespace

juce::File FileTypes::getDataFolder()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});

    if (juce::File::isAbsolutePath (fromEnvironment))
        return juce::File (fromEnvironment);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
}

juce::String FileTypes::quoteForExec (const juce::String& path)
{
    // Inside double quotes the Exec key wants ", `, $ and \ escaped with a backslash; the key's value then doubles
    // every backslash, and a literal percent sign is written twice.
    juce::String quoted;

    for (const auto c : path)
    {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted << "\\\\";

        if (c == '\\')
            quoted << "\\\\";
        else
            quoted << (c == '%' ? juce::String ("%%") : juce::String::charToString (c));
    }

    return "\"" + quoted + "\"";
}

namespace
{
juce::StringArray getMimeTypes()
{
    juce::StringArray mimeTypes;

    for (const auto& type : getFileTypes())
        mimeTypes.add (getMimeType (type));

    return mimeTypes;
}
} // namespace

juce::String FileTypes::createDesktopEntry (const juce::File& executable)
{
    const auto mimeTypes = getMimeTypes();

    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Korvane Vorda\n"
           "Comment=Guitar and bass amplifiers and effects\n"
           "Icon="
           + juce::String (iconName)
           + "\n"
             "Exec="
           + quoteForExec (executable.getFullPathName())
           + " %f\n"
             "Terminal=false\n"
             "Categories=AudioVideo;Audio;\n"
             "MimeType="
           + mimeTypes.joinIntoString (";") + ";\n";
}

juce::String FileTypes::createMimeTypes()
{
    juce::XmlElement root ("mime-info");
    root.setAttribute ("xmlns", "http://www.freedesktop.org/standards/shared-mime-info");

    for (const auto& type : getFileTypes())
    {
        auto* mimeType = root.createNewChildElement ("mime-type");
        mimeType->setAttribute ("type", getMimeType (type));
        mimeType->createNewChildElement ("comment")->addTextElement (juce::String (family) + " " + edition + " "
                                                                     + type.kind);
        mimeType->createNewChildElement ("glob")->setAttribute ("pattern", "*" + type.extension);
    }

    return root.toString();
}

std::vector<juce::StringArray> FileTypes::getDatabaseCommands (const juce::File& dataFolder)
{
    juce::StringArray makeDefault { "xdg-mime", "default", desktopEntryName };
    makeDefault.addArray (getMimeTypes());

    return { { "update-mime-database", dataFolder.getChildFile ("mime").getFullPathName() },
             { "update-desktop-database", dataFolder.getChildFile ("applications").getFullPathName() },
             makeDefault };
}

FileTypes::Written FileTypes::writeDesktopFiles (const juce::File& dataFolder, const juce::File& executable)
{
    const auto entry = write (dataFolder.getChildFile ("applications").getChildFile (desktopEntryName),
                              createDesktopEntry (executable));
    const auto types = write (dataFolder.getChildFile ("mime/packages").getChildFile (mimeFileName), createMimeTypes());
    return { entry.failed || types.failed, entry.changed || types.changed };
}

void FileTypes::registerFileTypes (const ProcessStarter& start)
{
    const auto folder = getDataFolder();
    const auto written = writeDesktopFiles (folder, juce::File::getSpecialLocation (juce::File::currentExecutableFile));

    // The tools write their databases in place, and a full disk leaves them empty: so they run only after writes that
    // went through, and only when there is something to take in.
    if (written.failed || (! written.changed && databasesKnowTheProgram (folder)))
        return;

    // The file manager reads only the rebuilt databases. Each tool is optional, so a failed start is no error.
    for (const auto& command : getDatabaseCommands (folder))
        start (command);
}

void FileTypes::registerFileTypes()
{
    registerFileTypes (platform::startDetachedProcess);
}

} // namespace vyr
