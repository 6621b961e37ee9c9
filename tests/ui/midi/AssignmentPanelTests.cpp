#include "ui/editor/VyrControlledLed.h"
#include "ui/midi/VyrPresetAutoComp.h"

#include "ui/editor/EditorScreen.h"

namespace
{

using vyr::AssignmentList;
using vyr::VyrEffectsTree;

// The rich preset, flattened: drive, outer splitter, amp, inner splitter, loader, booster, reverb, delay.
constexpr int booster = 5, delay = 7, numEffects = 8;

class AssignmentPanel : public test::EditorScreen
{
public:
    void open (int effect, int param, std::vector<AssignmentList> columns = { AssignmentList::controller })
    {
        panel = std::make_unique<vyr::VyrPresetAutoComp> (*view, page().makePresetFromChain(), effect, param,
                                                          std::move (columns));
        window.add (*panel, panel->getBounds().withPosition (200, 100));
        settle();
    }

    /** Closes the panel and gives its delayed step time to run. */
    void close()
    {
        panel.reset();
        auto waited = std::make_shared<bool> (false);
        juce::Timer::callAfterDelay (4 * vyr::VyrPresetAutoComp::applyDelay, [waited] { *waited = true; });
        ASSERT_TRUE (test::waitUntil ([&] { return *waited; }));
        settle();
    }

    VyrEffectsTree& tree() const { return panel->getTree(); }

    juce::TreeViewItem* findRow (int effect, int param) const
    {
        return vyr::findTreeItemByName (tree().getRootItem(), vyr::makeTreeItemName (effect, param));
    }

    std::shared_ptr<vyr::VyrEffectInfo> cellEffect (int index) const
    {
        return device().getPresetData (device().getCurrentPresetIndex())->getEffects().getItems (true).at (index);
    }

    size_t undoSteps() { return view->getUndoManager().getUndoDescriptions().size(); }

