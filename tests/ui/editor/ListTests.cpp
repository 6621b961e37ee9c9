#include "engine/ImpulseImporter.h"
#include "model/PresetFile.h"
#include "support/TemporaryHome.h"
#include "ui/editor/SideEditorScreen.h"
#include "ui/editor/VyrEffectsListEditor.h"
#include "ui/editor/VyrEffectsPalette.h"
#include "ui/editor/VyrImpulsesListEditor.h"
#include "ui/editor/VyrPresetListEditor.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using testing::ElementsAre;

int findOnset (const float* samples, int count, float threshold)
{
    const auto found =
        std::find_if (samples, samples + count, [threshold] (float x) { return std::abs (x) > threshold; });
    return static_cast<int> (found - samples);
}

/** A preset file of one preset, or one cut off after so many bytes. */
juce::File writePresetFileOf (const juce::String& name, const VyrPresetData& preset, int keepBytes = -1)
{
    const auto file = test::getHome().getChildFile (name);
    PresetFile content;
    content.entries.push_back (VyrPresetInfo::fillFromDevice (3, preset));
    EXPECT_TRUE (writePresetFile (file, content).wasOk());

    if (keepBytes >= 0)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        file.replaceWithData (bytes.getData(), (size_t) keepBytes);
    }

    return file;
}

std::shared_ptr<VyrPresetData> makeNamedPreset (const juce::String& name)
{
    auto preset = test::makePreset ({ test::makeEffect (EffectTypeId::gain, { 50 }) });
    preset->setName (name);
    return preset;
}

/** Exposes what JUCE asks when a drag leaves the program. */
struct PresetList final : VyrPresetListEditor
{
    using VyrPresetListEditor::VyrPresetListEditor;

    juce::StringArray getFilesForOutside()
    {
        juce::StringArray files;
        bool canMove = false;
        shouldDropFilesWhenDraggedExternally ({ {}, nullptr, {} }, files, canMove);
        return files;
    }
};

struct CellNotes : VyrPresetListEditor::Listener
{
    void presetCellSelected (int cell) override { cells.push_back (cell); }
    std::vector<int> cells;
};

class PresetListScreen : public testing::Test
{
protected:
    PresetListScreen()
    {
        list.buildControls();
        list.addListener (&notes);
        host.add (list, { 720, 0, 320, 600 });
        test::handleScreenEvents();
    }

    juce::Rectangle<int> rowBounds (int row) { return list.getListBox().getRowPosition (row, true); }
    test::Spot row (int index) { return { list.getListBox(), rowBounds (index).getCentre() }; }

    juce::Point<int> inList (int index)
    {
        return list.getLocalPoint (&list.getListBox(), rowBounds (index).getCentre());
    }

    test::ScopedLook look;
    test::HeadlessEngine engine;
    test::SideHost host { *engine.processor };
    PresetList list { host, *engine.processor };
    CellNotes notes;
};

TEST_F (PresetListScreen, ReportsTheRowWhereTheSelectionComesToRest)
{
    test::click (row (3));
    for (int i = 0; i < 4; ++i)
        test::pressKey ("Down");

    // A loaded machine may hold a key back for longer than the selection takes to settle, and so hear of a row on
    // the way; a list that told of every row it passes would tell of all five.
    ASSERT_TRUE (test::waitUntil ([&] { return ! notes.cells.empty() && notes.cells.back() == 7; }));
    test::letTimePass (300);
    EXPECT_EQ (notes.cells.back(), 7);
    EXPECT_LT (notes.cells.size(), 5u);
    EXPECT_EQ (list.getCurrentCell(), 7);
}

