#include "base/DocBase.h"
#include "base/SafeXml.h"
#include "base/Version.h"
#include "support/CapturedLog.h"
#include "support/Hardship.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <gmock/gmock.h>

namespace
{
using cmn::AppServices;
using testing::ElementsAre;
using testing::IsEmpty;

struct ServicesWithDefaults : AppServices
{
    ServicesWithDefaults()
    {
        registerRecentKind ("take");
        initialise();
    }

    void settingsCreated (juce::PropertiesFile& file) override
    {
        file.setValue ("stored", "default");
        file.setValue ("missing", "default");
    }
};
} // namespace

TEST (Version, ReadsUpToThreeNumbers)
{
    const auto numbersOf = [] (const cmn::Version& v) { return std::array { v.major, v.minor, v.build }; };

    EXPECT_THAT (numbersOf (cmn::Version ("1.14.3.9")), ElementsAre (1, 14, 3));
    EXPECT_THAT (numbersOf (cmn::Version (" 2, ,5")), ElementsAre (2, 5, 0));
    EXPECT_THAT (numbersOf (cmn::Version ("")), ElementsAre (0, 0, 0));
    EXPECT_EQ (AppServices::getApplicationVersion(), "1.4.0 ");
}

TEST (AppServices, DataFilesLieInTheMakersFolder)
{
    const auto pathOf = [] (auto... arguments)
    { return AppServices::getSettingsFile (arguments...).getRelativePathFrom (test::getHome()); };

    EXPECT_EQ (pathOf ("a.b", "xml"), ".config/Brisko/Korvane Vorda/a.b.xml");
    EXPECT_EQ (pathOf ("a.b", ".xml", true), ".config/Brisko/Shared/a.xml");
    EXPECT_EQ (test::getHome().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (AppServices, StoredSettingsWinOverDefaultsAndADamagedFileGivesTheDefaults)
{
    const auto file = AppServices::getSettingsFile ("_app", "cfg");
    ASSERT_TRUE (file.create());
    ASSERT_TRUE (file.replaceWithText (R"(<PROPERTIES><VALUE name="stored" val="mine"/></PROPERTIES>)"));

    EXPECT_EQ (ServicesWithDefaults().getSettings().getValue ("stored"), "mine");
    EXPECT_TRUE (file.loadFileAsString().contains (R"(<VALUE name="missing" val="default"/>)"));

    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><VAL"));
    EXPECT_EQ (ServicesWithDefaults().getSettings().getValue ("stored"), "default");
}

TEST (SettingsFile, SavesByItselfAndKeepsTheOldFileOnAFullDisk)
{
    test::TestServices services;
    const auto file = test::getHome().getChildFile ("new folder/looper.cfg");
    const auto device = juce::parseXML (R"(<DEVICESETUP rate="48000"/>)");

    std::optional<cmn::SettingsFile> settings (file);
    settings->setValue ("device", device.get());
    ASSERT_TRUE (test::waitUntil ([&] { return file.exists(); }));

    {
        const test::CapturedLog log;
        const test::FullDisk disk (50);
        EXPECT_TRUE (settings->save()) << "what the file holds already is not written again";
        EXPECT_THAT (services.takeMessageTexts(), IsEmpty());

        settings->setValue ("device", "lost");
        settings->saveIfNeeded();
        settings.reset();
        EXPECT_THAT (log.getLines(),
                     testing::AllOf (testing::Not (IsEmpty()),
                                     testing::Each ("Could not save " + file.getFullPathName() + ": File too large")))
            << "every failure, the one at the deletion too";
    }

    EXPECT_THAT (services.takeMessageTexts(), ElementsAre ("File too large: " + file.getFullPathName()));
    EXPECT_TRUE (file.loadFileAsString().contains ("<DEVICESETUP"));
    EXPECT_TRUE (device->isEquivalentTo (cmn::SettingsFile (file).getXmlValue ("device").get(), false));
}

TEST (SettingsFile, OneThatIsNoPlainUtf8IsSetAsideAndWrittenAnew)
{
    using namespace std::string_literals;

    // A processing instruction and a run of stray bytes, on which JUCE's XML parser never returned.
    const auto unreadable = "<?xml version=\"1.0\"?>\r\n<PROPERTIES>\r<?\x89\x92\x93\xdfrsion=\"1.0\"?>\r"s
                            + std::string (6, '\xff') + "\n\r\n<VALUE name=\"kept\" val=\"no\"/>"s;
    const auto file = test::getHome().getChildFile ("settings.cfg");
    ASSERT_TRUE (file.replaceWithData (unreadable.data(), unreadable.size()));

    {
        cmn::SettingsFile settings (file);
        EXPECT_EQ (settings.getValue ("kept", "default"), "default");
        settings.setValue ("new", "yes");
    }

    EXPECT_EQ (cmn::SettingsFile (file).getValue ("new"), "yes");
    juce::MemoryBlock aside;
    ASSERT_TRUE (file.getSiblingFile ("settings.cfg.unreadable").loadFileAsData (aside));
    EXPECT_EQ (std::string (aside.begin(), aside.end()), unreadable);
}

TEST (SettingsFile, TextOnWhichJuceNeverReturnsOrReadsOnIsSetAsideOrLeftOut)
{
    struct Case
    {
        const char* text;
        bool setAside;
    };

    // The first three held JUCE's parser in a loop, the fourth made it read past the end of the value, and on the last
    // JUCE's writer dereferenced null as it stored the value.
    constexpr Case cases[] {
        { "<PROPERTIES><VALUE name=\"kept\" val=\"no\"/><?x?>a</PROPERTIES>", true },
        { "<PROPERTIES><VALUE name=\"kept\" val=\"no\"/><a b\">x<?x?>t</a></PROPERTIES>", true },
        { "<PROPERTIES><VALUE name=\"kept\" val=\"yes\"/>"
          "<VALUE name=\"midi_ctrls\" val=\"&lt;a&gt;&lt;?x?&gt;t&lt;/a&gt;\"/></PROPERTIES>",
          false },
        { "<PROPERTIES><VALUE name=\"kept\" val=\"yes\"/>"
          "<VALUE name=\"midi_ctrls\" val=\"&lt;a&gt;&amp;#x\"/></PROPERTIES>",
          false },
        { "<PROPERTIES><VALUE name=\"kept\" val=\"no\"/><VALUE name=\"midi_ctrls\"><m>S"
          "<mapping cmdId=\"213\" ctrl=\"0505350\" note=\"past the sixtieth column, and on\" a=\"1\"/></m></VALUE>"
          "</PROPERTIES>",
          true },
    };

    const auto file = test::getHome().getChildFile ("settings.cfg");
    const auto aside = file.getSiblingFile ("settings.cfg.unreadable");

    for (const auto& [text, setAside] : cases)
    {
        SCOPED_TRACE (text);
        aside.deleteFile();
        ASSERT_TRUE (file.replaceWithText (text));

        const cmn::SettingsFile settings (file);
        EXPECT_EQ (settings.getValue ("kept", "default"), setAside ? "default" : "yes");
        EXPECT_FALSE (settings.containsKey ("midi_ctrls"));
        EXPECT_EQ (settings.getXmlValue ("midi_ctrls"), nullptr);
        EXPECT_EQ (aside.loadFileAsString(), setAside ? text : "");
    }
}

TEST (SafeXml, RefusesWhatTheProgramNeverWritesAndTakesAllItDoes)
{
    struct Case
    {
        const char* text;
        bool parsable;
    };

    constexpr Case cases[] {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a b=\"&#13;&#x1F3B8;&amp;\">&lt;?x?&gt;<!-- c --></a>", true },
        { "no element: <?x?> &#x <!DOCTYPE", true },
        { "<a><![CDATA[ ]]></a>", true },
        { "  <a>\n  <?x?>\n  t</a>", false },
        { "<a/><?x?>", false },
        { "<!DOCTYPE a [<!ENTITY e SYSTEM \"other\">]><a>&e;</a>", false },
        { "<a>&#x</a>", false },
        { "<a>&#x;</a>", false },
        { "<a>&#;</a>", false },
        { "<a>&#x1234567;</a>", false },
        { "<a b=\"&#x41", false },
        { "<a b=\"x>&#x\"/>", false },
        { "<a>t<b/></a>", false },
        { "<a>t<!-- c --><b/></a>", false },
        { "<a><![CDATA[x]]><b/></a>", false },
        { "<a><b c=\"x>y\"/>t</a><d/>", true },
        { "<a b\">\n <c\n <?x?>\"UTF-8\"?>t</a>", false },
        { "<a b=\"<\"/>", false },
        { "<a><m c=b13\" d=\"1\"/>\n<p/></a>", false },
        { "<a>< b/></a>", false },
        { "<a>&  <!--;<?x?>t</a>", false },
        { "<a b=\"&c;\"/>", false },
        { "<a><!-- c</a>", false },
        { "<a>&AMP;&#65;&#x41;</a>", true },
    };

    for (const auto& [text, parsable] : cases)
        EXPECT_EQ (cmn::SafeXml::canParse (text), parsable) << text;

    // Whatever JUCE writes reads back, however odd the text and names in it.
    juce::XmlElement element ("a");
    element.setAttribute ("b", "<?x?>\r\n\t&#x\x01<!DOCTYPE");
    element.addTextElement ("<?x?> & \xe2\x82\xac\x7f");
    EXPECT_TRUE (element.isEquivalentTo (cmn::SafeXml::parse (element.toString()).get(), false));
}

TEST (AppServices, RecentFilesSurviveARestartNewestFirst)
{
    const auto take = [] (int number) { return test::getHome().getChildFile ("F# + 100%25/" + juce::String (number)); };

    {
        ServicesWithDefaults services;

        for (const auto number : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 5 })
            services.addRecentFile ("take", take (number));

        services.addRecentFile ("unregistered", take (0));
        EXPECT_EQ (services.getRecentFiles ("unregistered").getNumFiles(), 0);
        EXPECT_EQ (services.getSettings().getValue ("recent_take_dirs"),
                   take (0).getParentDirectory().getFullPathName());
    }

    ServicesWithDefaults services;
    services.registerRecentKind ("take");
    auto& files = services.getRecentFiles ("take");
    ASSERT_EQ (files.getNumFiles(), 10);

    for (int index = 0; const auto number : { 5, 10, 9, 8, 7, 6, 4, 3, 2, 1 })
        EXPECT_EQ (files.getFile (index++).toDisplayString(), take (number).getFullPathName());

    ASSERT_TRUE (take (3).create());
    files.removeNonExistentFiles();
    EXPECT_EQ (files.toString(), cmn::FileURL (take (3)).getAddressText());
}

