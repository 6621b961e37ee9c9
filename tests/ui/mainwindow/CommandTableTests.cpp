#include "ui/mainwindow/VyrCommandTable.h"
#include "ui/mainwindow/VyrPopupMenus.h"

#include <gmock/gmock.h>

#include <set>

namespace
{
using vyr::VyrCommandTable;
namespace commands = vyr::commands;

juce::ApplicationCommandInfo getInfo (juce::CommandID id, bool isPlugIn = false, bool canPaste = false)
{
    return VyrCommandTable::getInfo (id, isPlugIn, canPaste).value();
}

/** As the key editor sees them. */
std::vector<juce::String> describeKeys (const juce::ApplicationCommandInfo& info)
{
    std::vector<juce::String> keys;

    for (const auto& key : info.defaultKeypresses)
        keys.push_back (key.getTextDescription());

    return keys;
}
} // namespace

TEST (CommandTable, ListsEachCommandOnceAndThePlugInWithoutDevicesOrTools)
{
    for (const auto& [isPlugIn, count] : { std::pair { false, 61 }, std::pair { true, 42 } })
    {
        const auto ids = VyrCommandTable::getCommands (isPlugIn);
        EXPECT_EQ (ids.size(), count);
        EXPECT_EQ (std::set (ids.begin(), ids.end()).size(), (size_t) count);
        EXPECT_EQ (ids.getFirst(), commands::editor);
        EXPECT_EQ (ids[1], commands::initOnStartup) << "the table's order, not the ids'";
        EXPECT_EQ (ids.contains (commands::audioDevices), ! isPlugIn);
        EXPECT_EQ (ids.contains (commands::showAudition), ! isPlugIn);
        EXPECT_FALSE (VyrCommandTable::getInfo (commands::globalOutput, true, false).has_value() && isPlugIn);
    }

    EXPECT_EQ (VyrCommandTable::getCommands (false).getLast(), commands::showAudition);
}

TEST (CommandTable, GivesNothingForAnIdInTheRangeThatIsNoCommand)
{
    for (const auto id : { 10001, 10017, 10023, 10049 })
        EXPECT_FALSE (VyrCommandTable::getInfo (id, false, true).has_value()) << id;
}

TEST (CommandTable, NoTwoCommandsShareAKeyAndHiddenOnesHaveNone)
{
    std::set<juce::String> seen;

    for (const auto id : VyrCommandTable::getCommands (false))
    {
        const auto info = getInfo (id);

        for (const auto& key : describeKeys (info))
            EXPECT_TRUE (seen.insert (key).second) << key << " twice";

        if ((info.flags & juce::ApplicationCommandInfo::hiddenFromKeyEditor) != 0)
        {
            EXPECT_TRUE (info.defaultKeypresses.isEmpty()) << id;
        }
    }

    for (const auto id :
         { commands::factoryReset, commands::stopEverything, commands::metronome, commands::drums, commands::tapTempo })
    {
        EXPECT_EQ (getInfo (id).flags & juce::ApplicationCommandInfo::hiddenFromKeyEditor, 0) << id;
        EXPECT_TRUE (getInfo (id).defaultKeypresses.isEmpty()) << id;
    }
}

TEST (CommandTable, GivesTextsCategoriesAndKeysAsTheKeyEditorShowsThem)
{
    struct Case
    {
        juce::CommandID id;
        const char *text, *category, *key;
    };

    const Case cases[] {
        { commands::createBackup, "Create a presets backup", "General", "ctrl + shift + B" },
        { commands::clearPreset, "Clear current preset", "Preset", "ctrl + delete" },
        { commands::nextPreset, "Next preset", "Preset", "shift + cursor down" },
        { commands::help, "Help", "General", "F1" },
        { commands::assignLoopEnd, "Assign loop end", "Tools : Backing track", "ctrl + ]" },
        { commands::stopLooper, "Stop looper", "Tools : Loop station", "ctrl + shift + O" },
        { commands::ideasRecording, "Toggle ideas recording", "Tools : Ideas recorder", "ctrl + R" },
        { commands::tapTempo, "Tap tempo", "Tools : Rhythm player", "" },
        { commands::controllerAssign, "Controller assign", "Preset", "" },
    };

    for (const auto& [id, text, category, key] : cases)
    {
        const auto info = getInfo (id);
        EXPECT_EQ (info.shortName, text);
        EXPECT_EQ (info.categoryName, category) << text;
        EXPECT_EQ (
            juce::StringArray (describeKeys (info).data(), (int) info.defaultKeypresses.size()).joinIntoString (","),
            key)
            << text;
        EXPECT_EQ (info.description.isEmpty(), id != commands::editor);
    }

    EXPECT_EQ (getInfo (commands::controllerAssign, true).shortName, "Controller/Automation assign");
    EXPECT_EQ (getInfo (commands::editor).description, "Preset editor mode");
}

TEST (CommandTable, TranslatesAllButTheTextsThatStayInEnglish)
{
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (
        "language: Test\n\"Next preset\" = \"Preset suivant\"\n\"Stop looper\" = \"Arreter\"\n"
        "\"Controller\" = \"Controleur\"\n\"assign\" = \"affecter\"\n",
        false));

    EXPECT_EQ (getInfo (commands::nextPreset).shortName, "Preset suivant");
    EXPECT_EQ (getInfo (commands::stopLooper).shortName, "Stop looper");
    EXPECT_EQ (getInfo (commands::controllerAssign).shortName, "Controleur affecter");

    juce::LocalisedStrings::setCurrentMappings (nullptr);
}

TEST (CommandTable, PastingIsDisabledUnlessACopyIsHeld)
{
    for (const auto canPaste : { false, true })
    {
        const auto info = VyrCommandTable::getInfo (commands::pastePreset, false, canPaste).value();
        EXPECT_EQ ((info.flags & juce::ApplicationCommandInfo::isDisabled) == 0, canPaste);
    }

    EXPECT_EQ (getInfo (commands::copyPreset).flags & juce::ApplicationCommandInfo::isDisabled, 0);
}

TEST (PresetMenu, ListsTheCommandsWithSeparatorsOnlyBetweenGroups)
{
    juce::ApplicationCommandManager manager;

    struct Target : juce::ApplicationCommandTarget
    {
        juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
        void getAllCommands (juce::Array<juce::CommandID>& ids) override { ids = VyrCommandTable::getCommands (false); }
        void getCommandInfo (juce::CommandID id, juce::ApplicationCommandInfo& info) override
        {
            info = VyrCommandTable::getInfo (id, false, false).value();
        }
        bool perform (const InvocationInfo&) override { return true; }
    } target;

    manager.registerAllCommandsForTarget (&target);

    const auto describe = [&] (bool rename, bool description)
    {
        juce::StringArray items;
        const auto menu = vyr::VyrPopupMenus::createPresetMenu (manager, rename, description);

        for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
            items.add (item.getItem().isSeparator ? "-" : item.getItem().text);

        return items.joinIntoString ("|");
    };

    EXPECT_EQ (describe (false, false), "Import the preset data from a file|Export the preset data to a file|-|"
                                        "Cut the preset data and put it on the Clipboard|"
                                        "Copy the preset data and put it on the Clipboard|"
                                        "Paste the contents of the Clipboard|-|Clear current preset");
    EXPECT_TRUE (describe (true, false).startsWith ("Rename the preset|-|Import"));
    EXPECT_TRUE (describe (true, true).startsWith ("Rename the preset|Edit the preset description|-|Import"));
}
