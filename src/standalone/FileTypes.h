#pragma once

#include <juce_core/juce_core.h>

namespace vyr
{

/** The desktop entry and the MIME types that let the user's file manager open preset sets, backups and language files
    with this program. Written for the current user at every start; a failure only leaves them out.
*/
struct FileTypes
{
    /** Into the user's data folder: $XDG_DATA_HOME, or else ~/.local/share. */
    static void registerFileTypes();

    static juce::String createDesktopEntry (const juce::File& executable);
    static juce::String createMimeTypes();

    /** The executable as one argument of a desktop entry's Exec key. */
    static juce::String quoteForExec (const juce::String& path);

    static juce::File getDataFolder();
};

} // namespace vyr
