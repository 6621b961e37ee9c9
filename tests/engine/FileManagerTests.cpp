#include "base/VyrCommands.h"
#include "engine/ChangeLog.h"
#include "support/Presets.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

#include <deque>

namespace
{

using namespace vyr;
using testing::ElementsAre;

/** Answers the file manager's dialogs from a script, on a later turn of the message loop. */
class ScriptedDialogs : public PresetFileDialogs
{
public:
    void chooseFile (const Choice& choice, ChoiceCallback callback) override
    {
        choices.push_back (choice);
        const auto answer = takesTheProposal ? cmn::FileURL (choice.start)
                            : files.empty()  ? cmn::FileURL()
                                             : files.front();

        if (! files.empty())
            files.pop_front();

        juce::MessageManager::callAsync ([callback, answer] { callback (answer); });
    }

    void askQuestion (const juce::String&, const juce::String& text, const juce::StringArray& buttons,
                      QuestionCallback callback) override
    {
        questions.push_back (text + " [" + buttons.joinIntoString ("/") + "]");
        juce::MessageManager::callAsync ([callback, answer = answer] { callback (answer); });
    }

    std::deque<cmn::FileURL> files;
    bool takesTheProposal = false;
    std::vector<Choice> choices;
    std::vector<juce::String> questions;
    int answer = 0;
};

class Importer : public VyrFileManager::Listener
{
public:
    bool presetImported (std::shared_ptr<VyrPresetData> preset, int cell) override
    {
        imported.emplace_back (std::move (preset), cell);
        return true;
    }

    std::vector<std::pair<std::shared_ptr<VyrPresetData>, int>> imported;
};

class FileManager : public testing::Test
{
protected:
    FileManager()
    {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        files().setDialogs (std::move (scripted));
        files().addListener (&importer);
        engine.services->registerRecentKind (VyrFileManager::presetKind);
        engine.services->registerRecentKind (VyrFileManager::backupKind);
    }

    ~FileManager() override { files().removeListener (&importer); }

    VyrFileManager& files() { return engine.getDevice().getFileManager(); }

    static juce::File inHome (const juce::String& name) { return test::getHome().getChildFile (name); }

    std::vector<juce::String> messages() { return engine.services->takeMessageTexts(); }

    /** Waits for the restore and gives its messages. */
    std::vector<juce::String> finishRestore()
    {
        EXPECT_TRUE (test::waitUntil ([this] { return ! files().isRestoring(); }));
        return messages();
    }

    /** A backup of the cells and impulses as they are now, through the save dialog. */
    juce::File makeBackup (const juce::String& name)
    {
        dialogs->files.push_back (inHome (name + ".kvvrd_Backup"));
        files().createBackupAskUser();
        EXPECT_THAT (messages(), ElementsAre ("The backup \"" + name + "\" is complete."));

        const auto proposed = dialogs->choices.back().start.getFileName();
        EXPECT_TRUE (proposed.startsWith ("Presets ") && proposed.endsWith ("M.kvvrd_Backup")) << proposed;
        EXPECT_TRUE (engine.services->getSettings().getBoolValue (VyrFileManager::haveAnyBackupKey));
        return inHome (name + ".kvvrd_Backup");
    }

    /** Every cell's preset and every impulse, to compare. */
    std::pair<std::vector<std::shared_ptr<VyrPresetData>>, std::vector<SharedMemBlock>> takeSnapshot()
    {
        std::vector<std::shared_ptr<VyrPresetData>> cells;

        for (int cell = 0; cell < PresetCells::numCells; ++cell)
            cells.push_back (engine.getDevice().getPresetCell (cell)->clone());

        return { cells, engine.getDevice().getImpulseManager().getAllImpulses() };
    }

    void
    expectSnapshot (const std::pair<std::vector<std::shared_ptr<VyrPresetData>>, std::vector<SharedMemBlock>>& expected)
    {
        const auto [cells, impulses] = takeSnapshot();

        for (int cell = 0; cell < PresetCells::numCells; ++cell)
            EXPECT_TRUE (cells[static_cast<size_t> (cell)]->isEqual (*expected.first[static_cast<size_t> (cell)]))
                << "cell " << cell;

        for (size_t slot = 0; slot < impulses.size(); ++slot)
            EXPECT_EQ (impulses[slot]->getData().toBase64Encoding(),
                       expected.second[slot]->getData().toBase64Encoding())
                << "slot " << slot;
    }

