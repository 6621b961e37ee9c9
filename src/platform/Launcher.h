#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/*  The one way to open links, files and folders. JUCE's own calls hand their text to a shell, which runs whatever a
    hostile address holds. Any thread but the audio thread; each call returns whether the desktop's opener started.
*/
namespace platform
{

/** Opens an http, https or mailto address in the user's browser or mail program, and refuses everything else. */
bool openAddress (const juce::String& address);

/** As openAddress, but also false when the opener gives up within the patience, in milliseconds, as it does when it
    finds no program for the address; one that is still running then has found one. Blocks for up to the patience:
    worker threads only. */
bool openAddressAndCheck (const juce::String& address, int patienceMs);

/** Opens an existing file or folder in the program that the user has chosen for it. */
bool openLocalPath (const juce::File&);

/** Opens the folder that holds a file. */
bool showFileInExplorer (const juce::File&);

/** While it lives, receives every accepted address or path in place of the desktop. */
class ScopedOpener
{
public:
    using Opener = std::function<bool (const juce::String& target)>;

    explicit ScopedOpener (Opener);
    ~ScopedOpener();

private:
    Opener previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedOpener)
};

} // namespace platform
