#include "EditorScreen.h"
#include "TestUndoHost.h"

#include "base/AppServices.h"
#include "base/VyrCommands.h"
#include "support/Hardship.h"
#include "support/TemporaryHome.h"
#include "ui/chain/ChainScreen.h"
#include "ui/editor/PresetPageParts.h"
#include "ui/editor/VyrBottomSideBar.h"
#include "ui/params/VyrParamEditorNum.h"

namespace
{
using namespace test;
using vyr::VyrEditorManager;

class EditorView : public EditorScreen
{
public:
    EditorView()
    {
        // The rich preset is the cell's saved content.
        engine.getDevice().notifyPresetManagerAboutChanges (cell);
        settle();
    }

    /** The first knob of the shown effect, which is on the screen. */
    vyr::VyrParamEditorNum& findKnob()
    {
        for (const auto& editor : page().getEditors())
            if (auto* knob = dynamic_cast<vyr::VyrParamEditorNum*> (editor.get());
                knob != nullptr && knob->isShowing() && knob->getWidth() > 0)
                return *knob;

        throw std::runtime_error ("No knob is shown");
    }

    int findPosition (const vyr::VyrParamEditorBase& editor)
    {
        const auto& editors = page().getEditors();
        return (int) (std::ranges::find (editors, &editor, &std::shared_ptr<vyr::VyrParamEditorBase>::get)
                      - editors.begin());
    }

