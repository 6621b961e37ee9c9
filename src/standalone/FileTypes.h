#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace vyr
{

/** The desktop entry and the MIME types that let the user's file manager open preset sets, backups and language files
    with this program. Written for the current user at a start that finds them missing or different; a failure only
    leaves them out.
*/
struct FileTypes
{
    /** Starts a program from its arguments, without a shell, and gives its process id. */
    using ProcessStarter = std::function<std::optional<int> (const juce::StringArray&)>;

    /** Into the user's data folder: $XDG_DATA_HOME, or else ~/.local/share. Then, when a file has changed or the
        databases do not know the program yet, and no write failed, rebuilds the user's MIME and desktop databases and
        makes this program the user's default for its types; a tool that is missing changes nothing.
    */
    static void registerFileTypes (const ProcessStarter&);
    static void registerFileTypes();

    struct Written
    {
        bool failed = false;  // a file could not be written, and keeps what it held
        bool changed = false; // a file was missing or held something else
    };

    /** The desktop entry for that executable and the MIME types, into applications/ and mime/packages/ of a data
        folder, where an installation puts them as well. A file that holds them already is not written again.
    */
    static Written writeDesktopFiles (const juce::File& dataFolder, const juce::File& executable);

    /** The tools' arguments for the data folder, in the order in which they are started. */
    static std::vector<juce::StringArray> getDatabaseCommands (const juce::File& dataFolder);

    static juce::String createDesktopEntry (const juce::File& executable);
    static juce::String createMimeTypes();

    /** The executable as one argument of a desktop entry's Exec key. */
    static juce::String quoteForExec (const juce::String& path);

    static juce::File getDataFolder();
};

} // namespace vyr
