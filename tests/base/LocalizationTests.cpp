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