    int stepOnDevice (int effect, int param) const { return device().getEffectParam (cell, effect, param)->getStep(); }
};

constexpr int amplifier = 2, reverb = 6;

TEST_F (EditorView, ShowsTheCellsChainAndTheSelectedEffect)
{
    EXPECT_EQ (view->getShownCell(), cell);
    EXPECT_EQ (page().getChainSelectedIndex(), 4);
    ASSERT_NE (page().getSelectedEffect(), nullptr);
    EXPECT_EQ (page().getSelectedEffect()->getTypeId(),
               device().getEditPreset()->getEffects().getItems (true)[4]->getTypeId());

    // The page shows a copy of its own, which its edits change before the device does.
    EXPECT_NE (page().getSelectedEffect(), device().getEditPreset()->getEffects().getItems (true)[4]);
    EXPECT_EQ (PresetModel::of (*page().makePresetFromChain()), readCell());
    EXPECT_FALSE (view->hasChanges());
}

TEST_F (EditorView, AKnobDraggedOverManyStepsIsOneActionThatUndoesToItsStart)
{
    selectEffect (amplifier);
    auto& knob = findKnob();
    const auto param = findPosition (knob);
    const auto start = stepOnDevice (amplifier, param);
    const auto steps = view->getUndoManager().getUndoDescriptions().size();

    dragInSteps (Spot (knob.getControl()), { 0, -60 }, 6);
    settle();

    EXPECT_NE (stepOnDevice (amplifier, param), start);
    EXPECT_TRUE (view->hasChanges());
    EXPECT_EQ (view->getUndoManager().getUndoDescriptions().size(), steps + 1) << "the whole drag is one action";

    view->undo();
    settle();
    EXPECT_EQ (stepOnDevice (amplifier, param), start);
    EXPECT_EQ (findKnob().getIntValue(), start) << "the knob follows the undo";
}

TEST_F (EditorView, EditorsGoingDuringADragEndTheirGesture)
{
    selectEffect (amplifier);
    auto& knob = findKnob();
    const auto param = findPosition (knob);
    const auto start = stepOnDevice (amplifier, param);

    moveMouse (Spot (knob.getControl()));
    pressMouse();
    for (int i = 1; i <= 4; ++i)
        moveMouse (Spot (knob.getControl()).translated (0, -15 * i));

    handleScreenEvents();
    selectEffect (reverb); // the amplifier's editors go while the button is down
    releaseMouse();
    settle();

    ASSERT_NE (stepOnDevice (amplifier, param), start);
    view->undo(); // the selection of the reverb
    settle();
    view->undo();
    settle();
    EXPECT_EQ (stepOnDevice (amplifier, param), start) << "the drag became an action when its editor went";

    // Later edits are undoable again.
    selectEffect (amplifier);
    dragInSteps (Spot (findKnob().getControl()), { 0, 40 }, 4);
    settle();
    const auto again = stepOnDevice (amplifier, param);
    view->undo();
    settle();
    EXPECT_NE (again, stepOnDevice (amplifier, param));
}

TEST_F (EditorView, TheOnOffSwitchIsOneUndoableEditAndFollowsTheUndo)
{
    selectEffect (reverb);
    auto& button = find<vyr::VyrEffectOnOffButton> (page());
    ASSERT_TRUE (button.isShowing() || page().getGraphicPanel() != nullptr);
    ASSERT_TRUE (button.isOn());

    const auto steps = view->getUndoManager().getUndoDescriptions().size();
    button.flipByUser();
    settle();
    EXPECT_EQ (view->getUndoManager().getUndoDescriptions().size(), steps + 1);
    EXPECT_EQ (device().isEffectEnabled (cell, reverb), false);
    EXPECT_TRUE (toolbar().getButton (vyr::commands::undo)->isEnabled());

    view->undo();
    settle();
    EXPECT_EQ (device().isEffectEnabled (cell, reverb), true);
    EXPECT_TRUE (button.isOn()) << "the switch shows the undone state";
    EXPECT_EQ (view->getUndoManager().getUndoDescriptions().size(), steps) << "and showing it recorded nothing";
}

TEST_F (EditorView, TheItemMenuSwitchesTheEffectAsTheDeviceHasItInOneStep)
{
    selectEffect (reverb);
    auto& chain = *page().getChainEditor();
    const auto steps = view->getUndoManager().getUndoDescriptions().size();

    chain.showItemMenu (nullptr, nullptr);
    chooseFromMenu ({ "Turn Off" });
    settle();
    EXPECT_EQ (device().isEffectEnabled (cell, reverb), false);
    EXPECT_EQ (view->getUndoManager().getUndoDescriptions().size(), steps + 1);
    EXPECT_EQ (page().getChainSelectedIndex(), reverb) << "the selection stays";

    view->toggleEffectState (reverb);
    settle();
    EXPECT_EQ (device().isEffectEnabled (cell, reverb), true);
    view->undo();
    settle();
    EXPECT_EQ (device().isEffectEnabled (cell, reverb), false);
}

TEST_F (EditorView, ChoosingACellAsksFirstAsTheListDoes)
{
    view->presetNameChanged ("Renamed");
    settle();

    view->choosePresetCell (cell + 1);
    settle();
    EXPECT_EQ (questions.size(), 1u);
    EXPECT_EQ (device().getCurrentPresetIndex(), cell) << "cancelled";

    answer = { 2, false };
    view->choosePresetCell (cell + 1);
    settle();
    EXPECT_EQ (device().getCurrentPresetIndex(), cell + 1);
    EXPECT_NE (device().getPresetName (cell), "Renamed") << "discarded";
}

TEST_F (EditorView, TheToolbarShowsEachSaveButtonOrItsPlaceholder)
{
    using namespace vyr::commands;
    const auto shown = [this] (juce::CommandID id)
    {
        return ! toolbar().isItemHidden (toolbar().getButton (id))
               && toolbar().isItemHidden (toolbar().getPlaceholder (id));
    };
    const auto hidden = [this] (juce::CommandID id)
    {
        return toolbar().isItemHidden (toolbar().getButton (id))
               && ! toolbar().isItemHidden (toolbar().getPlaceholder (id));
    };

    EXPECT_FALSE (toolbar().getButton (undo)->isEnabled());
    EXPECT_FALSE (toolbar().getButton (redo)->isEnabled());
    EXPECT_TRUE (hidden (discardChanges) && hidden (saveChanges) && hidden (saveChainAsPreset));

    view->presetNameChanged ("Lead");
    settle();
    EXPECT_TRUE (toolbar().getButton (undo)->isEnabled());
    EXPECT_TRUE (shown (discardChanges) && shown (saveChanges) && shown (saveChainAsPreset));

    view->undo();
    settle();
    EXPECT_TRUE (toolbar().getButton (redo)->isEnabled());
    EXPECT_TRUE (hidden (discardChanges) && hidden (saveChanges) && hidden (saveChainAsPreset));

    // In the edit slot only discarding is offered.
    engine.load (makeRichPreset());
    settle();
    view->presetNameChanged ("Lead");
    settle();
    EXPECT_TRUE (shown (discardChanges) && hidden (saveChanges) && hidden (saveChainAsPreset));
}

TEST_F (EditorView, TheSaveQuestionFollowsWhereTheUserIsAndWhatTheyAnswer)
{
    struct Case
    {
        const char* what;
        bool autoSave, inEditSlot, quitting;
        int answer;
        bool asks, allows, saved, reverted;
    };

    // clang-format off
    const Case cases[] {
        // what                          auto   slot   quit   answer asks   allows saved  reverted
        { "save",                        false, false, false, 1,     true,  true,  true,  false },
        { "discard",                     false, false, false, 2,     true,  true,  false, true  },
        { "cancel",                      false, false, false, 3,     true,  false, false, false },
        { "auto-save",                   true,  false, false, 3,     false, true,  true,  false },
        { "auto-save in the edit slot",  true,  true,  false, 3,     true,  false, false, false },
        { "save in the edit slot",       false, true,  false, 1,     true,  false, false, false },
        { "no when quitting",            false, false, true,  2,     true,  true,  false, true  },
    };
    // clang-format on

    for (int which = 10; const auto& c : cases)
    {
        // Each in a cell of its own, whose baseline and file are the rich preset.
        SCOPED_TRACE (c.what);
        const auto caseCell = which++;
        engine.load (makeRichPreset(), caseCell);
        engine.getDevice().notifyPresetManagerAboutChanges (caseCell);

        if (c.inEditSlot)
            engine.load (makeRichPreset());

        settle();
        cmn::AppServices::peekInstance()->getSettings().setValue (VyrEditorManager::autoSaveKey, c.autoSave);
        questions.clear();
        answer = { c.answer, c.autoSave };

        view->presetNameChanged ("Changed");
        settle();
        ASSERT_TRUE (view->hasChanges());

        EXPECT_EQ (view->queryClose (c.quitting), c.allows);
        settle();
        ASSERT_EQ (questions.size(), c.asks ? 1u : 0u);

        if (c.asks)
        {
            EXPECT_EQ (questions[0].quitting, c.quitting);
            EXPECT_EQ (questions[0].inEditSlot, c.inEditSlot);
        }

        const auto fileName = readPatchFile (caseCell).value().name;
        EXPECT_EQ (fileName == "Changed", c.saved);
        // Quitting reverts the cell without reloading what plays.
        if (! c.quitting)
            EXPECT_EQ (device().getPresetName (device().getCurrentPresetIndex()) != "Changed", c.reverted);
        else
            EXPECT_EQ (fileName != "Changed", c.reverted);
        view->revertChanges (true);
        settle();
    }

    cmn::AppServices::peekInstance()->getSettings().setValue (VyrEditorManager::autoSaveKey, false);
}

TEST_F (EditorView, AnEditKeptFromTheLastRunIsUnsavedUntilItIsLetGoAtTheQuitOrSavedIntoACell)
{
    const auto kept = vyr::VyrDeviceManager::getKeptEditFile();

    enum class Ending
    {
        letGoAtTheQuit,
        savedIntoACell,
        discardedAfterAChange,
        leftForAnotherCell
    };

    for (const auto ending :
         { Ending::letGoAtTheQuit, Ending::savedIntoACell, Ending::discardedAfterAChange, Ending::leftForAnotherCell })
    {
        SCOPED_TRACE ((int) ending);
        closeView();
        engine->selectPreset (cell, nullptr);
        ASSERT_TRUE (engine->keepEditForNextStart (true).wasOk());
        engine.restart();
        openView();
        ASSERT_EQ (device().getCurrentPresetIndex(), vyr::VyrDevice::editSlot);
        ASSERT_FALSE (view->hasChanges()) << "no history";
        const auto keptName = device().getPresetName (vyr::VyrDevice::editSlot);

        questions.clear();
        answer = { 2, false };

        switch (ending)
        {
            case Ending::letGoAtTheQuit:
                EXPECT_TRUE (view->queryClose (true));
                ASSERT_EQ (questions.size(), 1u);
                EXPECT_TRUE (questions[0].inEditSlot);
                break;

            case Ending::savedIntoACell:
                view->saveEditPresetToCell (cell + 1, device().getEditPreset());
                settle();
                EXPECT_EQ (readPatchFile (cell + 1).value(), PresetModel::of (*makeRichPreset()));
                break;

            case Ending::discardedAfterAChange:
                view->presetNameChanged ("Changed");
                settle();
                ASSERT_TRUE (view->hasChanges());
                view->revertChanges (true);
                settle();
                EXPECT_EQ (device().getPresetName (vyr::VyrDevice::editSlot), keptName) << "back to the kept edit";
                EXPECT_TRUE (kept.existsAsFile()) << "still held";

                questions.clear();
                EXPECT_TRUE (view->queryClose (true));
                EXPECT_EQ (questions.size(), 1u) << "the quit asks about it";
                break;

            case Ending::leftForAnotherCell:
            {
                // No to the question that the step to the previous cell asks; the quit from there asks nothing.
                view->prevPreset();
                settle();
                ASSERT_EQ (questions.size(), 1u);
                EXPECT_TRUE (questions[0].inEditSlot);
                const auto other = device().getCurrentPresetIndex();
                ASSERT_NE (other, vyr::VyrDevice::editSlot);
                EXPECT_FALSE (kept.exists());

                closeView();
                engine.restart();
                openView();
                EXPECT_EQ (device().getCurrentPresetIndex(), other) << "the next start plays the cell";
                break;
            }
        }

        EXPECT_FALSE (kept.exists());
        questions.clear();
        EXPECT_TRUE (view->queryClose (true));
        EXPECT_TRUE (questions.empty()) << "asked once";
    }
}

TEST_F (EditorView, TheSaveWindowShowsTheAutoSaveTextOnceAndTheButtonsForWhereTheUserIs)
{
    struct Case
    {
        bool quitting, inEditSlot, toggle;
        juce::StringArray buttons;
    };

    const Case cases[] {
        { false, false, true, { "Save", "Discard changes", "Cancel" } },
        { false, true, false, { "Save", "No", "Cancel" } },
        { true, false, false, { "Yes", "No" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.quitting ? "quitting" : "not quitting") + (c.inEditSlot ? ", edit slot" : ""));
        juce::AlertWindow window (" ", "Do you want to save changes?", juce::MessageBoxIconType::QuestionIcon);
        juce::ToggleButton toggle;
        VyrEditorManager::fillSaveWindow (window, toggle,
                                          { "Do you want to save changes?", c.quitting, c.inEditSlot, true });

        ASSERT_EQ (window.getNumCustomComponents(), c.toggle ? 1 : 0);
        juce::StringArray buttons;

        for (auto* child : window.getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons.add (button->getButtonText());

        EXPECT_EQ (buttons, c.buttons);

        if (c.toggle)
        {
            EXPECT_EQ (toggle.getButtonText(), "Don't show this message again (Auto-save)");
            EXPECT_TRUE (toggle.getToggleState());
            // A named custom component would have its name drawn above it as well.
            EXPECT_TRUE (window.getCustomComponent (0)->getName().isEmpty());
            takeSnapshot (window, "editor-save-question");
        }
    }
}

TEST_F (EditorView, CancellingStillStoresTheAutoSaveTick)
{
    view->presetNameChanged ("Changed");
    settle();
    answer = { 3, true };
    EXPECT_FALSE (view->queryClose (false));
    EXPECT_TRUE (cmn::AppServices::peekInstance()->getSettings().getBoolValue (VyrEditorManager::autoSaveKey, false));
    cmn::AppServices::peekInstance()->getSettings().setValue (VyrEditorManager::autoSaveKey, false);
}

TEST_F (EditorView, BankNavigationNeverAsksAndLeavesTheEditsUnsaved)
{
    view->presetNameChanged ("Changed");
    settle();

    view->nextBank();
    settle();
    EXPECT_TRUE (questions.empty());
    EXPECT_EQ (device().getCurrentPresetIndex(), 8);
    EXPECT_FALSE (view->getUndoManager().canUndo()) << "a new cell clears the history";
    EXPECT_EQ (device().getPresetName (cell), "Changed") << "the edits stay in memory";
    EXPECT_NE (readPatchFile (cell).value().name, "Changed");

    view->prevPreset();
    settle();
    EXPECT_EQ (device().getCurrentPresetIndex(), 7) << "with nothing changed, no question";

    for (const auto& [start, command, expected] :
         { std::tuple (127, &VyrEditorManager::nextPreset, 127), std::tuple (125, &VyrEditorManager::nextBank, 125),
           std::tuple (2, &VyrEditorManager::prevBank, 2), std::tuple (128, &VyrEditorManager::prevBank, 124) })
    {
        device().selectPreset (start, nullptr);
        settle();
        (view.get()->*command)();
        settle();
        EXPECT_EQ (device().getCurrentPresetIndex(), expected) << "from " << start;
    }
}

TEST_F (EditorView, ADragOutlivingItsCellChangesNoOtherCell)
{
    constexpr int other = 9;
    selectEffect (amplifier);
    const Spot knob (findKnob().getControl());

    moveMouse (knob);
    pressMouse();
    moveMouse (knob.translated (0, -15));
    handleScreenEvents();

    // MIDI changes the cell while the button is down; the drag goes on over the new cell's editors.
    device().selectPreset (other, nullptr);
    const auto before = readCell();
    for (int i = 2; i <= 4; ++i)
        moveMouse (knob.translated (0, -15 * i));
    settle();
    releaseMouse();
    settle();

    EXPECT_EQ (device().getCurrentPresetIndex(), other);
    EXPECT_EQ (readCell(), before);
    EXPECT_FALSE (view->hasChanges());
}

TEST_F (EditorView, DiscardAfterASaveIntoAnotherCellPutsBackWhatWasSavedThere)
{
    constexpr int other = 9;
    view->presetNameChanged ("Saved elsewhere");
    settle();

    view->saveEditPresetToCell (other, device().getEditPreset());
    settle();
    ASSERT_EQ (device().getCurrentPresetIndex(), other);
    EXPECT_EQ (readPatchFile (other).value().name, "Saved elsewhere");
    EXPECT_EQ (device().getPresetName (cell), juce::String::fromUTF8 ("Gr\xc3\xbcn \xf0\x9f\x8e\xb8"))
        << "the first cell's edits were dropped";

    view->presetNameChanged ("Edited again");
    settle();
    view->revertChanges (true);
    settle();
    EXPECT_EQ (device().getPresetName (other), "Saved elsewhere");
    EXPECT_EQ (readPatchFile (other).value().name, "Saved elsewhere");
}

TEST_F (EditorView, ARunOfEditsSavesAndDiscardsLeavesScreenDeviceAndFileAsTheModelSays)
{
    /** The side editors' reports and the commands go through the view; the rest straight to its undo manager. */
    class ViewDriver final : public UndoOperationsDriver
    {
    public:
        explicit ViewDriver (EditorView& owner)
            : UndoOperationsDriver (owner.view->getUndoManager(), owner.device()),
              test (owner)
        {
        }

        bool rename (const juce::String& name) override
        {
            return recorded ([&] { view().presetNameChanged (name); });
        }
        bool describe (const juce::String& text) override
        {
            return recorded ([&] { view().presetDescriptionChanged (text); });
        }
        bool setTempo (vyr::TempoMode mode, int bpm) override
        {
            return recorded ([&] { view().bpmValuesChanged (mode, bpm); });
        }
        bool undo() override
        {
            return moved (manager().canUndo(), [this] { view().undo(); });
        }
        bool redo() override
        {
            return moved (manager().canRedo(), [this] { view().redo(); });
        }

        bool canSave() const override { return true; }
        void save() override { view().commitChanges(); }
        void discard() override { view().revertChanges (true); }
        std::optional<PresetModel> readPatchFile() override { return test.readPatchFile (cell()); }

        PresetModel readDevice() override
        {
            test.settle();
            auto onDevice = PresetModel::read (test.device(), cell());
            auto onScreen = PresetModel::of (*test.page().makePresetFromChain());

            // The screen shows the chain; its texts and tempo belong to the side editors.
            onScreen.name = onDevice.name;
            onScreen.description = onDevice.description;
            onScreen.tempo = onDevice.tempo;

            // The chain shows no selection outside it as such.
            if (onDevice.selection < 0)
                onScreen.selection = onDevice.selection;

            if (onScreen != onDevice)
                onDevice.name = "(the screen differs)";

            return onDevice;
        }

    private:
        /** Whether the edit added a step to the history. */
        bool recorded (const std::function<void()>& edit)
        {
            const auto before = manager().getUndoDescriptions().size();
            edit();
            test.settle();
            return manager().getUndoDescriptions().size() == before + 1;
        }

        bool moved (bool possible, const std::function<void()>& move)
        {
            move();
            test.settle();
            return possible;
        }

        VyrEditorManager& view() { return *test.view; }

        EditorView& test;
    };

    ViewDriver driver (*this);
    const auto fault = runRandomEdits (driver, 20261228, 150);
    EXPECT_FALSE (fault.has_value()) << fault.value_or ("");
}

} // namespace

namespace
{
TEST_F (EditorView, AShortPageDocksItsParametersUnderTheChainAndATallOneTakesThemBack)
{
    selectEffect (amplifier);
    auto& bar = *page().getBottomSideBar();
    auto& panel = page().getParamsPanel();
    const auto effectName = page().getSelectedEffect()->getName();
    ASSERT_FALSE (page().isParamsDocked());
    EXPECT_FALSE (bar.isVisible());
    EXPECT_EQ (page().getDockThickness(), 0);

    // Below the chain's share a short page has less than the open bar's height left for the parameters.
    const auto shortest = (int) std::ceil (vyr::VyrPresetEffectsEditor::getDockDefaultThickness() / 0.6);

    for (const auto& [height, docked] : { std::pair (shortest - 20, true), std::pair (shortest + 20, false) })
    {
        SCOPED_TRACE (height);
        view->setSize (view->getWidth(), view->getHeight() - page().getHeight() + height);
        EXPECT_NE (page().isParamsDocked(), docked) << "docking waits for the next turn of the message loop";
        settle();

        ASSERT_EQ (page().getHeight(), height);
        EXPECT_EQ (page().isParamsDocked(), docked);
        EXPECT_EQ (bar.isVisible(), docked);
        EXPECT_EQ (panel.getParentComponent() == &page(), ! docked);
        EXPECT_EQ (page().getDockThickness(), docked ? cmn::BaseDockingPanel::getCollapsedThickness() : 0);
        EXPECT_EQ (page().getContentArea().getHeight() + page().getParamsArea().getHeight() + page().getDockThickness(),
                   height);

        if (docked)
        {
            EXPECT_EQ (bar.getTabButton (0)->getButtonText(), effectName + " parameters");
            EXPECT_TRUE (bar.isCollapsed());
            EXPECT_EQ (bar.getBottom(), height);
            takeSnapshot (window, "editor-params-docked");

            // Opened, the bar lies over the chain with the whole panel in it; a click on the page closes it again.
            bar.setState (cmn::BaseDockingPanel::stateExpanded, false, true);
            settle();
            EXPECT_EQ (bar.getHeight(), vyr::VyrPresetEffectsEditor::getDockDefaultThickness());
            EXPECT_TRUE (panel.isShowing());
            EXPECT_GT (panel.getHeight(), 0);
            takeSnapshot (window, "editor-params-docked-open");
            click (Spot (page(), { 1, 1 }));
            settle();
            EXPECT_TRUE (bar.isCollapsed());

            // The tab names the shown effect, or says there is none.
            selectEffect (reverb);
            EXPECT_EQ (bar.getTabButton (0)->getButtonText(), page().getSelectedEffect()->getName() + " parameters");
        }
    }

    // Every edit that the device applied, a new selection too, marks the cell changed.
    view->setChanged (false);
    selectEffect (amplifier);
    EXPECT_TRUE (view->isChanged());
}

TEST_F (EditorView, LaysItselfOutAtTheSmallestTheDefaultAndALargeSize)
{
    selectEffect (amplifier);

    for (const auto& [name, size] :
         { std::pair ("editor-smallest", juce::Point (720, 520)), std::pair ("editor-default", juce::Point (1100, 720)),
           std::pair ("editor-large", juce::Point (1800, 1100)) })
    {
        window.setSize (size.x, size.y);
        view->setBounds (window.getLocalBounds());
        settle();

        const auto content = page().getContentArea();
        EXPECT_TRUE (page().getBounds().contains (page().getParamsArea().translated (page().getX(), page().getY())));
        EXPECT_GT (content.getHeight(), 0);

        for (const auto& editor : page().getEditors())
            EXPECT_TRUE (editor->getWidth() == 0
                         || page().getLocalBounds().contains (page().getLocalPoint (editor.get(), juce::Point<int>())))
                << name;

        takeSnapshot (window, name);
    }
}
} // namespace

namespace
{
TEST_F (EditorView, ThePresetCommandsReachTheirOperations)
{
    using namespace vyr::commands;
    const auto name = [this] { return device().getPresetName (device().getCurrentPresetIndex()); };
    const auto original = name();

    view->presetNameChanged ("Renamed");
    settle();
    view->performPresetCommand (undo);
    settle();
    EXPECT_EQ (name(), original);
    view->performPresetCommand (redo);
    settle();
    EXPECT_EQ (name(), "Renamed");

    view->performPresetCommand (cutPreset);
    settle();
    EXPECT_TRUE (view->canPaste());
    EXPECT_EQ (name(), "Empty Preset");
    view->performPresetCommand (pastePreset);
    settle();
    EXPECT_EQ (name(), "Renamed");

    view->performPresetCommand (saveChanges);
    settle();
    EXPECT_EQ (readPatchFile (cell).value().name, "Renamed");
    EXPECT_FALSE (view->hasChanges());

    view->performPresetCommand (bankPresetA + 2);
    settle();
    EXPECT_EQ (device().getCurrentPresetIndex(), 6);
    view->performPresetCommand (prevBank);
    settle();
    EXPECT_EQ (device().getCurrentPresetIndex(), 0);
    view->performPresetCommand (nextPreset);
    settle();
    EXPECT_EQ (device().getCurrentPresetIndex(), 1);
    EXPECT_TRUE (questions.empty());

    const auto rank = [this]
    { return engine.getDevice().getEffectFactory().getEffectInfo (vyr::EffectTypeId::ampComet)->getRank(); };
    const auto wasFavourite = rank() > 0;
    view->toggleFavouriteEffect (vyr::EffectTypeId::ampComet);
    EXPECT_NE (rank() > 0, wasFavourite);
    view->toggleFavouriteEffect (vyr::EffectTypeId::ampComet);
    EXPECT_EQ (rank() > 0, wasFavourite);
}
} // namespace

namespace
{
TEST_F (EditorView, ASaveThatFailsLeavesThePresetChangedWithItsHistory)
{
    using namespace vyr::commands;
    ASSERT_NE (engine.services, nullptr);
    view->presetNameChanged ("Renamed");
    settle();
    const auto history = view->getUndoManager().getUndoDescriptions();

    {
        const test::FullDisk disk (20);
        view->performPresetCommand (saveChanges);
        settle();
    }

    const auto texts = engine.services->takeMessageTexts();
    ASSERT_EQ (texts.size(), 1u);
    EXPECT_TRUE (texts[0].startsWith ("Write error!")) << texts[0];
    EXPECT_NE (readPatchFile (cell).value().name, "Renamed");
    EXPECT_TRUE (view->hasChanges());
    EXPECT_EQ (view->getUndoManager().getUndoDescriptions(), history);

    view->performPresetCommand (saveChanges);
    settle();
    EXPECT_EQ (readPatchFile (cell).value().name, "Renamed");
    EXPECT_FALSE (view->hasChanges());
}

TEST_F (EditorView, ASaveThatFailsWhileClosingOrSwitchingKeepsTheUserWithTheEdits)
{
    struct Case
    {
        const char* what;
        bool autoSave, quitting, switching;
    };

    const Case cases[] {
        { "quitting, answering yes", false, true, false },
        { "quitting with auto-save", true, true, false },
        { "switching with auto-save", true, false, true },
    };

    auto& settings = cmn::AppServices::peekInstance()->getSettings();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        settings.setValue (VyrEditorManager::autoSaveKey, c.autoSave);
        answer = { 1, c.autoSave };
        view->presetNameChanged ("Renamed");
        settle();

        {
            const test::FullDisk disk (20);

            if (c.switching)
                view->choosePresetCell (cell + 1);
            else
                EXPECT_FALSE (view->queryClose (c.quitting));

            settle();
        }

        const auto texts = engine.services->takeMessageTexts();
        ASSERT_EQ (texts.size(), 1u);
        EXPECT_TRUE (texts[0].startsWith ("Write error!")) << texts[0];
        EXPECT_EQ (device().getCurrentPresetIndex(), cell);
        EXPECT_TRUE (view->hasChanges());
        EXPECT_NE (readPatchFile (cell).value().name, "Renamed");

        // Once there is room the same close saves the edits.
        EXPECT_TRUE (view->queryClose (c.quitting));
        settle();
        EXPECT_EQ (readPatchFile (cell).value().name, "Renamed");
        view->presetNameChanged (c.what);
        view->commitChanges();
        settle();
    }

