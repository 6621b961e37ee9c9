#include "base/VyrAudioUtils.h"
#include "plugin/VyrPluginProcessor.h"
#include "support/MessageLoop.h"
#include "support/Presets.h"
#include "support/TestServices.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;

constexpr int thirdKnob = 3, fifthKnob = 5, outputLevel = 17;

/** What the processor tells its host, which JUCE's wrapper passes on as edits and gestures. */
struct HostEars : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++edits; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

    int edits = 0, gestures = 0;
};

/** A booster on the third knob, the output level and the fifth knob as given. */
juce::MemoryBlock makeChunk (int boostStep, float outputGain, float fifthKnobValue)
{
    const auto booster = test::makeEffect (EffectTypeId::gain, { boostStep });
    booster->setAssignment (AssignmentList::automation, 0, 2, 0.0, 1.0);

    std::vector knobs (16, 0.0f);
    knobs[4] = fifthKnobValue;
    juce::MemoryBlock chunk;
    PluginState { test::makePreset ({ booster })->writeRawData(),
                  { { 1000, 500 } },
                  { { InputMode::both, 1.0f, outputGain, 0.0f } },
                  knobs }
        .appendTo (chunk);
    return chunk;
}

TEST (PluginRestore, TellsTheHostNothingOfWhatTheHostRestoresYetHoldsItForTheHostToReadBack)
{
    const test::TestServices services;
    VyrPluginProcessor plugin { std::make_shared<VyrMidiCtrlManager>() };
    HostEars ears;
    auto& asHosted = static_cast<juce::AudioProcessor&> (plugin);
    asHosted.addListener (&ears);
    const auto& parameters = plugin.getParameters();

    for (const auto& [boost, gain, knob] : { std::tuple (25, 0.5f, 0.4f), std::tuple (75, 1.0f, 0.6f) })
    {
        const auto chunk = makeChunk (boost, gain, knob);
        plugin.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_FLOAT_EQ (parameters[thirdKnob]->getValue(), static_cast<float> (boost) / 100.0f);
        EXPECT_FLOAT_EQ (parameters[fifthKnob]->getValue(), knob);
        EXPECT_FLOAT_EQ (parameters[outputLevel]->getValue(), VyrAudioUtils::gainToSlider (gain));

        // Nor later, when the restore's notices come round.
        test::deliverPostedMessages();
        EXPECT_EQ (std::pair (ears.edits, ears.gestures), std::pair (0, 0));
    }

    // What the program changes itself still reaches the host, as one gesture.
    plugin.setOutputGain (0.25f, true);
    test::deliverPostedMessages();
    EXPECT_EQ (std::pair (ears.edits, ears.gestures), std::pair (1, 2));
    asHosted.removeListener (&ears);
}

} // namespace
