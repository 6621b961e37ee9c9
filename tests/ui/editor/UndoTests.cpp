#include "ui/editor/TestUndoHost.h"

#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using testing::ElementsAre;

constexpr int richCell = 5;

class Undo : public testing::Test
{
protected:
    Undo() { engine.load (test::makeRichPreset(), richCell); }

    VyrUndoManager& undo() { return host.undoManager; }
    std::shared_ptr<VyrPresetData> cellPreset (int cell) const { return engine->getPresetData (cell); }

    test::HeadlessEngine engine;
    test::TestUndoHost host { *engine.processor };
};

TEST_F (Undo, ARandomRunLeavesTheDeviceAsTheModelPredicts)
{
    test::UndoManagerDriver driver (host);

    for (unsigned seed = 1; seed <= 12; ++seed)
    {
        engine.load (test::makeRichPreset(), richCell);
        undo().clearUndoHistory();
        host.pasteBuffer.reset();

        const auto fault = test::runRandomEdits (driver, seed, 120);
        EXPECT_FALSE (fault.has_value()) << "seed " << seed << ": " << fault.value_or ("");
    }
}

TEST_F (Undo, ChecksTheCellAndRecordsOnlyRealChanges)
{
    EXPECT_TRUE (undo().isEditableCell (VyrDevice::editSlot));
    EXPECT_FALSE (undo().isEditableCell (129));
    EXPECT_FALSE (undo().isEditableCell (-1));

    const auto name = engine->getPresetName (richCell);
    const auto selection = engine->getChainSelection (richCell);
    const auto step = engine->getEffectParam (richCell, 0, 0)->getStep();

    EXPECT_FALSE (undo().setPresetName (richCell, name));
    EXPECT_FALSE (undo().changeChainSelection (richCell, selection));
    EXPECT_FALSE (undo().changeEffectParam (richCell, 0, 0, step));
    EXPECT_FALSE (undo().changeEffectParam (richCell, 0, 99, 1));
    EXPECT_FALSE (undo().changeEffectState (richCell, 0, false));
    EXPECT_FALSE (undo().changeEffectState (richCell, 42, true));
    EXPECT_FALSE (undo().changeCellData (richCell, cellPreset (richCell)->clone()));
    EXPECT_FALSE (undo().paste (richCell));
    EXPECT_FALSE (undo().removeEffect (richCell, 8));
    EXPECT_FALSE (undo().canUndo());

    engine->closeDevice();
    EXPECT_FALSE (undo().setPresetName (richCell, "Other"));
    EXPECT_FALSE (undo().changeBpmValues (TempoMode::own, 90));
}

TEST_F (Undo, TellsTheEditorWhatChangedOnALaterTurn)
{
    undo().setPresetName (richCell, "New");
    undo().changeEffectParam (richCell, 1, 0, 1); // a splitter's first bypass
    undo().changeEffectParam (richCell, 1, 1, 3); // its pan
    undo().changeEffectParam (richCell, 3, 3, 1); // the inner splitter's second bypass
    undo().changeEffectState (richCell, 0, true);
    undo().changeBpmValues (TempoMode::own, 150);
    EXPECT_TRUE (host.edits.empty());

    EXPECT_THAT (host.takeEdits(), ElementsAre (0x040, 0x810, 0x010, 0x810, 0x004, 0x100));
    undo().undo();
    EXPECT_THAT (host.takeEdits(), ElementsAre (0x100));
}

TEST_F (Undo, ADragEndsAsOneActionFromItsFirstStep)
{
    const auto start = engine->getEffectParam (richCell, 2, 0)->getStep();
    engine->setEffectParamStep (richCell, 2, 0, 10, &host);
    engine->setEffectParamStep (richCell, 2, 0, 20, &host);

    EXPECT_TRUE (undo().changeEffectParam (richCell, 2, 0, 20, start, {}));
    EXPECT_FALSE (undo().changeEffectParam (richCell, 2, 0, 20, 20, {}));
    EXPECT_TRUE (undo().undo());
    EXPECT_EQ (engine->getEffectParam (richCell, 2, 0)->getStep(), start);
    EXPECT_TRUE (undo().redo());
    EXPECT_EQ (engine->getEffectParam (richCell, 2, 0)->getStep(), 20);
}