TEST_F (PresetListScreen, TheViewsChoiceTellsNobodyAndSetsTheButtons)
{
    const auto enabled = [&] (const char* tooltip) { return test::findButton (list, tooltip).isEnabled(); };

    list.setCurrentCell (VyrDevice::editSlot, false);
    EXPECT_EQ (list.getListBox().getSelectedRow(), -1);
    EXPECT_TRUE (enabled ("Import the preset data from a file") && enabled ("Export the preset data to a file"));
    EXPECT_FALSE (enabled ("Cut the preset data and put it on the Clipboard"));
    EXPECT_FALSE (enabled ("Copy the preset data and put it on the Clipboard"));
    EXPECT_FALSE (enabled ("Paste the contents of the Clipboard") || enabled ("Clear current preset"));

    host.pasteReady = true;
    list.setCurrentCell (60, false);
    EXPECT_TRUE (enabled ("Paste the contents of the Clipboard") && enabled ("Clear current preset"));
    EXPECT_TRUE (list.getListBox().isRowSelected (60));

    test::letTimePass (300);
    EXPECT_TRUE (notes.cells.empty());
}

TEST_F (PresetListScreen, RenamesInPlaceOnlyOnReturn)
{
    engine.load (makeNamedPreset ("Old"), 4);

    for (const auto* ending : { "Escape", "Return" })
    {
        test::doubleClick (row (4));
        auto& editor = test::waitForModal<juce::TextEditor>();
        EXPECT_EQ (editor.getText(), "Old");
        test::type ("New name");
        test::pressKey (ending);
        test::deliverPostedMessages();
    }

    test::doubleClick (row (4));
    test::waitForModal<juce::TextEditor>();
    test::type ("Clicked away");
    test::click (row (9));
    test::deliverPostedMessages();

    EXPECT_THAT (host.takeRequests(), ElementsAre ("rename 4 New name"));
}

TEST_F (PresetListScreen, TakesOnlyPresetFilesAndLetsTheFileManagerJudgeThem)
{
    const auto preset = makeNamedPreset ("Dropped");
    const auto good = writePresetFileOf ("good.kvvrd", *preset);
    const auto cutOff = writePresetFileOf ("cut.kvvrd", *preset, 40);
    const auto foreign = test::getHome().getChildFile ("foreign.kvvrd");
    foreign.replaceWithText ("RIFF and something else");

    EXPECT_FALSE (list.isInterestedInFileDrag ({ foreign.getFullPathName() }));
    EXPECT_FALSE (list.isInterestedInFileDrag ({}));
    EXPECT_TRUE (list.isInterestedInFileDrag ({ cutOff.getFullPathName() }));

    list.fileDragMove ({ good.getFullPathName() }, inList (9).x, inList (9).y);
    EXPECT_EQ (list.getDropRow(), 9);
    list.fileDragMove ({ foreign.getFullPathName() }, inList (9).x, inList (9).y);
    EXPECT_EQ (list.getDropRow(), -1);

    const auto before = engine->getPresetData (9);
    list.filesDropped ({ cutOff.getFullPathName() }, inList (9).x, inList (9).y);
    EXPECT_THAT (host.takeRequests(), ElementsAre ("import cut.kvvrd 9"));
    EXPECT_EQ (engine.services->takeMessageTexts().size(), 1u);
    EXPECT_EQ (engine->getPresetData (9), before);

    list.filesDropped ({ good.getFullPathName() }, inList (2).x, inList (2).y);
    EXPECT_THAT (host.takeRequests(), ElementsAre ("import good.kvvrd 2"));
    EXPECT_EQ (list.getDropRow(), -1);
}

TEST_F (PresetListScreen, ARowDraggedOntoAnotherMovesItsPreset)
{
    test::click (row (5));
    test::carry (row (5), [&] { return row (2); });
    EXPECT_EQ (list.getDropRow(), 2);
    test::drop (list);

    EXPECT_THAT (host.takeRequests(), ElementsAre ("move 5 2"));
    EXPECT_EQ (list.getDragSourceRow(), -1);
}

TEST_F (PresetListScreen, AFileDroppedAfterAnAbandonedRowDragIsImported)
{
    const auto file = writePresetFileOf ("after.kvvrd", *makeNamedPreset ("After"));

    test::click (row (5));
    test::carry (row (5), [&] { return test::Spot (host.chain); });
    test::drop (list);
    EXPECT_TRUE (host.takeRequests().empty());

    list.filesDropped ({ file.getFullPathName() }, inList (3).x, inList (3).y);
    EXPECT_THAT (host.takeRequests(), ElementsAre ("import after.kvvrd 3"));
}