    settings.setValue (VyrEditorManager::autoSaveKey, false);
}

TEST_F (EditorView, BankPresetCommandsStayInTheCurrentBank)
{
    using vyr::commands::bankPresetA;
    constexpr auto editSlot = vyr::VyrDevice::editSlot;

    struct Case
    {
        int from, slot, expected;
    };

    for (const auto& [from, slot, expected] : { Case { 5, 0, 4 },
                                                { 5, 3, 7 },
                                                { 127, 1, 125 },
                                                { editSlot, 0, editSlot },
                                                { editSlot, 1, editSlot },
                                                { editSlot, 3, editSlot } })
    {
        engine->selectPreset (from, nullptr);
        settle();
        view->performPresetCommand (bankPresetA + slot);
        settle();
        EXPECT_EQ (device().getCurrentPresetIndex(), expected) << "slot " << slot << " from cell " << from;
    }
}

TEST_F (EditorView, OpensALanguageFileGivenToTheProgram)
{
    auto& localization = cmn::AppServices::peekInstance()->getLocalization();
    const auto file = test::getHome().getChildFile ("Deutsch.VRD_LANG");
    ASSERT_TRUE (file.replaceWithText ("language: Deutsch\n\"Yes\" = \"Ja\"\n"));
    const auto before = readCell();

    EXPECT_FALSE (view->openFiles (cmn::FileURL (file)));
    settle();

    EXPECT_EQ (juce::translate ("Yes"), "Ja");
    EXPECT_EQ (readCell(), before) << "a language file is no preset";
    localization.selectLanguageFile ({});
}
TEST_F (EditorView, AnAudioFileIsOneThatAFormatCanRead)
{
    const auto home = test::getHome();
    const auto fakeWave = home.getChildFile ("notes.wav");
    ASSERT_TRUE (fakeWave.replaceWithText ("not audio"));

    const auto wave = home.getChildFile ("take.wav");
    {
        juce::AudioBuffer<float> buffer (1, 100);
        buffer.clear();
        std::unique_ptr<juce::AudioFormatWriter> writer (
            juce::WavAudioFormat().createWriterFor (new juce::FileOutputStream (wave), 44100.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (buffer, 0, 100);
    }

    EXPECT_FALSE (VyrEditorManager::isAudioFile (""));
    EXPECT_FALSE (VyrEditorManager::isAudioFile (home.getFullPathName()));
    EXPECT_FALSE (VyrEditorManager::isAudioFile (home.getChildFile ("missing.wav").getFullPathName()));
    EXPECT_FALSE (VyrEditorManager::isAudioFile (fakeWave.getFullPathName()));
    EXPECT_TRUE (VyrEditorManager::isAudioFile (wave.getFullPathName()));
}
} // namespace
