// A host of its own for one render of every ringing chain, so that a test can run many of them side by side:
// render-state-host <sample rate> <folder>, which then holds the output of chain n in "n.raw".

#include "e2e/PluginHost.h"
#include "e2e/StateRender.h"
#include "support/TemporaryHome.h"

int main (int argc, char** argv)
{
    if (argc != 3)
        return 2;

    // JUCE takes a missing DISPLAY for ":0.0", which may be the developer's desktop.
    setenv ("DISPLAY", "none", 1);
    const test::TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juceRuntime;

    const auto rate = juce::String (argv[1]).getDoubleValue();
    const juce::File folder (juce::String::fromUTF8 (argv[2]));
    test::PluginHost host;
    const auto plugin = host.load (rate);

    for (int index = 0; const auto& chain : test::makeRingingChains())
    {
        const auto output = test::renderState (*plugin, chain.chunk);

        if (! folder.getChildFile (juce::String (index++) + ".raw")
                  .replaceWithData (output.data(), output.size() * sizeof (float)))
            return 1;
    }

    return 0;
}