TEST_F (PresetListScreen, ARowDraggedOutOfTheProgramCarriesThatRow)
{
    engine.load (makeNamedPreset ("Seventh"), 7);
    engine.load (makeNamedPreset ("Current"), 1);
    list.getListBox().repaint();

    test::click (row (7));
    test::carry (row (7), [&] { return test::Spot (host.chain); });
    const auto files = list.getFilesForOutside();
    test::drop (list);

    ASSERT_EQ (files.size(), 1);
    const juce::File file (files[0]);
    EXPECT_EQ (file.getFileName(), "Seventh.kvvrd");
    PresetFile content;
    ASSERT_TRUE (loadPresetFile (file, content, true).wasOk());
    ASSERT_EQ (content.entries.size(), 1u);
    EXPECT_EQ (content.entries[0].cellIndex, 7);
    EXPECT_EQ (engine.getDevice().createPresetData (content.entries[0].rawData.get())->getName(), "Seventh");
}

TEST_F (PresetListScreen, ShadesEveryOtherBankAndDimsEmptyCells)
{
    engine.load (makeNamedPreset ("Used"), 1);
    const auto picture = test::takeSnapshot (list.getListBox(), "preset-list");
    const auto height = VyrPresetListEditor::getRowHeight();
    const auto background = [&] (int rowIndex) { return picture.getPixelAt (3, rowIndex * height + height / 2 + 1); };

    EXPECT_EQ (background (0), background (3));
    EXPECT_EQ (background (4), background (7));
    EXPECT_EQ (background (8), background (0));
    EXPECT_NE (background (0), background (4));
    EXPECT_EQ (background (4), look->listBackgroundColour);
}

//==============================================================================
class EffectsList : public testing::Test
{
protected:
    void build()
    {
        list = std::make_unique<VyrEffectsListEditor> (host);
        list->buildControls();
        host.add (*list, { 720, 0, sideBarWidth(), 600 });
        test::deliverPostedMessages();
    }

    static int sideBarWidth() { return cmn::charWidthUnits (18.67f); }

    VyrEffectFactory& factory() { return *engine->getEffectFactory(); }

    void waitForCatalogue()
    {
        test::deliverPostedMessages();
        test::deliverPostedMessages();
    }

    bool shown (int category) { return list->isCategoryButtonShown (category); }

    test::ScopedLook look;
    test::HeadlessEngine engine;
    test::SideHost host { *engine.processor };
    std::unique_ptr<VyrEffectsListEditor> list;
    static constexpr int favourites = VyrEffectFactory::favouritesGroupId,
                         recent = VyrEffectFactory::recentlyUsedGroupId;
};

TEST_F (EffectsList, StartsWithTheStompsAndKeepsTheChoice)
{
    build();
    EXPECT_EQ (list->getShownCategory(), VyrEffectsListEditor::stompsCategory);
    EXPECT_TRUE (list->getCategoryButton (VyrEffectsListEditor::stompsCategory)->getToggleState());
    EXPECT_FALSE (shown (favourites) || shown (recent));
    ASSERT_NE (list->getPalette(), nullptr);
    EXPECT_EQ (list->getPalette()->getTiles().size(),
               factory().getGroupItems (VyrEffectsListEditor::stompsCategory).size());

    test::click (*list->getCategoryButton (VyrEffectsListEditor::ampsCategory));
    test::deliverPostedMessages();
    EXPECT_EQ (list->getShownCategory(), VyrEffectsListEditor::ampsCategory);
    EXPECT_FALSE (list->getCategoryButton (VyrEffectsListEditor::stompsCategory)->getToggleState());

    build();
    EXPECT_EQ (list->getShownCategory(), VyrEffectsListEditor::ampsCategory);
}

TEST_F (EffectsList, AStoredPersonalListThatIsEmptyGivesWayToTheFirstGroup)
{
    engine.services->getSettings().setValue (VyrEffectsListEditor::getCategoryKey(), favourites);
    build();
    EXPECT_EQ (list->getShownCategory(), factory().getGroupIds().front());

    factory().addToRecentlyUsed (EffectTypeId::gain);
    waitForCatalogue();
    engine.services->getSettings().setValue (VyrEffectsListEditor::getCategoryKey(), favourites);
    build();
    EXPECT_EQ (list->getShownCategory(), recent);
}

