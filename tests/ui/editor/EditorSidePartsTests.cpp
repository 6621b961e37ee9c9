#include "base/VyrCommands.h"
#include "support/HeadlessEngine.h"
#include "support/Presets.h"
#include "support/Screen.h"
#include "support/TemporaryHome.h"
#include "support/UserInput.h"
#include "ui/editor/VyrEditorSideParts.h"
#include "ui/editor/VyrLeftSideBar.h"
#include "ui/editor/VyrPresetInfoEditor.h"
#include "ui/editor/VyrPresetListEditor.h"
#include "ui/editor/VyrRightSideBar.h"
#include "ui/mainwindow/VyrCommandTable.h"
#include "widgets/controls/AppToolbar.h"
#include "widgets/controls/SwitchButton.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/lists/AudioFileDragSource.h"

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
    // The program's first window: wide enough for the page beside both side bars, which therefore stay docked. Laid
    // over the page they would collapse a quarter of a second after the focus left them, whenever a test waits.
    test::TestWindow window { { 40, 40, 1366, 800 } };
    std::shared_ptr<VyrEditorManager> view;
};

TEST_F (EditorSideParts, FollowTheDeviceAndReachItThroughTheView)
{
    ASSERT_FALSE (test::find<VyrLeftSideBar> (*view).isAutoHide());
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

TEST_F (EditorSideParts, CopyAndCutEnableTheListsPasteButtonAtOnce)
{
    for (const auto command : { commands::copyPreset, commands::cutPreset })
    {
        if (command == commands::cutPreset)
        {
            window.removeAllChildren();
            view = std::make_shared<VyrEditorManager> (*engine.processor);
            attachSideParts (*view);
            window.add (*view, window.getLocalBounds());
            test::deliverPostedMessages();
        }

        const auto pasteName = VyrCommandTable::getInfo (commands::pastePreset, false, true)->shortName;
        const auto buttons = test::findAll<cmn::SvgDrawableButton> (test::find<cmn::AppToolbar> (presets()));
        const auto found =
            std::ranges::find_if (buttons, [&] (auto* button) { return button->getTooltip() == pasteName; });
        ASSERT_NE (found, buttons.end());
        auto& paste = **found;
        ASSERT_FALSE (paste.isEnabled()) << command;

        view->performPresetCommand (command);
        test::deliverPostedMessages();
        EXPECT_TRUE (view->canPaste());
        EXPECT_TRUE (paste.isEnabled()) << command;
    }
}

TEST_F (EditorSideParts, ChoosingTheEditSlotTakesTheListBackToItsFirstCells)
{
    auto& listBox = presets().getListBox();
    auto& viewport = *listBox.getViewport();
    viewport.setViewPosition (0, viewport.getViewedComponent()->getHeight());
    ASSERT_GT (listBox.getRowContainingPosition (1, 1), 100);

    engine->selectPreset (VyrDevice::editSlot, nullptr);
    ASSERT_TRUE (test::waitUntil ([&] { return presets().getCurrentCell() == VyrDevice::editSlot; }));
    EXPECT_EQ (listBox.getSelectedRow(), -1);

    // From the first row on, as for a cell, whose row comes into sight with the three below it.
    EXPECT_EQ (viewport.getViewPositionY(), 0);
}

TEST_F (EditorSideParts, TheEffectPropertiesPageMarksAFavouriteAndGoesToAPresetThatUsesTheEffect)
{
    auto& page = view->getPresetPage();
    const auto effect = engine->getEditPreset()->getEffects().items.at (0);
    auto& factory = engine.getDevice().getEffectFactory();
    const auto typeId = effect->getTypeId();
    const auto wasFavourite = factory.getEffectInfo (typeId)->getRank() > 0;
    const auto closed = []
    { return test::waitUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }); };

    page.showEffectProperties (*effect, page.getLocalBounds().withSize (40, 40));
    test::click (test::find<cmn::SwitchButton> (test::waitForModal<cmn::CallOutDialog>()));
    ASSERT_TRUE (closed());
    EXPECT_TRUE (test::waitUntil ([&] { return (factory.getEffectInfo (typeId)->getRank() > 0) != wasFavourite; }));

    // The first row of another cell that holds the effect.
    const auto usages = factory.createEffectProperties (*effect)->usages;
    const auto other = std::ranges::find_if (usages, [] (const auto& use) { return use.cellIndex != 2; });
    ASSERT_NE (other, usages.end());
    const auto row = (int) (other - usages.begin());

    page.showEffectProperties (*effect, page.getLocalBounds().withSize (40, 40));
    auto& dialog = test::waitForModal<cmn::CallOutDialog>();
    auto& list = test::find<juce::ListBox> (dialog);
    list.scrollToEnsureRowIsOnscreen (row);
    test::click (test::Spot (list, list.getRowPosition (row, true).getCentre()));
    test::click (test::findButton (dialog, "Go To Preset"));
    ASSERT_TRUE (closed());
    EXPECT_TRUE (test::waitUntil ([&] { return engine->getCurrentPresetIndex() == other->cellIndex; }));
}

