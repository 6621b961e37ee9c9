// A tool of the installation: vorda-desktop-files <executable> <data folder> writes the program's desktop entry and
// MIME types below the data folder, for the executable where it is installed.

#include "standalone/FileTypes.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "Usage: vorda-desktop-files <executable> <data folder>\n";
        return EXIT_FAILURE;
    }

    const auto here = juce::File::getCurrentWorkingDirectory();
    const auto executable = here.getChildFile (juce::String::fromUTF8 (argv[1]));
    const auto folder = here.getChildFile (juce::String::fromUTF8 (argv[2]));
    if (vyr::FileTypes::writeDesktopFiles (folder, executable).failed)
    {
        std::cerr << "vorda-desktop-files: cannot write below " << folder.getFullPathName() << '\n';
        return EXIT_FAILURE;
    }

    return EXIT_SUCCESS;
}