TEST (AppServices, AChooserStartsInTheLatestFolderThatStillExists)
{
    ServicesWithDefaults services;
    const auto home = test::getHome();

    for (const auto* path : { "default/a", "older/a", "newer/a", "Documents/a" })
        ASSERT_TRUE (home.getChildFile (path).create());

    services.addRecentFile ("take", home.getChildFile ("older/a"));
    services.addRecentFile ("take", home.getChildFile ("newer/a"));
    const auto start = [&]
    { return services.getRecentFolder ("take", home.getChildFile ("default").getFullPathName()); };

    for (const auto* expected : { "newer", "older", "default", "Documents" })
    {
        const auto folder = home.getChildFile (expected);
        EXPECT_EQ (start(), folder.getFullPathName());
        folder.deleteRecursively();
    }

    // A home without a documents folder.
    EXPECT_EQ (start(), home.getFullPathName());
}

TEST (AppServicesThreads, MessagesFromAWorkerArriveInOrderWithTranslatedTitlesAndButtons)
{
    test::TestServices services;
    const auto language = test::getHome().getChildFile ("de");
    ASSERT_TRUE (language.replaceWithText ("\"Error\" = \"Fehler\"\n\"Cancel\" = \"Abbrechen\""));
    services.getLocalization().loadLanguageFile (language);

    std::jthread (
        []
        {
            AppServices::showErrorMessageAsync ("Cancel");
            AppServices::showErrorMessageAsync ({});
            AppServices::showInfoMessageAsync ("Done");
            AppServices::showMessageAsync ("Sure?", nullptr, "Delete");
            cmn::postCommandAsync (7);
        })
        .join();

    std::vector<juce::String> boxes;

    for (const auto& box : services.takeMessages())
        boxes.push_back (box.title + "|" + box.text + "|" + box.buttons.joinIntoString (","));

    EXPECT_THAT (boxes,
                 ElementsAre ("Fehler|Cancel|OK", "Korvane Vorda|Done|OK", "Korvane Vorda|Sure?|Delete,Abbrechen"));
    EXPECT_THAT (services.takeCommands(), ElementsAre (7));
}

TEST (AppServices, WorkThatOutlivesTheServicesIsDropped)
{
    {
        const AppServices services;
        AppServices::showMessageAsync (
            "Sure?", [] (int) { ADD_FAILURE(); }, "OK");
        cmn::postCommandAsync (7);
    }

    test::deliverPostedMessages();
}

TEST (DocBase, OnlyMarkingNotifiesWithoutAChangeOfTheFlag)
{
    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;

    cmn::DocBase document;
    document.addChangeListener (&counter);

    const auto notificationsAfter = [&] (auto change)
    {
        change();
        test::deliverPostedMessages();
        return std::exchange (counter.count, 0);
    };

    EXPECT_EQ (notificationsAfter ([&] { document.setModified (false); }), 0);
    EXPECT_EQ (notificationsAfter ([&] { document.setModified (true); }), 1);
    EXPECT_EQ (notificationsAfter ([&] { document.markModified(); }), 1);
    EXPECT_TRUE (document.isModified());
}
