#include "support/HeadlessEngine.h"
#include "support/Presets.h"
#include "support/Screen.h"
#include "ui/editor/VyrEditorSideParts.h"
#include "ui/editor/VyrLeftSideBar.h"
#include "ui/editor/VyrPresetInfoEditor.h"
#include "ui/editor/VyrPresetListEditor.h"
#include "ui/editor/VyrRightSideBar.h"
#include "ui/mainwindow/VyrCommands.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;

/** The editor view with its side parts, as the program builds it. */
class EditorSideParts : public testing::Test
{
protected:
    EditorSideParts()
    {
        for (const auto cell : { 2, 6 })
        {
            auto preset = test::makeRichPreset();
            preset->setName ("Cell " + juce::String (cell));
            engine.load (preset, cell);
        }

        engine->selectPreset (2, nullptr);
        view = std::make_shared<VyrEditorManager> (*engine.processor);
        attachSideParts (*view);
        window.add (*view, window.getLocalBounds());
        test::deliverPostedMessages();
        test::handleScreenEvents();
    }

    VyrPresetListEditor& presets() { return test::find<VyrPresetListEditor> (*view); }
    VyrPresetInfoEditor& info() { return test::find<VyrPresetInfoEditor> (*view); }

    test::ScopedLook look;
    test::HeadlessEngine engine;
    test::TestWindow window { { 40, 40, 1260, 760 } };
    std::shared_ptr<VyrEditorManager> view;
};

TEST_F (EditorSideParts, FollowTheDeviceAndReachItThroughTheView)
{
    EXPECT_EQ (presets().getCurrentCell(), 2);
    EXPECT_EQ (info().getCellTitle(), engine->getPresetCellTitle (2));
    EXPECT_TRUE (presets().isShowing() && info().isShowing());
    EXPECT_EQ (presets().getScreenBounds().getRight() < test::find<VyrLeftSideBar> (*view).getScreenBounds().getRight(),
               true);
    EXPECT_EQ (test::find<VyrLeftSideBar> (*view).getWidth(), VyrLeftSideBar::getPanelWidth());
    test::takeSnapshot (*view, "editor-view");

    // As the user's choice of a row reaches the list.
    presets().setCurrentCell (6, true);
    ASSERT_TRUE (test::waitUntil ([&] { return engine->getCurrentPresetIndex() == 6; }));
    test::deliverPostedMessages();
    EXPECT_EQ (info().getCellTitle(), engine->getPresetCellTitle (6));

    auto& nameLabel = *test::findAll<VyrPresetInfoEditor::EditableLabel> (info()).at (0);
    EXPECT_EQ (nameLabel.getText(), "Cell 6");
    nameLabel.setText ("Renamed", juce::sendNotificationSync);
    test::deliverPostedMessages();
    EXPECT_EQ (engine->getPresetName (6), "Renamed");
    EXPECT_TRUE (view->getUndoManager().canUndo());

    view->performPresetCommand (commands::impulsesManager);
    EXPECT_EQ (test::find<VyrRightSideBar> (*view).getCurrentPage(), VyrRightSideBar::impulsesPage);
}

} // namespace
