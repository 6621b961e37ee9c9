#include "pages/PageFrame.h"
#include "support/ProductApp.h"
#include "support/Screen.h"
#include "ui/mainwindow/VyrQuickStartWizard.h"

#include <gmock/gmock.h>

namespace
{
using vyr::VyrQuickStartPage;
using vyr::VyrQuickStartWizard;

struct PictureCase
{
    juce::Rectangle<int> page;
    int pictureWidth, pictureHeight;
    juce::Rectangle<float> expected;
};

class QuickStartPages : public testing::TestWithParam<PictureCase>
{
};

const PictureCase pictureCases[] {
    // A wide picture fills the width inside the margins, a tall one the height.
    { { 0, 0, 400, 300 }, 200, 100, { 12.0f, 56.0f, 376.0f, 188.0f } },
    { { 0, 0, 300, 400 }, 100, 200, { 56.0f, 12.0f, 188.0f, 376.0f } },
    // The margins leave one pixel, or none.
    { { 0, 0, 25, 25 }, 10, 10, { 12.0f, 12.0f, 1.0f, 1.0f } },
    { { 0, 0, 24, 300 }, 10, 10, {} },
    { { 0, 0, 300, 24 }, 10, 10, {} },
};
} // namespace

TEST_P (QuickStartPages, APictureIsFittedInsideTheMarginsAndCentred)
{
    const auto& [page, width, height, expected] = GetParam();
    EXPECT_EQ (VyrQuickStartPage::getPictureArea (page, width, height), expected);
}

INSTANTIATE_TEST_SUITE_P (Sizes, QuickStartPages, testing::ValuesIn (pictureCases));

TEST (QuickStartPictures, AreShownNearTheirOwnSizeAndTheBackingTracksShowsATrack)
{
    test::ProductApp app;
    test::TestWindow window { { 0, 0, 1366, 740 } }; // the program's first window on a 1366 x 768 display
    VyrQuickStartWizard::show (VyrQuickStartWizard::Kind::quickStart, &window, nullptr);
    test::handleScreenEvents();
    auto* wizard = cmn::QuickStartWizard::getCurrent();
    ASSERT_NE (wizard, nullptr);

    const auto pages = test::findAll<VyrQuickStartPage> (*wizard);
    ASSERT_EQ (pages.size(), 8u);
    const auto pageArea = pages.front()->getLocalBounds();
    ASSERT_FALSE (pageArea.isEmpty());

    // Pictures taken of the window at full size keep their texts readable only when they are hardly shrunk.
    for (const auto* page : pages)
    {
        const auto& picture = page->getPicture();
        ASSERT_TRUE (picture.isValid());
        const auto shown = VyrQuickStartPage::getPictureArea (pageArea, picture.getWidth(), picture.getHeight());
        EXPECT_GE (shown.getWidth() / (float) picture.getWidth(), 0.9f) << page->getName();
    }

    const juce::Colour waveform { 0xff40a0a0 };
    EXPECT_GT (test::countPixels (pages[1]->getPicture().convertedToFormat (juce::Image::ARGB), waveform), 2000)
        << "the backing track's page shows a loaded track";
    cmn::QuickStartWizard::closeCurrent();
}

namespace
{
struct FrameCase
{
    const char* what;
    juce::Rectangle<int> part, expectedArea;
    float expectedScale;
};

// The pages' window is 1152 x 720; a picture holds 680 x 326 of it at full size, 850 x 408 at the smallest scale.
const juce::Rectangle<int> pagesWindow { 0, 0, 1152, 720 };

const FrameCase frameCases[] {
    { "the whole window, from its top left", pagesWindow, { 0, 0, 850, 408 }, 0.8f },
    { "a small part, in the middle", { 500, 300, 100, 50 }, { 210, 162, 680, 326 }, 1.0f },
    { "a small part in a corner", { 1100, 690, 52, 30 }, { 472, 394, 680, 326 }, 1.0f },
    { "a part as wide as the picture at four fifths", { 100, 200, 826, 100 }, { 88, 46, 850, 408 }, 0.8f },
    { "a tall part, from its top", { 300, 100, 200, 600 }, { 0, 88, 850, 408 }, 0.8f },
    { "a part partly outside", { -200, -100, 400, 200 }, { 0, 0, 680, 326 }, 1.0f },
};
} // namespace

TEST (QuickStartPictures, AreTakenNearFullSizeRoundTheirPartAndInsideTheWindow)
{
    for (const auto& [what, part, expectedArea, expectedScale] : frameCases)
    {
        const auto [area, scale] = pages::frameAround (part, pagesWindow);
        EXPECT_FLOAT_EQ (scale, expectedScale) << what;
        EXPECT_EQ (area, expectedArea) << what;
        EXPECT_TRUE (pagesWindow.contains (area)) << what;
    }
}

namespace
{
struct WizardCase
{
    VyrQuickStartWizard::Kind kind;
    const char *key, *otherKey;
};

class QuickStartToggle : public testing::TestWithParam<WizardCase>
{
protected:
    ~QuickStartToggle() override { cmn::QuickStartWizard::closeCurrent(); }

    test::ProductApp app;
    test::TestWindow window { { 50, 50, 1000, 700 } };
};

const WizardCase wizardCases[] {
    { VyrQuickStartWizard::Kind::quickStart, "vyr.dont.show.quick-start", "vyr.dont.show.online-guide" },
    { VyrQuickStartWizard::Kind::onlineGuide, "vyr.dont.show.online-guide", "vyr.dont.show.quick-start" },
};
} // namespace

TEST_P (QuickStartToggle, TheTickBoxWritesItsOwnSettingToTheFile)
{
    const auto& [kind, key, otherKey] = GetParam();
    const auto other = app.getSettings().getValue (otherKey);

    VyrQuickStartWizard::show (kind, &window, nullptr);
    test::handleScreenEvents();
    auto* wizard = cmn::QuickStartWizard::getCurrent();
    ASSERT_NE (wizard, nullptr);
    test::takeSnapshot (*wizard, "quick-start-wizard");

    for (const bool ticked : { true, false })
    {
        wizard->getDontShowAgainButton().triggerClick();
        test::handleScreenEvents();

        const juce::PropertiesFile stored (cmn::AppServices::getSettingsFile ("_app", "cfg"), {});
        EXPECT_EQ (stored.getBoolValue (key, ! ticked), ticked);
        EXPECT_EQ (app.getSettings().getValue (otherKey), other);
    }
}

INSTANTIATE_TEST_SUITE_P (Kinds, QuickStartToggle, testing::ValuesIn (wizardCases));
