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

namespace
{
/** The quick start over the program's first window on a 1366 x 768 display, and its pages. */
struct ShownQuickStart
{
    ShownQuickStart()
    {
        VyrQuickStartWizard::show (VyrQuickStartWizard::Kind::quickStart, &window, nullptr);
        test::handleScreenEvents();

        if (auto* wizard = cmn::QuickStartWizard::getCurrent())
            pages = test::findAll<VyrQuickStartPage> (*wizard);
    }

    ~ShownQuickStart() { cmn::QuickStartWizard::closeCurrent(); }

    test::ProductApp app;
    test::TestWindow window { { 0, 0, 1366, 740 } };
    std::vector<VyrQuickStartPage*> pages;
};
} // namespace

TEST (QuickStartPictures, AreShownNearTheirOwnSizeAndTheBackingTracksShowsATrack)
{
    const ShownQuickStart quickStart;
    const auto& pages = quickStart.pages;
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
}

namespace
{
struct FrameCase
{
    const char* what;
    juce::Rectangle<int> part, expectedArea;
    float expectedScale;
};

// The pages' window is 1152 x 720; a picture's room holds 680 x 326 of it at full size, 850 x 407 at the smallest
// scale, and leaves a margin round a part where it can.
const juce::Rectangle<int> pagesWindow { 0, 0, 1152, 720 };

const FrameCase frameCases[] {
    { "a small part, whole at full size", { 500, 300, 100, 50 }, { 500, 300, 100, 50 }, 1.0f },
    { "a part that fills the room but its margin", { 100, 200, 656, 100 }, { 100, 200, 656, 100 }, 1.0f },
    { "a wider part, smaller", { 100, 200, 820, 100 }, { 100, 200, 820, 100 }, 0.8f },
    { "a part that leaves no margin at the smallest scale", { 900, 47, 243, 398 }, { 900, 47, 243, 398 }, 0.8f },
    { "a part partly outside, what is inside", { -200, -100, 400, 200 }, { 0, 0, 200, 100 }, 1.0f },
    { "the whole window, from its top left", pagesWindow, { 0, 0, 850, 407 }, 0.8f },
    { "a tall part, from its top", { 300, 100, 200, 600 }, { 300, 100, 200, 407 }, 0.8f },
};
} // namespace

TEST (QuickStartPictures, HoldTheirPartAloneNearFullSizeAndWholeWhereItFits)
{
    const juce::Rectangle<int> room { 0, 0, pages::pictureWidth, pages::pictureHeight };

    for (const auto& [what, part, expectedArea, expectedScale] : frameCases)
    {
        const auto frame = pages::frameAround (part, pagesWindow);
        EXPECT_FLOAT_EQ (frame.scale, expectedScale) << what;
        EXPECT_EQ (frame.area, expectedArea) << what;
        EXPECT_TRUE (pagesWindow.contains (frame.area)) << what;

        // The shot lies in the middle of the picture's room, above the caption.
        const auto shot = frame.getShot();
        EXPECT_TRUE (room.contains (shot)) << what;
        EXPECT_EQ (shot.getCentre(), room.getCentre()) << what;
    }
}

TEST (QuickStartPictures, ShowTheirPartWholeWithNothingCutAtAnEdgeOrRunningIntoTheCaption)
{
    const ShownQuickStart quickStart;
    const auto& pages = quickStart.pages;
    ASSERT_EQ (pages.size(), 8u);

    // The room round a part is plain: its outer rows and columns, above the caption, are each of one colour, which
    // they would not be where the part is cut.
    for (auto index = 0u; index < pages.size(); ++index)
    {
        const juce::Image::BitmapData pixels (pages[index]->getPicture(), juce::Image::BitmapData::readOnly);
        ASSERT_GT (pixels.height, pages::pictureHeight);
        const auto plain = [&pixels] (juce::Point<int> from, juce::Point<int> step, int count)
        {
            for (int i = 0; i < count; ++i)
                if (const auto at = from + step * i;
                    pixels.getPixelColour (at.x, at.y) != pixels.getPixelColour (from.x, from.y))
                    return false;

            return true;
        };
        const auto lastRow = pages::pictureHeight - 1, lastColumn = pixels.width - 1;

        SCOPED_TRACE ("page " + juce::String (index + 1));
        EXPECT_TRUE (plain ({ 0, 0 }, { 1, 0 }, pixels.width)) << "at its top";
        EXPECT_TRUE (plain ({ 0, lastRow }, { 1, 0 }, pixels.width)) << "at its bottom";
        EXPECT_TRUE (plain ({ 0, 0 }, { 0, 1 }, pages::pictureHeight)) << "at its left";
        EXPECT_TRUE (plain ({ lastColumn, 0 }, { 0, 1 }, pages::pictureHeight)) << "at its right";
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