TEST_F (Undo, ADataBlockChangesOnlyForAnotherImpulse)
{
    constexpr int loader = 4;
    const auto original = engine->getEffectParam (richCell, loader, 0)->getData();
    const auto other = test::makeBlock ("Open back 2x12", "other bytes");

    EXPECT_FALSE (
        undo().changeEffectParamData (richCell, loader, 0, test::makeBlock (original->getName(), "same size!")));
    ASSERT_TRUE (undo().changeEffectParamData (richCell, loader, 0, other));
    EXPECT_EQ (engine->getEffectParam (richCell, loader, 0)->getData()->getHash(), other->getHash());
    EXPECT_THAT (host.takeEdits(), ElementsAre (0x010));

    ASSERT_TRUE (undo().undo());
    EXPECT_EQ (engine->getEffectParam (richCell, loader, 0)->getData()->getHash(), original->getHash());
}

TEST_F (Undo, SelectionsAloneAreNoChanges)
{
    undo().changeChainSelection (richCell, 1);
    undo().changeChainSelection (richCell, 2);
    EXPECT_TRUE (undo().canUndo());
    EXPECT_FALSE (undo().hasChanges());

    undo().setPresetDescription (richCell, "Changed");
    EXPECT_TRUE (undo().hasChanges());

    undo().undo();
    EXPECT_FALSE (undo().hasChanges());
}

TEST_F (Undo, RemovingAnEffectKeepsTheRestOfTheTree)
{
    // Flattened: drive, splitter, amplifier, splitter, impulse loader, booster, reverb, delay.
    const auto typesAfter = [this]
    {
        std::vector<EffectTypeId> types;

        for (const auto& effect : cellPreset (richCell)->getEffects().getItems (true))
            types.push_back (effect->getTypeId());

        return types;
    };

    using enum EffectTypeId;
    ASSERT_TRUE (undo().removeEffect (richCell, 5));
    EXPECT_THAT (typesAfter(),
                 ElementsAre (driveTubeOd, splitter2, ampComet, splitter2, impulseResponse, reverbHall, modDelay));

    ASSERT_TRUE (undo().removeEffect (richCell, 3));
    EXPECT_THAT (typesAfter(), ElementsAre (driveTubeOd, splitter2, ampComet, reverbHall, modDelay));
    EXPECT_EQ (cellPreset (richCell)->getSelection(), 4);

    undo().undo();
    undo().undo();
    EXPECT_TRUE (cellPreset (richCell)->isEqual (*test::makeRichPreset()));
}

TEST_F (Undo, RemovingTheLastEffectLeavesNoSelection)
{
    engine.load (test::makePreset ({ test::makeEffect (EffectTypeId::gain) }), richCell);
    undo().changeChainSelection (richCell, 0);

    ASSERT_TRUE (undo().removeEffect (richCell, 0));
    EXPECT_EQ (engine->getChainSelection (richCell), -1);
}

TEST_F (Undo, ResettingAnEffectBringsItsDefaultsBack)
{
    const auto defaults = test::makeEffect (EffectTypeId::driveTubeOd);

    ASSERT_TRUE (undo().resetEffectParams (richCell, 0));
    const auto drive = cellPreset (richCell)->getEffects().items[0];
    EXPECT_TRUE (drive->isOn());

    for (int param = 0; param < drive->getNumParams(); ++param)
        EXPECT_EQ (drive->getParamValue (param), defaults->getParamValue (param)) << param;
}

TEST_F (Undo, CutCopiesAndPasteInsertsFreshCopies)
{
    ASSERT_TRUE (undo().cut (richCell));
    EXPECT_TRUE (cellPreset (richCell)->getEffects().items.empty());
    EXPECT_TRUE (host.clipboard.contains ("Effects chain:"));
    ASSERT_NE (host.pasteBuffer, nullptr);

    ASSERT_TRUE (undo().undo());
    EXPECT_TRUE (cellPreset (richCell)->isEqual (*test::makeRichPreset()));
    EXPECT_TRUE (undo().paste (3));
    EXPECT_TRUE (undo().paste (4));
    EXPECT_NE (engine->getPresetData (3)->getEffects().items[0], engine->getPresetData (4)->getEffects().items[0]);
    EXPECT_NE (engine->getPresetData (3)->getEffects().items[0], host.pasteBuffer->getEffects().items[0]);

    EXPECT_TRUE (undo().clear (4));
    EXPECT_EQ (engine->getPresetName (4), "Empty Preset");
}