TEST_F (EffectsList, TheFavouritesButtonFollowsTheListAndAnEmptiedListFallsBack)
{
    build();
    factory().setFavourite (EffectTypeId::gain, 1);
    waitForCatalogue();
    EXPECT_TRUE (shown (favourites));
    EXPECT_EQ (list->getShownCategory(), VyrEffectsListEditor::stompsCategory);

    test::click (*list->getCategoryButton (favourites));
    test::deliverPostedMessages();
    ASSERT_EQ (list->getShownCategory(), favourites);
    EXPECT_EQ (list->getPalette()->getTiles().size(), 1u);

    factory().setFavourite (EffectTypeId::gain, 0);
    waitForCatalogue();
    EXPECT_FALSE (shown (favourites));
    EXPECT_EQ (list->getShownCategory(), VyrEffectsListEditor::stompsCategory);
    EXPECT_TRUE (list->getCategoryButton (VyrEffectsListEditor::stompsCategory)->getToggleState());
}

//==============================================================================
class Palette : public EffectsList
{
protected:
    VyrEffectsPalette& makePalette (int category, int width = 200)
    {
        palette = std::make_unique<VyrEffectsPalette> (host, engine->getEffectFactory(), category);
        host.add (*palette, { 720, 0, width, 600 });
        return *palette;
    }

    static int tileHeight (const VyrEffectsPalette& shown)
    {
        return (4 * (shown.getWidth() - 2 - juce::Viewport().getScrollBarThickness() - 8)) / 5;
    }

    std::unique_ptr<VyrEffectsPalette> palette;
};

TEST_F (Palette, ShowsTilesFourFifthsAsHighAsWideAndNoneForAnEmptyCategory)
{
    auto& empty = makePalette (999);
    EXPECT_TRUE (empty.getTiles().empty());
    EXPECT_EQ (empty.getContent().getHeight(), tileHeight (empty) + 16);

    for (const auto width : { 160, 260 })
    {
        auto& amps = makePalette (VyrEffectsListEditor::ampsCategory, width);
        ASSERT_GT (amps.getTiles().size(), 2u);
        const auto bounds = amps.getTiles()[2]->getBounds();
        EXPECT_EQ (bounds.getHeight(), tileHeight (amps)) << width;
        EXPECT_EQ (bounds.getY(), 8 + 2 * (tileHeight (amps) + 8)) << width;
    }
}

TEST_F (Palette, ATakenTileIsReplacedInItsPlace)
{
    auto& shown = makePalette (VyrEffectsListEditor::stompsCategory);
    const auto taken = shown.getTiles().at (2);
    const auto count = shown.getTiles().size();

    shown.replaceItem (taken);
    EXPECT_EQ (shown.getTiles().size(), count);
    EXPECT_NE (shown.getTiles()[2], taken);
    EXPECT_EQ (shown.getTiles()[2]->getTypeCode(), taken->getTypeCode());

    shown.replaceItem (host.createChainItemForEffect ((int) EffectTypeId::gain));
    EXPECT_EQ (shown.getTiles().size(), count);
}

