#pragma once

#include "plugin/PluginApplication.h"
#include "plugin/VyrPluginEditor.h"
#include "support/Presets.h"
#include "support/Screen.h"
#include "ui/editor/VyrEditorManager.h"

#include <gtest/gtest.h>

namespace test
{

/** The plug-in's application with one processor, whose cell 5 holds a booster bound to the third knob. */
class PluginEditorFixture : public testing::Test
{
protected:
    static constexpr int gainCell = 5;

    PluginEditorFixture()
    {
        // The quick start would come over the first editor, as for a new user.
        application->getSettings().setValue ("vyr.dont.show.quick-start", true);
        const auto booster = makeEffect (vyr::EffectTypeId::gain, { 10 });
        booster->setAssignment (vyr::AssignmentList::automation, 0, 2, 0.0, 1.0);
        processor->loadPresetToCell (gainCell, makePreset ({ booster }));
        processor->selectPreset (gainCell, nullptr);
        deliverPostedMessages();
    }

    ~PluginEditorFixture() override
    {
        processor.reset();
        deliverPostedMessages();
    }

    /** Opened in a window of its own, as a host does. */
    std::unique_ptr<vyr::VyrPluginEditor> open (vyr::VyrPluginProcessor& owner, juce::Point<int> topLeft = { 0, 0 })
    {
        std::unique_ptr<vyr::VyrPluginEditor> editor (static_cast<vyr::VyrPluginEditor*> (owner.createEditor()));
        editor->setTopLeftPosition (topLeft);
        editor->addToDesktop (0);
        editor->setVisible (true);
        EXPECT_TRUE (waitUntil ([&] { return editorOf (*editor) != nullptr; }));
        return editor;
    }

    static vyr::VyrEditorManager* editorOf (const vyr::VyrPluginEditor& editor)
    {
        return dynamic_cast<vyr::VyrEditorManager*> (editor.getClient().getCurrentView().get());
    }

    ScopedLook look;
    const std::unique_ptr<vyr::PluginApplication> application = std::make_unique<vyr::PluginApplication>();
    std::unique_ptr<vyr::VyrPluginProcessor> processor =
        std::make_unique<vyr::VyrPluginProcessor> (application->getMidiCtrlManager());
};

} // namespace test
