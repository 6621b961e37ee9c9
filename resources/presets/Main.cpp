// A tool of the build: vorda-compile-presets <text file> <folder> writes one preset file for each cell.

#include "PresetText.h"
#include "model/PresetFile.h"

#include <iostream>

namespace
{
void compile (const juce::File& source, const juce::File& folder)
{
    const vyr::VyrEffectFactory catalogue ({});
    const auto presets = vyr::parsePresetText (source.loadFileAsString(), catalogue);

    folder.deleteRecursively();
    folder.createDirectory();

    for (int cell = 0; const auto& preset : presets)
    {
        const auto file = folder.getChildFile (juce::String (cell).paddedLeft ('0', 3) + ".kvvrd");
        const auto result =
            vyr::writePresetFile (file, { { vyr::VyrPresetInfo::fillFromDevice (cell++, preset->writeRawData()) } });

        if (result.failed())
            throw std::runtime_error (result.getErrorMessage().toStdString());
    }
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "Usage: vorda-compile-presets <text file> <folder>\n";
        return EXIT_FAILURE;
    }

    try
    {
        const auto here = juce::File::getCurrentWorkingDirectory();
        compile (here.getChildFile (juce::String::fromUTF8 (argv[1])),
                 here.getChildFile (juce::String::fromUTF8 (argv[2])));
        return EXIT_SUCCESS;
    }
    catch (const std::runtime_error& error)
    {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
