#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "tools/recorder/MessageTexts.h"
#include "tools/recorder/VyrRecorderSettings.h"

#include <gmock/gmock.h>

namespace
{
using Settings = cmn::BaseRecorderSettings;

struct RecorderSettings : testing::Test
{
    test::TestServices services;
    cmn::SettingsFile file { test::getHome().getChildFile ("recording.cfg") };

    std::shared_ptr<vyr::VyrRecorderSettings> make()
    {
        return std::make_shared<vyr::VyrRecorderSettings> (
            file, services.getFormatManager(), Settings::Defaults { "VYR Recordings", 0x80003, 0x1, true, {} });
    }
};

TEST_F (RecorderSettings, AFirstStartRecordsTheOutputAndThePlayersAsWavIntoTheMusicFolder)
{
    const auto settings = make();
    EXPECT_FALSE (settings->load());

    const auto folder = juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("VYR Recordings");
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (settings->getFolder(), folder.getFullPathName());
    EXPECT_EQ (settings->getSources(), 0x80003u);
    EXPECT_EQ (settings->getActions(), 0x1u);
    EXPECT_TRUE (settings->isAutomaticNaming());
    EXPECT_EQ (settings->getTemplate(), "Recording %m-%d-%y at %I-%M %p");
    const auto& names = settings->getFormatNames();
    EXPECT_THAT (std::vector<juce::String> (names.begin(), names.end()),
                 testing::ElementsAre ("WAV file", "AIFF file", "Ogg-Vorbis file", "FLAC file"));
    EXPECT_EQ (settings->getFormatExtension(), ".wav");
}

TEST_F (RecorderSettings, StoreAndReadBackRepairingAZeroSourceAndAForeignFormat)
{
    {
        const auto settings = make();
        settings->setFormatIndex (3);
        settings->setAutomaticNaming (false);
        settings->setAction (Settings::copyPathToClipboard, true);
        settings->setRecentFolder (test::getHome().getFullPathName());
        EXPECT_TRUE (settings->isModified());
    } // stores itself when it goes with changes

    const auto xml = file.getXmlValue ("rec_settings");
    ASSERT_NE (xml, nullptr);
    const auto* current = xml->getChildByName ("current");
    ASSERT_NE (current, nullptr);
    EXPECT_EQ (current->getStringAttribute ("rec"), "524291");
    EXPECT_EQ (current->getStringAttribute ("naming"), "0");
    EXPECT_EQ (current->getStringAttribute ("post"), "9");
    EXPECT_EQ (current->getStringAttribute ("recent"), test::getHome().getFullPathName());

    auto* editable = xml->getChildByName ("current");
    editable->setAttribute ("rec", "0");
    xml->createNewChildElement ("preset")->setAttribute ("format", "MP3 file");
    file.setValue ("rec_settings", xml.get());

    const auto settings = make();
    EXPECT_TRUE (settings->load());
    EXPECT_EQ (settings->getPreset().rec, 524291u);
    EXPECT_EQ (settings->getPreset().format, "FLAC file");
    EXPECT_FALSE (settings->isAutomaticNaming());
    ASSERT_EQ (settings->getPresets().size(), 1u);
    EXPECT_EQ (settings->getPresets()[0]->format, "WAV file");
    EXPECT_EQ (settings->getPresets()[0]->rec, 524291u);
    EXPECT_FALSE (settings->isModified());
}

TEST_F (RecorderSettings, TheChannelChoiceSetsOnlyTheDeviceStageBits)
{
    const auto settings = make();
    struct Case
    {
        Settings::ChannelChoice choice;
        juce::uint32 expected;
    };
    const Case cases[] { { Settings::ChannelChoice::inputLeft, 0x30003 },
                         { Settings::ChannelChoice::inputRight, 0x50003 },
                         { Settings::ChannelChoice::inputBoth, 0x10003 },
                         { Settings::ChannelChoice::output, 0x80003 },
                         { Settings::ChannelChoice::none, 0x3 } };

    for (const auto& [choice, expected] : cases)
    {
        settings->setChannelChoice (choice);
        EXPECT_EQ (settings->getPreset().rec, expected);
        EXPECT_EQ (settings->getChannelChoice(), choice);
    }

    // With both players off nothing is left; the stored 0 records the defaults, and a switch starts from them.
    settings->setChannelChoice (Settings::ChannelChoice::none);
    settings->getPreset();
    auto& preset = const_cast<Settings::Preset&> (settings->getPreset());
    preset.rec = 0;
    EXPECT_EQ (settings->getChannelChoice(), Settings::ChannelChoice::none);
    EXPECT_EQ (settings->getSources(), 0x80003u);
    settings->setSource (Settings::rhythmPlayer, false);
    EXPECT_EQ (settings->getPreset().rec, 0x80002u);
}

TEST_F (RecorderSettings, AnEmptyFolderOrTemplateStandsForTheDefault)
{
    const auto settings = make();
    settings->setFolder ("");
    settings->setTemplate ("");
    EXPECT_EQ (settings->getPreset().folder, settings->getDefaultFolder());
    EXPECT_EQ (settings->getTemplate(), Settings::fallbackTemplate);
}

TEST (RecorderFileNames, TheTemplateExpandsToANameWithoutPathCharacters)
{
    const juce::Time morning (2026, 11, 13, 5, 10); // 13 December, local time
    EXPECT_EQ (Settings::expandTemplate (Settings::fallbackTemplate, morning), "Recording 12-13-26 at 05-10 AM");
    EXPECT_EQ (Settings::expandTemplate ("%H:%M.take/one\\two*?&", morning), "05-10-take-one-two---");
    EXPECT_EQ (Settings::expandTemplate ("~me\tand\nyou", morning), "-me-and-you");
}

TEST (RecorderFileNames, ATakenNameIsNumberedOnUntilOneIsFree)
{
    const test::TemporaryHome home;
    const auto folder = test::getHome();
    const juce::String name = "Recording 12-13-26 at 05-10 AM";

    EXPECT_EQ (Settings::findFreeName (folder, name, "wav").getFileName(), name + ".wav");

    for (const auto* taken : { ".wav", " (1).wav", " (2).wav" })
        folder.getChildFile (name + taken).create();

    EXPECT_EQ (Settings::findFreeName (folder, name, "wav").getFileName(), name + " (3).wav");
}

TEST_F (RecorderSettings, AMissingFolderIsCreatedAndOneThatCannotBeIsReported)
{
    const auto settings = make();
    settings->setFolder (test::getHome().getChildFile ("new/deeper").getFullPathName());
    const auto file = settings->makeRecordingFile (false);
    EXPECT_TRUE (file.getParentDirectory().isDirectory());
    EXPECT_EQ (file.getFileExtension(), ".wav");

    const auto blocker = test::getHome().getChildFile ("plain-file");
    blocker.create();
    settings->setFolder (blocker.getChildFile ("inside").getFullPathName());
    EXPECT_EQ (settings->makeRecordingFile (false), juce::File());
    EXPECT_THAT (test::takeTexts (services),
                 testing::ElementsAre (testing::StartsWith ("Recording error: Unable to create folder")));

    // The temporary file lies in the user's private folder.
    const auto temporary = settings->makeRecordingFile (true);
    EXPECT_TRUE (temporary.getFileName().startsWith ("temp_"));
    EXPECT_EQ (temporary.getFileExtension(), ".tmp");
    EXPECT_EQ (temporary.getParentDirectory(), cmn::AppServices::getTempFolder ("x", ".tmp").getParentDirectory());
}

} // namespace