TEST_F (Undo, PuttingAPresetIntoAnotherCellSwitchesThereAndBack)
{
    const auto before = cellPreset (7)->clone();
    const auto imported = test::makePreset ({ test::makeEffect (EffectTypeId::gain, { 33 }) });
    imported->setName ("Imported");
    undo().setPresetName (richCell, "Unsaved");

    ASSERT_TRUE (undo().setPresetDataToCellForEditing (7, imported));
    EXPECT_EQ (engine->getCurrentPresetIndex(), 7);
    EXPECT_EQ (engine->getPresetName (7), "Imported");
    EXPECT_EQ (engine->getPresetName (richCell), "Unsaved");
    ASSERT_NE (host.baseline, nullptr);
    EXPECT_TRUE (host.baseline->isEqual (*before));
    EXPECT_EQ (host.baseline->getCellIndex(), 7);

    ASSERT_TRUE (undo().undo());
    EXPECT_EQ (engine->getCurrentPresetIndex(), richCell);
    EXPECT_TRUE (cellPreset (7)->isEqual (*before));
    EXPECT_EQ (host.baseline->getCellIndex(), richCell);
}

TEST_F (Undo, ImportingIntoTheCurrentCellKeepsTheBaseline)
{
    const auto loaded = cellPreset (richCell)->clone();
    host.baseline = loaded;

    ASSERT_TRUE (undo().setPresetDataToCellForEditing (richCell, test::makePreset ({})));
    ASSERT_TRUE (undo().undo());
    EXPECT_EQ (host.baseline, loaded);
    EXPECT_TRUE (cellPreset (richCell)->isEqual (*loaded));
}

TEST_F (Undo, AnImportedFileBecomesOneUndoableAction)
{
    struct Forwarder : VyrFileManager::Listener
    {
        explicit Forwarder (VyrUndoManager& manager) : undo (manager) {}

        bool presetImported (std::shared_ptr<VyrPresetData> preset, int cell) override
        {
            return undo.setPresetDataToCellForEditing (cell, preset);
        }

        VyrUndoManager& undo;
    } forwarder (undo());

    auto imported = test::makePreset ({ test::makeEffect (EffectTypeId::gain, { 12 }) });
    imported->setName ("From a file");
    PresetFile content;
    content.entries.push_back (VyrPresetInfo::fillFromDevice (0, *imported));
    const auto file = test::getHome().getChildFile ("Imported.kvvrd");
    ASSERT_TRUE (writePresetFile (file, content).wasOk());

    auto& files = engine.getDevice().getFileManager();
    files.addListener (&forwarder);
    const auto loaded = cellPreset (richCell)->clone();
    host.baseline = loaded;

    ASSERT_TRUE (files.importPresetFile (file, richCell));
    test::deliverPostedMessages();
    files.removeListener (&forwarder);

    EXPECT_EQ (engine->getPresetName (richCell), "From a file");
    EXPECT_TRUE (undo().hasChanges());
    ASSERT_TRUE (undo().undo());
    EXPECT_TRUE (cellPreset (richCell)->isEqual (*loaded));
    EXPECT_EQ (host.baseline, loaded);
}

TEST_F (Undo, ActionsOfAGoneEditorDoNothing)
{
    auto other = std::make_unique<test::TestUndoHost> (*engine.processor);
    ASSERT_TRUE (other->undoManager.setPresetName (richCell, "By the other"));
    auto action = std::make_unique<ChangePresetNameAction> (*other, richCell, "Late");
    other.reset();

    EXPECT_FALSE (action->perform());
    EXPECT_FALSE (action->undo());
    EXPECT_EQ (engine->getPresetName (richCell), "By the other");
}

} // namespace