    std::unique_ptr<vyr::VyrPresetAutoComp> panel;
};

TEST_F (AssignmentPanel, ListsEveryEffectOfTheFlattenedChainAndSelectsTheRowItWasOpenedOn)
{
    open (booster, 0);
    EXPECT_EQ (tree().getRootItem()->getNumSubItems(), numEffects) << "splitters and their branches' effects";

    auto* row = findRow (booster, 0);
    ASSERT_NE (row, nullptr);
    EXPECT_TRUE (row->isSelected());

    open (delay, VyrEffectsTree::effectRow);
    EXPECT_TRUE (findRow (delay, VyrEffectsTree::effectRow)->isSelected());
    EXPECT_TRUE (findRow (delay, VyrEffectsTree::effectRow)->isOpen());

    open (0, VyrEffectsTree::onOffRow);
    EXPECT_TRUE (findRow (0, VyrEffectsTree::onOffRow)->isSelected());
}

TEST_F (AssignmentPanel, ALampOpensThePanelAtItsRowAndTheCommandAtTheEffect)
{
    view->onControllerAssignment = [this] (auto preset, int effect, int param)
    {
        panel = std::make_unique<vyr::VyrPresetAutoComp> (*view, std::move (preset), effect, param);
        window.add (*panel, panel->getBounds().withPosition (200, 100));
    };

    const auto clickLamp = [this] (bool onTheSwitch)
    {
        for (auto* lamp : test::findAll<vyr::VyrControlledLed> (page()))
            if ((lamp->findParentComponentOfClass<vyr::VyrEffectOnOffButton>() != nullptr) == onTheSwitch)
                return lamp->triggerClick();

        FAIL() << "no lamp " << (onTheSwitch ? "on the switch" : "on a parameter");
    };

    struct Case
    {
        int selected, row;
        std::function<void()> open;
    };

    const Case cases[] {
        { booster, 0, [&] { clickLamp (false); } },
        { 0, VyrEffectsTree::onOffRow, [&] { clickLamp (true); } },
        { delay, VyrEffectsTree::effectRow, [&] { view->showControllerAssignment(); } },
    };

    for (const auto& [selected, row, open] : cases)
    {
        panel.reset();
        selectEffect (selected);
        open();
        settle();
        ASSERT_NE (panel, nullptr) << "effect " << selected;
        auto* item = findRow (selected, row);
        ASSERT_NE (item, nullptr) << "effect " << selected << " row " << row;
        EXPECT_TRUE (item->isSelected()) << "effect " << selected << " row " << row;
    }
}

TEST_F (AssignmentPanel, AControlDrivesOneTargetOfThePreset)
{
    open (booster, 0);
    auto& copy = *tree().getPreset();
    const auto effects = copy.getEffects().getItems (true);

    // The booster holds Control 3; giving it to the delay's first parameter takes it from the booster.
    tree().assignControlToParameter (*effects[delay], 0, 2);
    EXPECT_FALSE (effects[booster]->isAssigned (AssignmentList::controller, 0));
    EXPECT_EQ (effects[delay]->getAssignment (AssignmentList::controller, 0).key, 2);
    EXPECT_TRUE (tree()
                     .getTargetText (AssignmentList::controller, 2)
                     .endsWith (" / " + effects[delay]->getParam (0)->getName()));

    tree().assignControlToParameter (*effects[delay], 0, -1);
    EXPECT_FALSE (effects[delay]->isAssigned (AssignmentList::controller, 0));
    EXPECT_EQ (tree().getTargetText (AssignmentList::controller, 2), "");
}

TEST_F (AssignmentPanel, OpeningAndClosingWithoutAChangeRecordsNothing)
{
    const auto steps = undoSteps();
    open (booster, 0);
    const auto effects = tree().getPreset()->getEffects().getItems (true);
    tree().assignControlToParameter (*effects[booster], 0, 0);
    tree().assignControlToParameter (*effects[booster], 0, 2, AssignmentList::controller, 1.0, 0.1);
    close();
    EXPECT_EQ (undoSteps(), steps) << "changed and changed back";
}

TEST_F (AssignmentPanel, ControlOneInsideASplitterShowsItsLampMovesTheParameterAndIsUndoneInOneStep)
{
    open (booster, 0);
    auto* row = dynamic_cast<VyrEffectsTree::ParamTreeItem*> (findRow (booster, 0));
    ASSERT_NE (row, nullptr);
    ASSERT_NE (row->getAssignComponent(), nullptr) << "the selected row is in view";
    row->getAssignComponent()->getSelector (0).setSelectedId (1, juce::sendNotificationSync);
    test::takeSnapshot (*panel, "assignment-panel");

    const auto steps = undoSteps();
    close();
    EXPECT_EQ (undoSteps(), steps + 1);
    EXPECT_EQ (cellEffect (booster)->getAssignment (AssignmentList::controller, 0).key, 0);

    view->undo();
    settle();
    EXPECT_EQ (cellEffect (booster)->getAssignment (AssignmentList::controller, 0).key, 2);
    view->redo();
    settle();

    selectEffect (booster);
    const auto lamps = test::findAll<vyr::VyrControlledLed> (page());
    ASSERT_EQ (lamps.size(), 1u);
    EXPECT_EQ (lamps.front()->getLabel(), "C1");

    engine.getDevice().setControlValue (0, 0);
    settle();
    const auto low = cellEffect (booster)->getParamValue (0);
    engine.getDevice().setControlValue (0, 127);
    settle();
    EXPECT_GT (cellEffect (booster)->getParamValue (0), low) << "the Control sweeps the booster";
}

TEST_F (AssignmentPanel, MovingAControlToTheSameSlotOfAnotherEffectIsKept)
{
    open (booster, 0);
    const auto effects = tree().getPreset()->getEffects().getItems (true);
    tree().assignControlToParameter (*effects[booster], 0, -1);
    tree().assignControlToParameter (*effects[delay], 0, 2, AssignmentList::controller, 1.0, 0.1);
    close();

    EXPECT_FALSE (cellEffect (booster)->isAssigned (AssignmentList::controller, 0));
    EXPECT_EQ (cellEffect (delay)->getAssignment (AssignmentList::controller, 0).key, 2);
}

TEST_F (AssignmentPanel, AChangeIsDroppedWhenTheCellHasChangedMeanwhile)
{
    open (booster, 0);
    tree().assignControlToParameter (*tree().getPreset()->getEffects().getItems (true)[booster], 0, 0);
    engine.getDevice().changePreset (cell + 1);
    settle();
    const auto steps = undoSteps();
    close();

    EXPECT_EQ (undoSteps(), steps);
    EXPECT_EQ (device()
                   .getPresetData (cell)
                   ->getEffects()
                   .getItems (true)[booster]
                   ->getAssignment (AssignmentList::controller, 0)
                   .key,
               2);
}

TEST_F (AssignmentPanel, AChangeIsDroppedWhileTheOnlineBrowserIsShown)
{
    view->makeOnlineBrowser = [] (vyr::VyrEditorManager&, int) { return std::make_unique<juce::Component>(); };
    open (booster, 0);
    tree().assignControlToParameter (*tree().getPreset()->getEffects().getItems (true)[booster], 0, 0);
    view->setEditorMode (1, false);
    settle();
    ASSERT_EQ (view->getEditorMode(), 1);
    const auto steps = undoSteps();
    close();

    EXPECT_EQ (undoSteps(), steps);
    EXPECT_EQ (cellEffect (booster)->getAssignment (AssignmentList::controller, 0).key, 2);
    view->setEditorMode (0, false);
    settle();
}

TEST_F (AssignmentPanel, ClearingAsksFirstAndEmptiesOnlyTheControls)
{
    open (booster, 0);
    panel->askToClearAssignments (true);
    settle();
    auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (box, nullptr);
    box->exitModalState (0);
    settle();
    const auto effects = tree().getPreset()->getEffects().getItems (true);
    EXPECT_TRUE (effects[booster]->isAssigned (AssignmentList::controller, 0)) << "cancelled";

    panel->askToClearAssignments (true);
    settle();
    juce::Component::getCurrentlyModalComponent()->exitModalState (1);
    settle();
    EXPECT_FALSE (effects[booster]->isAssigned (AssignmentList::controller, 0));
    EXPECT_FALSE (effects[0]->isAssigned (AssignmentList::controller, vyr::VyrEffectInfo::onOffPosition));
    EXPECT_TRUE (effects[booster]->isAssigned (AssignmentList::automation, 0));
}

TEST_F (AssignmentPanel, AKnobMovesFromTheTargetThatHeldItAndNoneOrClearingUnbindsOnlyKnobs)
{
    open (delay, 0, { AssignmentList::controller, AssignmentList::automation });
    const auto effects = tree().getPreset()->getEffects().getItems (true);
    const auto knobSelector = [this] (int effect) -> VyrEffectsTree::ControllerSelector&
    {
        auto* item = findRow (effect, 0);
        tree().scrollToKeepItemVisible (item);
        test::handleScreenEvents();
        return dynamic_cast<VyrEffectsTree::ParamTreeItem&> (*item).getAssignComponent()->getSelector (1);
    };

    // The booster holds the sixteenth knob.
    knobSelector (delay).setSelectedId (16, juce::sendNotificationSync);
    EXPECT_FALSE (effects[booster]->isAssigned (AssignmentList::automation, 0));
    EXPECT_EQ (effects[delay]->getAssignment (AssignmentList::automation, 0).key, 15);
    EXPECT_EQ (knobSelector (delay).getMainText(), "Param 16");
    EXPECT_EQ (knobSelector (delay).getItemText (16),
               "Param 16 - " + tree().getTargetText (AssignmentList::automation, 15));
    EXPECT_TRUE (tree()
                     .getTargetText (AssignmentList::automation, 15)
                     .endsWith (" / " + effects[delay]->getParam (0)->getName()));
    EXPECT_EQ (knobSelector (booster).getSelectedId(), 0);
    EXPECT_EQ (knobSelector (booster).getMainText(), "");
    EXPECT_EQ (knobSelector (booster).getItemText (0), "(none)");

    knobSelector (delay).setSelectedId (VyrEffectsTree::noneItemId, juce::sendNotificationSync);
    EXPECT_FALSE (effects[delay]->isAssigned (AssignmentList::automation, 0));
    EXPECT_EQ (knobSelector (delay).getSelectedId(), 0);
    EXPECT_EQ (knobSelector (delay).getMainText(), "");
    EXPECT_EQ (tree().getTargetText (AssignmentList::automation, 15), "");

    knobSelector (delay).setSelectedId (3, juce::sendNotificationSync);
    panel->askToClearAssignments (false);
    settle();
    juce::Component::getCurrentlyModalComponent()->exitModalState (1);
    settle();

    for (size_t effect = 0; effect < effects.size(); ++effect)
        for (const auto position : { vyr::VyrEffectInfo::onOffPosition, 0 })
            EXPECT_FALSE (effects[effect]->isAssigned (AssignmentList::automation, position)) << "effect " << effect;

    EXPECT_TRUE (effects[booster]->isAssigned (AssignmentList::controller, 0)) << "the Controls stay";
    EXPECT_EQ (knobSelector (delay).getMainText(), "");
}

} // namespace
