#include "plugin/PluginEditorFixture.h"

namespace
{

using namespace vyr;
using PluginEditor = test::PluginEditorFixture;

// The sanitised run takes this one of the display tests too.
TEST_F (PluginEditor, OpensAndClosesUnderRunningAudioWithADialogOpen)
{
    processor->prepareToPlay (48000.0, 256);
    std::atomic<bool> running { true };
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;

            while (running)
            {
                buffer.clear();
                processor->processBlock (buffer, midi);
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        });

    for (int i = 0; i < 100; ++i)
    {
        const auto editor = open (*processor);

        if (i % 10 == 0)
        {
            editorOf (*editor)->onControllerAssignment (processor->getEditPreset()->clone(), 0, 0);
            test::waitForModal();
        }
    }

    running = false;
    audio.join();
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
}

} // namespace