TEST_F (EditorSideParts, TheSaveQuestionDrawsThePresetListAgain)
{
    /** Sits on the list and counts the times the list's area is drawn. */
    struct Probe : juce::Component
    {
        void paint (juce::Graphics&) override { ++paints; }
        int paints = 0;
    } probe;

    auto& listBox = presets().getListBox();
    probe.setInterceptsMouseClicks (false, false);
    probe.setBounds (listBox.getLocalBounds().withSizeKeepingCentre (10, 10));
    listBox.addAndMakeVisible (probe);

    int questions = 0;
    view->askToSave = [&] (const VyrEditorManager::SaveQuestion&)
    {
        ++questions;
        return VyrEditorManager::SaveAnswer { 0, false };
    };

    view->presetNameChanged ("Changed");
    test::deliverPostedMessages();
    test::handleScreenEvents();
    ASSERT_TRUE (view->hasChanges());
    probe.paints = 0;

    EXPECT_FALSE (view->queryClose (false));
    EXPECT_EQ (questions, 1);
    EXPECT_TRUE (test::waitUntil ([&] { return probe.paints > 0; }));
    listBox.removeChildComponent (&probe);
}

TEST_F (EditorSideParts, RenameAndDescriptionCommandsEditOnlyWhereTheFocusIs)
{
    const auto labels = test::findAll<VyrPresetInfoEditor::EditableLabel> (info());
    auto& listBox = presets().getListBox();
    info().setWantsKeyboardFocus (true);

    enum Opened
    {
        nothing,
        listRow,
        nameLabel,
        descriptionLabel
    };

    struct Case
    {
        juce::Component* focus;
        juce::CommandID command;
        Opened opened;
    };

    const Case cases[] {
        { &listBox, commands::renamePreset, listRow },   { &listBox, commands::editPresetDescription, nothing },
        { &info(), commands::renamePreset, nameLabel },  { &info(), commands::editPresetDescription, descriptionLabel },
        { view.get(), commands::renamePreset, nothing }, { view.get(), commands::editPresetDescription, nothing },
        { nullptr, commands::renamePreset, nothing },
    };

    for (const auto& [focus, command, expected] : cases)
    {
        if (focus != nullptr)
        {
            focus->setWantsKeyboardFocus (true);
            focus->grabKeyboardFocus();
        }
        else if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        {
            focused->giveAwayKeyboardFocus();
        }

        view->performPresetCommand (command);
        test::handleScreenEvents();

        const auto opened = ! test::findAll<juce::TextEditor> (listBox).empty() ? listRow
                            : labels.at (0)->isBeingEdited()                    ? nameLabel
                            : labels.at (1)->isBeingEdited()                    ? descriptionLabel
                                                                                : nothing;
        EXPECT_EQ (opened, expected) << command << " with the focus on " << (focus ? focus->getName() : "nothing");

        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        for (auto* label : labels)
            label->hideEditor (true);
        test::handleScreenEvents();
    }
}

