#include "fuzz/FuzzSupport.h"

#include <cstdlib>

namespace fuzz
{
namespace
{
juce::File& getHome()
{
    static juce::File home;
    return home;
}
} // namespace

void prepare()
{
    static const bool prepared = []
    {
        // JUCE takes a missing DISPLAY for ":0.0", which may be the developer's desktop.
        setenv ("DISPLAY", "none", 1);
        getHome() = juce::File::createTempFile ("fuzz-home");
        getHome().createDirectory();
        setenv ("HOME", getHome().getFullPathName().toRawUTF8(), 1);
        std::atexit ([] { getHome().deleteRecursively(); });

        // Never shut down: JUCE's singletons would go after static objects that the targets keep.
        juce::initialiseJuce_GUI();
        return true;
    }();

    juce::ignoreUnused (prepared);
}

} // namespace fuzz