TEST_F (Palette, ADriveAnAmplifierAndACabinetAreDraggedIntoTheChain)
{
    const auto endOfChain = [&]
    {
        // The branch may reach beyond the view, which scrolls along.
        const auto branch = host.chain.getRootBranch().getScreenBounds();
        const auto view = host.chain.getScreenBounds().reduced (40);
        return test::Spot (juce::Point (std::min (branch.getRight() - 10, view.getRight()), branch.getCentreY()));
    };
    const auto firstOf = [] (const VyrEffectsPalette& shown, std::optional<EffectTypeId> type)
    {
        for (const auto& tile : shown.getTiles())
            if (! type || (EffectTypeId) tile->getTypeCode() == *type)
                return tile;

        throw std::runtime_error ("No such tile");
    };

    std::vector<EffectTypeId> dragged;

    for (const auto& [category, type] :
         { std::pair { VyrEffectsListEditor::stompsCategory, std::optional (EffectTypeId::driveTubeOd) },
           std::pair { VyrEffectsListEditor::ampsCategory, std::optional<EffectTypeId>() },
           std::pair { VyrEffectsListEditor::cabinetsCategory, std::optional<EffectTypeId>() } })
    {
        auto& shown = makePalette (category);
        test::letChainSettle();
        const auto tile = firstOf (shown, type);
        tile->findParentComponentOfClass<juce::Viewport>()->setViewPosition (0, tile->getY() - 8);
        dragged.push_back ((EffectTypeId) tile->getTypeCode());

        test::carry (*tile, endOfChain);
        test::drop (shown);
        EXPECT_EQ (shown.getTiles().size(), engine->getEffectFactory()->getGroupItems (category).size());
    }

    test::deliverPostedMessages();
    EXPECT_EQ (test::getTypeIds (host.preset->getEffects().items), dragged);
    EXPECT_EQ (host.collapses, 3);
}

//==============================================================================
struct SoundFile
{
    double rate = 48000.0;
    int frames = 48000;
};

/** A decaying tone that starts 10 ms in, as a cabinet's attack might. */
juce::File writeImpulseFile (const juce::String& name, SoundFile sound = {})
{
    const auto file = test::getHome().getChildFile (name);
    juce::AudioBuffer<float> buffer (1, sound.frames);

    for (int frame = 0; frame < sound.frames; ++frame)
    {
        const auto since = frame / sound.rate - 0.01;
        buffer.setSample (0, frame,
                          since < 0.0 ? 0.0f
                                      : (float) (0.8 * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * since)
                                                 * std::exp (-since / 0.2)));
    }

    std::unique_ptr<juce::AudioFormatWriter> writer (
        juce::WavAudioFormat().createWriterFor (file.createOutputStream().release(), sound.rate, 1, 16, {}, 0));
    writer->writeFromAudioSampleBuffer (buffer, 0, sound.frames);
    return file;
}

class ImpulsesList : public testing::Test
{
protected:
    ImpulsesList()
    {
        list.buildControls();
        host.add (list, { 720, 0, cmn::charWidthUnits (18.67f), 600 });
        test::handleScreenEvents();
    }

    VyrImpulseManager& library() { return engine.getDevice().getImpulseManager(); }

    void import (int slot, const juce::String& name)
    {
        auto& importer = engine.getDevice().getImpulseImporter();
        ASSERT_TRUE (importer.importImpulseFile (slot, writeImpulseFile (name + ".wav")));
        ASSERT_TRUE (test::waitUntil ([&] { return ! importer.isConverting(); }));
        test::deliverPostedMessages();
    }

    juce::Rectangle<int> rowBounds (int row) { return list.getListBox().getRowPosition (row, true); }
    test::Spot row (int index) { return { list.getListBox(), rowBounds (index).getCentre() }; }

    juce::Point<int> inList (int index)
    {
        return list.getLocalPoint (&list.getListBox(), rowBounds (index).getCentre());
    }

    test::ScopedLook look;
    test::HeadlessEngine engine { 44100.0, 64 };
    test::SideHost host { *engine.processor };
    VyrImpulsesListEditor list { host };
};

TEST_F (ImpulsesList, StartsAtTheFirstSlotWithItsButtons)
{
    EXPECT_EQ (list.getCurrentRow(), 0);
    EXPECT_TRUE (list.getListBox().isRowSelected (0));
    EXPECT_TRUE (test::findButton (list, "Import an impulse from a file").isEnabled());
    EXPECT_EQ (test::findButton (list, "Rename the selected impulse").isEnabled(), ! library().isSlotEmpty (0));

    ASSERT_TRUE (library().isSlotEmpty (50));
    test::click (row (8));
    list.setCurrentRow (50, false);
    EXPECT_FALSE (test::findButton (list, "Delete the selected impulse").isEnabled());
    juce::SparseSet<int> emptySlot;
    emptySlot.addRange ({ 50, 51 });
    EXPECT_TRUE (list.getDragDescription (emptySlot).isVoid());
}

