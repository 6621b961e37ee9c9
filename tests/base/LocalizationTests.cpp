#include "support/Hardship.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

class Localization : public testing::Test, private cmn::Localization::Listener
{
protected:
    Localization() { restart(); }

    void restart()
    {
        services.emplace().getLocalization().addListener (this);
        test::deliverPostedMessages();
    }

    cmn::Localization& get() { return services->getLocalization(); }

    void install (const juce::String& header, const juce::String& wordForYes)
    {
        ASSERT_TRUE (dropped.replaceWithText (header + "\n\"Yes\" = \"" + wordForYes + "\"\n"));
        get().installLanguageFile (dropped);
    }

    std::vector<juce::String> getFileNames()
    {
        std::vector<juce::String> names;
        std::ranges::transform (get().getLanguages(), std::back_inserter (names),
                                &cmn::Localization::Language::fileName);
        return names;
    }

    void languageChanged() override { ++changes; }

    const juce::File dropped = test::getHome().getChildFile ("Deutsch.txt");
    const juce::File folder = test::getHome().getChildFile (".config/Brisko/Shared/languages/korvane_vorda_1");
    std::optional<test::TestServices> services;
    int changes = 0;
};
} // namespace

TEST_F (Localization, AnInstalledLanguageIsUsedAtOnceAndAfterARestart)
{
    install ("  LANGUAGE: Deutsch \ncontributor: Ada\ncountries: de at\ncomments: see: here", "Ja");

    EXPECT_EQ (juce::translate ("Yes"), "Ja");
    EXPECT_THAT (services->takeMessageTexts(),
                 ElementsAre ("Please restart the Korvane Vorda for the new display language to take effect."));
    EXPECT_EQ (changes, 1);

    restart();
    EXPECT_EQ (juce::translate ("Yes"), "Ja");
    EXPECT_EQ (get().getCurrentLanguage().name, "Deutsch");
    EXPECT_EQ (get().getCurrentLanguage().comments, "see: here");
    EXPECT_EQ (changes, 1);

    ASSERT_TRUE (folder.getChildFile ("Deutsch.vrd_lang").replaceWithText ("language:"));
    restart();
    EXPECT_TRUE (get().isDefaultLanguage());
    EXPECT_EQ (services->getSettings().getValue ("trans.lang", "unset"), "");
    EXPECT_EQ (changes, 2);
}

TEST_F (Localization, OnlyTheSameLanguageAndContributorIsOverwritten)
{
    install ("language: Deutsch\ncontributor: Ada", "Ja");
    install ("language: Deutsch\ncontributor: Bob", "Jo");
    install ("language: DEUTSCH\ncontributor: ada", "Jawohl");
    install ("language: English (default)\ncontributor: Default English language", "Aye");

    EXPECT_THAT (getFileNames(), ElementsAre ("", "Deutsch.vrd_lang", "Deutsch1.vrd_lang", "Deutsch2.vrd_lang"));

    for (const auto& [name, yes] : { std::pair { " deutsch.VRD_LANG ", "Jawohl" },
                                     { "", "Yes" },
                                     { "Deutsch1.vrd_lang", "Jo" },
                                     { "../other", "Yes" } })
    {
        get().selectLanguageFile (name);
        EXPECT_EQ (juce::translate ("Yes"), yes) << name;
    }
}

TEST_F (Localization, AFailedInstallIsReportedAndKeepsTheInstalledFile)
{
    const juce::String header = "language: Deutsch\ncontributor: Ada";
    install (header, "Ja");
    services->takeMessages();

    install ("no language: Deutsch", "Jo");
    ASSERT_TRUE (dropped.replaceWithText (header));

    {
        const test::FullDisk disk (4);
        get().installLanguageFile (dropped);
    }

    EXPECT_THAT (services->takeMessageTexts(),
                 ElementsAre ("Invalid language file format: " + dropped.getFullPathName(),
                              "File too large!!!: " + dropped.getFullPathName()));
    restart();
    EXPECT_EQ (juce::translate ("Yes"), "Ja");
}

TEST_F (Localization, AFileThatIsNoPlainTextIsRefusedWhetherInstalledOrFound)
{
    using namespace std::string_literals;

    const std::string damaged[] {
        "language: Deutsch\n\"Yes\" \0 \"Ja\"\n"s,       // a zero, on which the translations' reader overran
        "language: Deutsch\n\"Yes\" = \"J\xc0\xa1\"\n"s, // an overlong "!"
        "language: Deutsch\n\"Yes\" = \"Ja\xf0\x9f\""s,  // a sequence cut off
        "\xef\xbb\xbf"s,                                 // a byte-order mark alone, past which JUCE read on
    };

    for (const auto& bytes : damaged)
    {
        ASSERT_TRUE (dropped.replaceWithData (bytes.data(), bytes.size()));
        get().installLanguageFile (dropped);
        EXPECT_THAT (services->takeMessageTexts(),
                     ElementsAre ("Invalid language file format: " + dropped.getFullPathName()));

        ASSERT_TRUE (folder.getChildFile ("Found.vrd_lang").replaceWithData (bytes.data(), bytes.size()));
        get().scanLanguageFiles();
        get().selectLanguageFile ("Found.vrd_lang");
        EXPECT_THAT (getFileNames(), ElementsAre (""));
        EXPECT_EQ (juce::translate ("Yes"), "Yes");
    }

    // Lines without a translation, on which JUCE's reader of the translations overran, are passed over.
    ASSERT_TRUE (dropped.replaceWithText (
        juce::String::fromUTF8 ("language: \xc4\x8c"
                                "e\xc5\xa1tina\n"
                                "\"E\xc3\xa1zdn\xc3\xa9\"\n\"No\n\"Yes\" = \"Ano\"\n\"Nic\" \\\"\n")));
    get().installLanguageFile (dropped);
    EXPECT_EQ (juce::translate ("Yes"), "Ano");
    EXPECT_EQ (juce::translate ("No"), "No");

    // UTF-16 behind its byte-order mark is text too.
    const auto utf16 = "\xff\xfel\0a\0n\0g\0u\0a\0g\0e\0:\0 \0D\0e\0\n\0\"\0Y\0e\0s\0\"\0=\0\"\0J\0a\0\"\0\n\0"s;
    ASSERT_TRUE (dropped.replaceWithData (utf16.data(), utf16.size()));
    get().installLanguageFile (dropped);
    EXPECT_EQ (juce::translate ("Yes"), "Ja");
}