TEST_F (EditorSideParts, ANarrowWindowLaysTheOpenSideBarsOverThePageAndAWideOneDocksThemAgain)
{
    auto& left = test::find<VyrLeftSideBar> (*view);
    auto& right = test::find<VyrRightSideBar> (*view);
    right.setState (cmn::BaseDockingPanel::stateExpanded, false, true); // as a returning user left it
    test::deliverPostedMessages();
    ASSERT_FALSE (left.isCollapsed() || right.isCollapsed() || left.isAutoHide());
    const auto bothBars = VyrLeftSideBar::getPanelWidth() + VyrRightSideBar::getPanelWidth();
    const auto strip = cmn::BaseDockingPanel::getCollapsedThickness();

    // Just wide enough, one pixel too narrow, far too narrow, and wide again: no width flips the mode back and forth.
    for (const auto& [extra, overPage] : { std::pair (0, false), std::pair (-1, true), std::pair (-300, true),
                                           std::pair (-150, true), std::pair (0, false), std::pair (200, false) })
    {
        const auto width = bothBars + view->getMinimumCentreWidth() + extra;
        SCOPED_TRACE (width);

        // Looked at at once: laid over the page, a bar that the focus has left collapses by itself a moment later.
        for (int again = 0; again < 2; ++again)
            view->setSize (width, view->getHeight() + (again == 0 ? 1 : -1));

        EXPECT_EQ (left.isAutoHide(), overPage);
        EXPECT_EQ (right.isAutoHide(), overPage);
        const auto pageWidth = view->getPresetPage().getWidth();
        EXPECT_EQ (pageWidth, overPage ? width - 2 * strip : width - bothBars);

        // Laid over the page, a bar still shows whole.
        EXPECT_EQ (left.getWidth(), VyrLeftSideBar::getPanelWidth());
        EXPECT_EQ (right.getWidth(), VyrRightSideBar::getPanelWidth());
        test::takeSnapshot (*view, "editor-side-bars-" + juce::String (width));
    }
}

/** The recorder's history, as the view sees it. */
struct HistoryList final : juce::Component, cmn::AudioFileDragSource
{
};

TEST_F (EditorSideParts, ARecordingDraggedFromTheHistoryGoesWhereDroppedAudioFilesGo)
{
    const auto recording = test::getHome().getChildFile ("take 1.wav");
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (recording.createOutputStream().release(), 44100.0, 1, 16, {}, 0));
        juce::AudioBuffer<float> silence (1, 441);
        silence.clear();
        ASSERT_TRUE (writer != nullptr && writer->writeFromAudioSampleBuffer (silence, 0, 441));
    }
    const auto notAudio = test::getHome().getChildFile ("notes.txt");
    ASSERT_TRUE (notAudio.replaceWithText ("not a sound"));

    HistoryList history;
    juce::Component elsewhere;
    const auto details = [] (juce::Component& source, const juce::File& file)
    { return juce::DragAndDropTarget::SourceDetails (file.getFullPathName(), &source, {}); };

    // The plug-in's view has nowhere to send a file, and takes no drag.
    EXPECT_FALSE (view->isInterestedInDragSource (details (history, recording)));

    std::vector<juce::File> opened;
    view->onAudioFileDropped = [&] (const juce::File& file) { opened.push_back (file); };
    EXPECT_TRUE (view->isInterestedInDragSource (details (history, recording)));
    EXPECT_FALSE (view->isInterestedInDragSource (details (elsewhere, recording)));

    view->itemDragEnter (details (history, recording));
    view->itemDropped (details (history, notAudio));
    view->itemDropped (details (elsewhere, recording));
    EXPECT_TRUE (opened.empty());

    view->itemDragEnter (details (history, recording));
    view->itemDropped (details (history, recording));
    EXPECT_EQ (opened, std::vector { recording });
}

} // namespace
