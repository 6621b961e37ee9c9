#include "plugin/PluginApplication.h"
#include "plugin/VyrPluginEditor.h"
#include "support/Presets.h"
#include "support/Screen.h"
#include "ui/editor/VyrControlledLed.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/midi/VyrPresetAutoComp.h"

#include <gtest/gtest.h>

namespace
{

using namespace vyr;

constexpr int gainCell = 5;

/** The plug-in's application with one processor, whose cell 5 holds a booster bound to the third knob. */
class PluginEditor : public testing::Test
{
protected:
    PluginEditor()
    {
        // The quick start would come over the first editor, as for a new user.
        application->getSettings().setValue ("vyr.dont.show.quick-start", true);
        const auto booster = test::makeEffect (EffectTypeId::gain, { 10 });
        booster->setAssignment (AssignmentList::automation, 0, 2, 0.0, 1.0);
        processor->loadPresetToCell (gainCell, test::makePreset ({ booster }));
        processor->selectPreset (gainCell, nullptr);
        test::deliverPostedMessages();
    }

    ~PluginEditor() override
    {
        processor.reset();
        test::deliverPostedMessages();
    }

    /** Opened in a window of its own, as a host does. */
    std::unique_ptr<VyrPluginEditor> open (VyrPluginProcessor& owner)
    {
        std::unique_ptr<VyrPluginEditor> editor (static_cast<VyrPluginEditor*> (owner.createEditor()));
        editor->addToDesktop (0);
        editor->setVisible (true);
        EXPECT_TRUE (test::waitUntil ([&] { return editorOf (*editor) != nullptr; }));
        return editor;
    }

    static VyrEditorManager* editorOf (const VyrPluginEditor& editor)
    {
        return dynamic_cast<VyrEditorManager*> (editor.getClient().getCurrentView().get());
    }

    test::ScopedLook look;
    const std::unique_ptr<PluginApplication> application = std::make_unique<PluginApplication>();
    std::unique_ptr<VyrPluginProcessor> processor =
        std::make_unique<VyrPluginProcessor> (application->getMidiCtrlManager());
};

TEST_F (PluginEditor, ShowsTheKnobsLampAndTheAssignmentPanelWithItsAutomationColumn)
{
    const auto editor = open (*processor);
    auto& page = editorOf (*editor)->getPresetPage();
    ASSERT_TRUE (test::waitUntil ([&] { return ! test::findAll<VyrControlledLed> (page).empty(); }));

    const auto lamps = test::findAll<VyrControlledLed> (page);
    ASSERT_EQ (lamps.size(), 1u);
    EXPECT_EQ (lamps[0]->getLabel(), "A3");
    EXPECT_EQ (lamps[0]->getTooltip(), "Automation: Param 3");
    const auto buttons = test::findAll<juce::TextButton> (page);
    EXPECT_TRUE (std::ranges::any_of (buttons, [] (auto* button) { return button->getButtonText() == "MIDI/Auto"; }))
        << "the page's assignment button names both lists";
    test::takeSnapshot (*editor, "plugin-editor");

    editorOf (*editor)->onControllerAssignment (processor->getEditPreset()->clone(), 0, 0);
    auto& panel = test::find<VyrPresetAutoComp> (test::waitForModal());
    EXPECT_NE (panel.getClearKnobsButton(), nullptr);
    EXPECT_EQ (panel.getTree().getColumns().size(), 2u);
    EXPECT_EQ (panel.getWidth(), cmn::charWidthUnits (46.0f));
    test::takeSnapshot (*juce::Component::getCurrentlyModalComponent(), "plugin-assignment-panel");
}

TEST_F (PluginEditor, ClosingKeepsTheSizeAndPutsUnsavedEditsInTheEditSlot)
{
    {
        const auto editor = open (*processor);
        editor->setSize (1000, 600);
        auto& undo = editorOf (*editor)->getUndoManager();
        ASSERT_TRUE (undo.changeEffectParam (gainCell, 0, 0, 40));
    }

    EXPECT_EQ (processor->getCurrentPresetIndex(), VyrDevice::editSlot);
    EXPECT_EQ (processor->getEffectParam (VyrDevice::editSlot, 0, 0)->getStep(), 40);

    const auto reopened = open (*processor);
    EXPECT_EQ (reopened->getWidth(), 1000);
    EXPECT_EQ (reopened->getHeight(), 600);
}

TEST_F (PluginEditor, ClosingAfterOnlySelectingKeepsTheCell)
{
    {
        const auto editor = open (*processor);
        editorOf (*editor)->getUndoManager().changeChainSelection (gainCell, 0);
    }

    EXPECT_EQ (processor->getCurrentPresetIndex(), gainCell);
}

TEST_F (PluginEditor, ClosingOneEditorLeavesAnothersBindingAndAReattachedOneIsBoundAgain)
{
    VyrPluginProcessor second (application->getMidiCtrlManager());
    auto first = open (*processor);
    const auto other = open (second);
    ASSERT_TRUE (other->isBound());

    first.reset();
    EXPECT_TRUE (other->isBound());

    // A host that reuses the editor takes it out of its window and puts it into another.
    other->removeFromDesktop();
    juce::Component window;
    window.addAndMakeVisible (*other);
    window.removeChildComponent (other.get());
    EXPECT_FALSE (other->isBound());
    window.addAndMakeVisible (*other);
    EXPECT_TRUE (other->isBound());
    window.removeChildComponent (other.get());
}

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