    test::HeadlessEngine engine;
    ScriptedDialogs* dialogs = nullptr;
    Importer importer;
};

/** The restore runs on a thread of its own while the message thread goes on. */
using BackupRestoreThreads = FileManager;

TEST_F (BackupRestoreThreads, BackupFactoryResetAndRestoreBringBackEveryCellAndImpulse)
{
    auto rich = test::makeRichPreset();
    engine.load (rich, 3);
    engine->setPresetName (100, "Renamed");
    engine.getDevice().getImpulseManager().setImpulse (20, *test::makeBlock ("Twenty", "twenty"));
    engine.getDevice().getImpulseManager().setImpulse (2, *test::makeBlock ("Over a factory one", "two"));
    const auto before = takeSnapshot();
    const auto backup = makeBackup ("All");

    engine->resetToFactoryDefaults (false);
    ASSERT_TRUE (test::waitUntil ([this] { return ! messages().empty(); }));
    EXPECT_EQ (engine->getPresetName (100), engine.getDevice().getPresetManager().getFactoryPreset (100)->getName());
    EXPECT_TRUE (engine.getDevice().getImpulseManager().isSlotEmpty (20));

    ASSERT_TRUE (files().restoreBackupFromFile (backup));
    EXPECT_FALSE (engine->isProcessingActive());
    EXPECT_THAT (finishRestore(), ElementsAre ("The backup \"All\" is successfully restored."));
    expectSnapshot (before);
    EXPECT_TRUE (engine->isProcessingActive());
    EXPECT_TRUE (engine->getEditPreset()->isEqual (*rich));

    engine.restart();
    expectSnapshot (before);
}

TEST_F (FileManager, ABackupAsProposedGoesToTheDocumentsOrElseTheHomeFolder)
{
    const auto documents = inHome ("Documents");
    dialogs->takesTheProposal = true;

    for (const auto& expectedFolder : { documents, test::getHome() })
    {
        if (expectedFolder == documents)
            ASSERT_TRUE (documents.createDirectory());
        else
            ASSERT_TRUE (documents.deleteRecursively());

        files().createBackupAskUser();
        const auto texts = messages();
        ASSERT_EQ (texts.size(), 1u);
        EXPECT_TRUE (texts[0].startsWith ("The backup \"Presets ") && texts[0].endsWith ("\" is complete."))
            << texts[0];

        const auto proposed = dialogs->choices.back().start;
        EXPECT_EQ (proposed.getParentDirectory(), expectedFolder);
        EXPECT_TRUE (proposed.existsAsFile()) << proposed.getFullPathName();
    }
}

TEST_F (FileManager, RestoresOnlyWhenTheUserAgrees)
{
    const auto backup = makeBackup ("Asked");
    engine->setPresetName (7, "Not in the backup");

    files().restoreBackup (backup);
    auto question = engine.services->takeMessages().at (0);
    EXPECT_EQ (question.text, "All existing \"Vorda\" presets will be overwritten. Do you want to continue?");
    question.callback (0);
    EXPECT_FALSE (files().isRestoring());

    dialogs->files.push_back (backup);
    files().restoreBackup (inHome ("missing.kvvrd_Backup"));
    test::deliverPostedMessages();
    ASSERT_EQ (dialogs->choices.size(), 2u);
    EXPECT_EQ (dialogs->choices.back().filter, "Vorda Backup Files|*.kvvrd_Backup||");
    engine.services->takeMessages().at (0).callback (1);
    EXPECT_THAT (finishRestore(), ElementsAre ("The backup \"Asked\" is successfully restored."));
    EXPECT_NE (engine->getPresetName (7), "Not in the backup");
}

TEST_F (FileManager, RefusesDamagedOrForeignBackupsAndChangesNothing)
{
    engine.getDevice().getImpulseManager().setImpulse (30, *test::makeBlock ("In the backup"));
    const auto good = makeBackup ("Good");
    engine.getDevice().getImpulseManager().setImpulse (30, *test::makeBlock ("Present"));
    const auto before = takeSnapshot();

    PresetFile content;
    ASSERT_TRUE (loadPresetFile (good, content, false).wasOk());

    const auto writeVariant = [&] (const juce::String& name, const std::function<void (PresetFile&)>& change)
    {
        auto variant = content;
        change (variant);
        const auto file = inHome (name + ".kvvrd_Backup");
        EXPECT_TRUE (writePresetFile (file, variant).wasOk());
        return file;
    };

    const auto foreign = inHome ("Foreign.kvvrd_Backup");
    foreign.replaceWithText ("<?xml version=\"1.0\"?><presets/>");

    const std::pair<juce::File, juce::String> cases[] {
        { foreign, "The preset data is corrupt." },
        { writeVariant ("Short", [] (auto& file) { file.entries.pop_back(); }),
          "Invalid backup file: wrong number of presets" },
        { writeVariant ("Order", [] (auto& file) { file.entries[5].cellIndex = 6; }),
          "Invalid backup file: wrong order of presets" },
        { writeVariant ("Damaged",
                        [] (auto& file)
                        {
                            const auto blob = file.entries[9].rawData->clone();
                            blob->set (4, 99); // a blob version from the future
                            file.entries[9].rawData = blob;
                        }),
          "The preset data is corrupt." },
        { inHome ("Not there.kvvrd_Backup"), "Unable to open file for reading" },
    };

    for (const auto& [file, text] : cases)
    {
        EXPECT_FALSE (files().restoreBackupFromFile (file));
        const auto shown = messages();
        ASSERT_EQ (shown.size(), 1u) << file.getFileName();
        EXPECT_TRUE (shown[0].startsWith (text)) << shown[0];
        EXPECT_FALSE (files().isRestoring());
    }

    expectSnapshot (before);
}

TEST_F (BackupRestoreThreads, ABackupWhoseImpulsesAreCutOffRestoresItsPresetsAndNamesTheSlotsItCouldNot)
{
    auto& library = engine.getDevice().getImpulseManager();
    engine.load (test::makeRichPreset(), 3);
    engine->setPresetName (100, "In the backup");
    library.setImpulse (98, *test::makeBlock ("Last but one"));
    library.setImpulse (99, *test::makeBlock ("Last"));
    const auto backup = makeBackup ("Cut");

    // The file ends inside the last slot's record.
    juce::MemoryBlock bytes;
    backup.loadFileAsData (bytes);
    ASSERT_TRUE (backup.replaceWithData (bytes.getData(), bytes.getSize() - 3));

    engine->setPresetName (100, "Since");
    library.setImpulse (98, *test::makeBlock ("Since"));
    library.setImpulse (99, *test::makeBlock ("Kept"));

    ASSERT_TRUE (files().restoreBackupFromFile (backup));
    EXPECT_THAT (finishRestore(),
                 ElementsAre ("The presets are restored, but these impulse slots of the backup are damaged and keep "
                              "what they held: 100"));
    EXPECT_EQ (engine->getPresetName (100), "In the backup");
    EXPECT_EQ (library.getImpulseName (98), "Last but one");
    EXPECT_EQ (library.getImpulseName (99), "Kept");
}

TEST_F (FileManager, ExportsTheCurrentPresetUnderTheChosenName)
{
    auto preset = test::makeRichPreset();
    preset->setName (" Lead: A/B ");
    engine.load (preset, 12);

    dialogs->files = { inHome ("Plain"), inHome ("Other.txt") };
    files().exportCurrentPresetAskUser();
    files().exportCurrentPresetAskUser();
    test::deliverPostedMessages();

    EXPECT_EQ (dialogs->choices[0].start.getFileName(), "Lead AB.kvvrd");
    EXPECT_EQ (dialogs->choices[0].filter, "Vorda Preset Files|*.kvvrd||");
    EXPECT_FALSE (dialogs->choices[0].open);
    EXPECT_TRUE (inHome ("Plain.kvvrd").existsAsFile());
    EXPECT_TRUE (inHome ("Other.txt").existsAsFile());
    EXPECT_EQ (engine.services->getRecentFiles (VyrFileManager::presetKind).getNumFiles(), 2);

    const auto first = files().exportCurrentPresetToTempFile (true);
    const auto second = files().exportCurrentPresetToTempFile (false);
    EXPECT_EQ (first.getFileName(), "Lead- A-B.kvvrd");
    EXPECT_NE (first.getParentDirectory(), second.getParentDirectory());
    EXPECT_TRUE (first.existsAsFile() && second.existsAsFile());
    EXPECT_EQ (engine.services->getRecentFiles (VyrFileManager::presetKind).getNumFiles(), 2);

    PresetFile stripped;
    ASSERT_TRUE (loadPresetFile (first, stripped, true).wasOk());
    ASSERT_EQ (stripped.entries.size(), 1u);
    EXPECT_EQ (stripped.entries[0].cellIndex, 12);
    const auto read = engine.getDevice().createPresetData (stripped.entries[0].rawData.get());
    EXPECT_FALSE (read->getEffects().items[0]->isAssigned (AssignmentList::controller, VyrEffectInfo::onOffPosition));
}

TEST_F (FileManager, ImportsTheFirstPresetOfAFileThroughTheListeners)
{
    auto preset = test::makeRichPreset();
    engine.load (preset, 0);
    const auto backup = makeBackup ("Source");

    EXPECT_TRUE (files().canOpenFile (backup.getFullPathName()));
    EXPECT_FALSE (files().canOpenFile (inHome ("missing.kvvrd").getFullPathName()));
    EXPECT_FALSE (files().canOpenFile (test::getHome().getFullPathName()));

    EXPECT_TRUE (files().importPresetFile (backup, 40));
    EXPECT_TRUE (importer.imported.empty());
    test::deliverPostedMessages();
    ASSERT_EQ (importer.imported.size(), 1u);
    EXPECT_EQ (importer.imported[0].second, 40);
    EXPECT_TRUE (importer.imported[0].first->isEqual (*preset));
}

TEST_F (FileManager, ImportRefusesADamagedPresetAndAsksAboutNewerFiles)
{
    PresetFile content;
    content.entries.push_back (VyrPresetInfo::fillFromDevice (0, *test::makeRichPreset()));
    const auto good = inHome ("Good.kvvrd");
    ASSERT_TRUE (writePresetFile (good, content).wasOk());

    auto damaged = content;
    const auto blob = damaged.entries[0].rawData->clone();
    blob->set (4, 99);
    damaged.entries[0].rawData = blob;
    ASSERT_TRUE (writePresetFile (inHome ("Damaged.kvvrd"), damaged).wasOk());

    EXPECT_FALSE (files().importPresetFile (inHome ("Damaged.kvvrd"), 1));
    EXPECT_THAT (messages(), ElementsAre ("The preset data is corrupt."));
    EXPECT_TRUE (importer.imported.empty());

    // The version code of 1.5.0, and of a program that is not ours.
    const auto withVersionCode = [&] (int code)
    {
        juce::MemoryBlock bytes;
        good.loadFileAsData (bytes);
        const auto word = (code << 8) | (static_cast<const int*> (bytes.getData())[1] & 0xff);
        bytes.copyFrom (&word, 4, 4);
        good.replaceWithData (bytes.getData(), bytes.getSize());
    };

    withVersionCode (150);
    dialogs->files = { good, good };
    dialogs->answer = 1;
    files().importPresetAskUser (2);
    test::deliverPostedMessages();
    ASSERT_THAT (dialogs->questions,
                 ElementsAre ("The Good was created by newer version of Korvane Vorda. Do you want to check for "
                              "updates now? [OK/Not now]"));
    EXPECT_THAT (engine.services->takeCommands(), ElementsAre (vyr::commands::checkForUpdates));
    EXPECT_TRUE (importer.imported.empty());

    dialogs->answer = 0;
    files().importPresetAskUser (2);
    test::deliverPostedMessages();
    test::deliverPostedMessages();
    EXPECT_EQ (importer.imported.size(), 1u);

    withVersionCode (999);
    dialogs->files = { good };
    files().importPresetAskUser (3);
    test::deliverPostedMessages();
    test::deliverPostedMessages();
    EXPECT_EQ (dialogs->questions.size(), 2u);
    EXPECT_EQ (importer.imported.size(), 2u);
}

TEST (FileManagerNames, FollowTheTemplateAndStayLegal)
{
    const juce::Time march5 (2024, 2, 5, 14, 30);
    EXPECT_EQ (VyrFileManager::makeBackupFileName (VyrFileManager::defaultBackupNameTemplate, march5),
               "Presets 05-Mar-2024 02-30 PM.kvvrd_Backup");
    EXPECT_EQ (VyrFileManager::makeBackupFileName ("%app %d.%m.%Y", march5), "Korvane Vorda 05-03-2024.kvvrd_Backup");
    EXPECT_EQ (VyrFileManager::sanitizeFileName ("a.b/c\\d:e%f&g*h?i"), "a-b-c-d-e-f-g-h-i");
    EXPECT_EQ (VyrFileManager::getFilterText (true, false),
               "All suported files|*.kvvrd;*.kvvrd;|Vorda Preset Files|*.kvvrd||");
}

} // namespace