TEST_F (ImpulsesList, RefusesFilesThatAreNoImpulse)
{
    const auto text = test::getHome().getChildFile ("notes.txt");
    text.replaceWithText ("not a sound");

    EXPECT_FALSE (list.isInterestedInFileDrag ({ text.getFullPathName() }));
    EXPECT_FALSE (list.isInterestedInFileDrag ({ writeImpulseFile ("short.wav", { .frames = 9 }).getFullPathName() }));
    EXPECT_TRUE (list.isInterestedInFileDrag ({ writeImpulseFile ("long.wav", { .frames = 10 }).getFullPathName() }));
}

TEST_F (ImpulsesList, ARowDraggedOntoAnotherSwapsTheSlots)
{
    import (3, "Three");
    import (7, "Seven");

    test::click (row (3));
    test::carry (row (3), [&] { return row (7); });
    test::drop (list);

    EXPECT_EQ (library().getImpulseName (7), "Three");
    EXPECT_EQ (library().getImpulseName (3), "Seven");
    EXPECT_EQ (list.getCurrentRow(), 7);
    EXPECT_EQ (list.getDragTile(), nullptr);
    EXPECT_TRUE (host.preset->getEffects().items.empty());
}

TEST_F (ImpulsesList, RenamesAndDeletesAfterTheClickThatAskedForIt)
{
    import (14, "Fourteen");
    list.setCurrentRow (14, false);
    list.getListBox().scrollToEnsureRowIsOnscreen (14);
    const auto index = library().getIndexFile();
    index.deleteFile();

    test::doubleClick (row (14));
    auto& editor = test::waitForModal<juce::TextEditor>();
    EXPECT_EQ (editor.getText(), "Fourteen");
    test::pressKey ("Return");
    test::deliverPostedMessages();
    EXPECT_TRUE (index.existsAsFile()) << "the same name is written again";

    list.postAction (14, VyrImpulsesListEditor::renameAction);
    test::waitForModal<juce::TextEditor>();
    test::type ("Fourth");
    test::pressKey ("Return");
    test::deliverPostedMessages();
    EXPECT_EQ (library().getImpulseName (14), "Fourth");

    test::click (test::findButton (list, "Delete the selected impulse"));
    auto questions = engine.services->takeMessages();
    ASSERT_EQ (questions.size(), 1u);
    EXPECT_FALSE (library().isSlotEmpty (14));
    questions[0].callback (1);
    test::deliverPostedMessages();
    EXPECT_TRUE (library().isSlotEmpty (14));
    EXPECT_FALSE (test::findButton (list, "Rename the selected impulse").isEnabled());

    list.postAction (14, VyrImpulsesListEditor::renameAction);
    test::deliverPostedMessages();
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

TEST_F (ImpulsesList, ADroppedWaveBecomesAnImpulseThatTheChainPlaysWithItsAttack)
{
    const auto file = writeImpulseFile ("Dropped cab.wav");
    list.filesDropped ({ file.getFullPathName() }, inList (12).x, inList (12).y);
    EXPECT_EQ (list.getCurrentRow(), 12);
    ASSERT_TRUE (test::waitUntil ([&] { return ! engine.getDevice().getImpulseImporter().isConverting(); }));
    test::deliverPostedMessages();
    ASSERT_EQ (library().getImpulseName (12), "Dropped cab");

    test::carry (row (12), [&] { return test::Spot (host.chain.getRootBranch()); });
    test::drop (list);
    test::deliverPostedMessages();

    const auto& effects = host.preset->getEffects().items;
    ASSERT_EQ (effects.size(), 1u);
    EXPECT_EQ (effects[0]->getTypeId(), EffectTypeId::impulseResponse);
    EXPECT_EQ (effects[0]->getParam (0)->getData()->getData(), library().getImpulse (12)->getData());

    engine.load (host.preset);
    constexpr int lead = 1000, length = 8192;
    const auto output = engine.play (test::impulse (length, lead)).left;
    const auto onset = findOnset (output.data() + lead, length - lead, 0.001f);
    EXPECT_NEAR (onset, 441, 3);
    RecordProperty ("onsetFrames", onset);
}

} // namespace
