#include "base/BinResManager.h"
#include "e2e/Program.h"
#include "res/Rhythm.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace
{

juce::File getLibrary()
{
    const auto found = juce::File (test::getBuildOutput ("Korvane-Vorda.vst3"))
                           .getChildFile ("Contents")
                           .findChildFiles (juce::File::findFiles, true, "*.so");

    if (found.size() != 1)
        throw std::runtime_error ("The bundle does not hold one library");

    return found[0];
}

juce::StringArray runTool (const juce::StringArray& arguments)
{
    juce::ChildProcess tool;

    if (! tool.start (arguments))
        throw std::runtime_error ("Cannot start " + arguments[0].toStdString());

    auto lines = juce::StringArray::fromLines (tool.readAllProcessOutput().trim());
    EXPECT_EQ (tool.getExitCode(), 0u) << arguments.joinIntoString (" ");
    return lines;
}

TEST (PluginLibrary, ExportsOnlyTheEntryPointsAndNeedsNothingThatItsLibrariesLack)
{
    const auto library = getLibrary().getFullPathName();

    juce::StringArray exported;

    for (const auto& line : runTool ({ "nm", "-D", "--defined-only", library }))
        exported.add (line.fromLastOccurrenceOf (" ", false, false));

    exported.sort (false);
    EXPECT_EQ (exported.joinIntoString (","), "GetPluginFactory,ModuleEntry,ModuleExit");

    // Every symbol that the library takes from outside is resolved by the libraries that it names.
    const auto relocations = runTool ({ "ldd", "-r", library });
    EXPECT_FALSE (relocations.isEmpty());

    for (const auto& line : relocations)
        EXPECT_THAT (line.toStdString(), testing::Not (testing::HasSubstr ("undefined symbol")));
}

TEST (PluginLibrary, HoldsNoneOfThePracticeToolsResources)
{
    juce::MemoryBlock library;
    ASSERT_TRUE (getLibrary().loadFileAsData (library));
    const auto* const begin = static_cast<const char*> (library.getData());
    const auto* const end = begin + library.getSize();

    for (const auto range : { res::drumSamples, res::drumGrooves, res::moreDrumGrooves, res::metronomeClicks })
    {
        for (int i = 0; i < range.size; ++i)
        {
            const int id = range[i];
            const auto size = cmn::BinResManager::getStoredSize (id);
            ASSERT_GT (size, 16) << id;

            // The middle of the entry as it is stored, which no header or table of another file shares.
            const auto* const stored = static_cast<const char*> (cmn::BinResManager::getStoredData (id));
            const auto length = std::min (size / 2, 256);
            const auto* const probe = stored + (size - length) / 2;
            const std::boyer_moore_horspool_searcher searcher (probe, probe + length);
            EXPECT_EQ (std::search (begin, end, searcher), end) << id;
        }
    }
}

} // namespace
