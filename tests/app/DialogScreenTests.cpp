#include "app/ClientWndBase.h"
#include "app/OnlineUtils.h"
#include "app/QuickStartWizard.h"
#include "app/RecentFileSelector.h"
#include "platform/Launcher.h"
#include "support/LoopbackHttpServer.h"
#include "support/Screen.h"
#include "support/TestServices.h"

#include <gmock/gmock.h>

namespace
{
using cmn::QuickStartWizard;
using cmn::QuickStartWizardPage;
using testing::ElementsAre;
using testing::IsEmpty;

/** A picture of the test's own: a sky over a field, with a sun. */
juce::Image makePicture (juce::Colour sky)
{
    juce::Image picture (juce::Image::RGB, 320, 200, true);
    juce::Graphics g (picture);
    g.setGradientFill (juce::ColourGradient::vertical (sky, 0.0f, sky.darker (0.6f), 200.0f));
    g.fillAll();
    g.setColour (juce::Colours::darkgreen);
    g.fillRect (0, 140, 320, 60);
    g.setColour (juce::Colours::gold);
    g.fillEllipse (230.0f, 30.0f, 50.0f, 50.0f);
    return picture;
}

struct Wizard : QuickStartWizard
{
    Wizard (int numPagesToAdd, int& completions)
        : QuickStartWizard ([&completions] { ++completions; }),
          numPages (numPagesToAdd)
    {
    }

    void addPages (juce::Component*) override
    {
        for (int page = 0; page < numPages; ++page)
        {
            auto content = std::make_unique<QuickStartWizardPage> (
                makePicture (juce::Colour::fromHSV ((float) page / 4.0f, 0.5f, 0.9f, 1.0f)));
            content->setText ("Drag an effect from the palette onto the chain to add it");
            getSlidingPanel().addPanel (juce::String (page + 1), std::move (content));
        }
    }

    void setDontShowAgain (bool dontShow) override { answers.push_back (dontShow); }

    int numPages;
    std::vector<bool> answers;
};

class WizardScreens : public testing::Test
{
protected:
    ~WizardScreens() override { QuickStartWizard::closeCurrent(); }

    Wizard* show (int numPages, int& completions, juce::Component* owner)
    {
        auto wizard = std::make_unique<Wizard> (numPages, completions);
        auto* shown = wizard.get();
        QuickStartWizard::showWizard ("How to use Korvane Vorda", std::move (wizard), owner);
        test::handleScreenEvents();
        return QuickStartWizard::getCurrent() == shown ? shown : nullptr;
    }

    test::ScopedLook look;
    test::TestServices services;
    test::TestWindow window { { 50, 50, 1000, 700 } };
};
} // namespace

TEST_F (WizardScreens, AWizardThatCannotBeShownStillRunsItsCompletionOnceAfterwards)
{
    int completions = 0;
    const auto wizardSize = Wizard (1, completions).getBounds();
    test::deliverPostedMessages();
    completions = 0;

    auto& narrow = window.make<juce::Component> (wizardSize.withWidth (wizardSize.getWidth() - 1));
    QuickStartWizard::showWizard ("Narrow", std::make_unique<Wizard> (1, completions), &narrow);
    EXPECT_EQ (QuickStartWizard::getCurrent(), nullptr);
    EXPECT_EQ (completions, 0) << "not inside the call";
    test::deliverPostedMessages();
    EXPECT_EQ (completions, 1);

    EXPECT_EQ (show (0, completions, &window), nullptr) << "no pages";
    test::deliverPostedMessages();
    EXPECT_EQ (completions, 2);
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
}

TEST_F (WizardScreens, ASecondWizardClosesTheFirstWithoutItsCompletion)
{
    int firstCompletions = 0, secondCompletions = 0;
    const juce::Component::SafePointer<juce::Component> first (show (3, firstCompletions, &window));
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (dynamic_cast<Wizard*> (first.getComponent())->getSlidingPanel().getNumPanels(), 3);
    test::takeSnapshot (*first->getParentComponent(), "quick-start-wizard");

    auto* second = show (2, secondCompletions, &window);
    ASSERT_NE (second, nullptr);
    ASSERT_TRUE (test::waitUntil ([&] { return first == nullptr; }));
    test::deliverPostedMessages();
    EXPECT_EQ (firstCompletions, 0);

    test::click (second->getCloseButton());
    ASSERT_TRUE (test::waitUntil ([&] { return QuickStartWizard::getCurrent() == nullptr; }));
    test::deliverPostedMessages();
    EXPECT_EQ (secondCompletions, 1);
}

TEST_F (WizardScreens, TheTickBoxReportsEachClick)
{
    int completions = 0;
    auto* wizard = show (1, completions, &window);
    ASSERT_NE (wizard, nullptr);

    test::click (wizard->getDontShowAgainButton());
    test::click (wizard->getDontShowAgainButton());
    EXPECT_THAT (wizard->answers, ElementsAre (true, false));
}

TEST_F (WizardScreens, PagesMoveOnByThemselvesUntilTheUserPicksOne)
{
    int completions = 0;
    auto* wizard = show (2, completions, &window);
    ASSERT_NE (wizard, nullptr);
    auto& panel = wizard->getSlidingPanel();

    // Every five seconds, or later on a loaded machine.
    EXPECT_TRUE (test::waitUntil ([&] { return panel.getCurrentPanelIndex() == 1; }));
    EXPECT_TRUE (test::waitUntil ([&] { return panel.getCurrentPanelIndex() == 0; }))
        << "after the last comes the first";

    panel.setCurrentPanel (1, false);
    auto dots = test::findAll<juce::Button> (panel);
    ASSERT_EQ (dots.size(), 2u);
    test::click (*dots[0]);
    test::letTimePass (5200);
    EXPECT_EQ (panel.getCurrentPanelIndex(), 0) << "the pick holds";
}

TEST (WizardPage, APictureFitsItsAreaCentredAndAWordTooWideStartsOnTheSecondLine)
{
    using Rect = juce::Rectangle<int>;
    EXPECT_EQ (QuickStartWizardPage::fitPicture ({ 0, 0, 100, 50 }, 200, 200), Rect (25, 0, 50, 50));
    EXPECT_EQ (QuickStartWizardPage::fitPicture ({ 10, 10, 100, 300 }, 200, 100), Rect (10, 135, 100, 50));
    EXPECT_EQ (QuickStartWizardPage::fitPicture ({ 0, 0, 101, 50 }, 100, 100), Rect (26, 0, 50, 50)) << "25.5 to even";
    EXPECT_EQ (QuickStartWizardPage::fitPicture ({ 0, 0, 0, 50 }, 100, 100), Rect());

    test::ScopedLook look;
    QuickStartWizardPage page ({});
    page.setSize (120, 200);
    page.setText ("Supercalifragilisticexpialidocious words");
    EXPECT_EQ (page.wrapText(), juce::StringArray ("", "Supercalifragilisticexpialidocious ", "words "));
    EXPECT_EQ (page.getTextArea().getHeight(), 52);

    page.setText ({});
    EXPECT_TRUE (page.getTextArea().isEmpty());
}

//==============================================================================
namespace
{
struct Chooser : vyr::RecentFileSelector::Listener
{
    void recentFileSelected (const cmn::FileURL& file) override { files.push_back (file.getAddressText()); }
    void recentFolderSelected (const juce::File& folder) override { folders.push_back (folder.getFullPathName()); }

    std::vector<juce::String> files, folders;
};

class RecentFilesScreens : public testing::Test
{
protected:
    RecentFilesScreens() { services.setMainComponent (&window); }

    vyr::RecentFileSelector& open (const juce::String& kind)
    {
        vyr::RecentFileSelector::show ("Open recent audio file", kind, &chooser);
        return test::find<vyr::RecentFileSelector> (test::waitForModal<juce::Component>());
    }

    test::ScopedLook look;
    test::TestServices services;
    test::TestWindow window { { 50, 50, 1000, 700 } };
    Chooser chooser;
};
} // namespace

TEST_F (RecentFilesScreens, AKindWithNoFilesSaysSoOnItsOnlyTab)
{
    auto& selector = open ("vyr.unheard.of");

    EXPECT_EQ (selector.getTabs().getNumTabs(), 1);
    EXPECT_EQ (selector.getTabs().getTabNames(), juce::StringArray ("Recent files"));
    EXPECT_EQ (services.getRecentFiles ("vyr.unheard.of").getNumFiles(), 0);
    test::takeSnapshot (selector, "recent-files-empty");

    // The list in front of the page must let its text show.
    auto& page = *selector.getTabs().getTabContentComponent (0);
    EXPECT_GT (test::countPixels (test::takeSnapshot (page), look->textColour), 20);
}

TEST_F (RecentFilesScreens, ChoosingARowTellsTheListenerAndThenCloses)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("loops");
    const auto other = folder.getSiblingFile ("songs");
    services.registerRecentKind ("vyr.audio");

    for (const auto* name : { "groove.wav", "ballad.flac" })
        services.addRecentFile ("vyr.audio", cmn::FileURL (folder.getChildFile (name)));

    services.addRecentFile ("vyr.audio", cmn::FileURL (other.getChildFile ("riff.wav")));

    auto& selector = open ("vyr.audio");
    ASSERT_EQ (selector.getTabs().getNumTabs(), 2);
    test::takeSnapshot (selector, "recent-files");

    auto& files = test::find<cmn::AppListBox> (*selector.getTabs().getTabContentComponent (0));
    EXPECT_EQ (files.getModel()->getNumRows(), 3);
    EXPECT_EQ (files.getViewport()->getViewedComponent()->getHeight(), 3 * files.getRowHeight())
        << "the list shows every row";

    // The keyboard chooses as a click does.
    files.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    EXPECT_THAT (chooser.files, ElementsAre (cmn::FileURL (other.getChildFile ("riff.wav")).getAddressText()));

    const juce::Component::SafePointer<juce::Component> shown (&selector);
    ASSERT_TRUE (test::waitUntil ([&] { return shown == nullptr; }));

    auto& again = open ("vyr.audio");
    again.getTabs().setCurrentTabIndex (1);
    auto& folders = test::find<cmn::AppListBox> (*again.getTabs().getTabContentComponent (1));
    EXPECT_EQ (folders.getModel()->getNumRows(), 2);
    folders.selectRow (1);
    EXPECT_THAT (chooser.folders, ElementsAre (folder.getFullPathName()));
}

TEST_F (RecentFilesScreens, ANarrowMainWindowNarrowsTheSelector)
{
    window.setSize (cmn::charWidthUnits (30), 700);
    vyr::RecentFileSelector selector ("vyr.audio");
    EXPECT_EQ (selector.getWidth(), window.getWidth());
    EXPECT_EQ (selector.getHeight(), cmn::textHeightUnits (26));
}

//==============================================================================
namespace
{
struct UpdatingClient : cmn::ClientWndBase
{
    juce::String getLatestVersionURL() override { return cmn::OnlineUtils::getSiteURL() + "/korvane_vrd.json"; }
    std::shared_ptr<cmn::LobbyViewBase> createLobbyView() override { return nullptr; }
    std::shared_ptr<cmn::ViewBase> createWelcomeView() override { return std::make_shared<cmn::ViewBase>(); }
    std::shared_ptr<cmn::EditorViewBase> createEditorView (std::shared_ptr<cmn::DocBase>) override { return nullptr; }
    void documentChanged (std::shared_ptr<cmn::DocBase>) override {}
    void viewChanged (std::shared_ptr<cmn::ViewBase>) override {}
};
} // namespace

TEST (UpdateDialogScreens, ANewerVersionShowsItsNotesAndOKOpensItsPage)
{
    test::ScopedLook look;
    test::TestServices services;
    test::LoopbackHttpServer server;
    services.getSettings().setValue (cmn::OnlineUtils::siteAddressKey, server.getAddress());
    server.setReply ("/korvane_vrd.json",
                     { 200, R"({ "Linux": { "version": "1.5.0", "url": "https://example.com/vorda-1.5.0",
                                  "notes": "New:\n- a tape delay\n- faster reverbs\n- the tuner reads a low B\n- fixes",
                                  "size": 48000000 } })" });

    juce::StringArray opened;
    const platform::ScopedOpener opener (
        [&] (const juce::String& address)
        {
            opened.add (address);
            return true;
        });

    for (const auto* button : { "Cancel", "OK" })
    {
        UpdatingClient client;
        client.initialise();
        client.checkForUpdates (false);

        auto& dialog = test::find<cmn::LatestVersionUserDialog> (test::waitForModal<juce::DialogWindow>());
        auto& notes = test::find<juce::TextEditor> (dialog);
        EXPECT_TRUE (notes.getText().contains ("a tape delay"));
        EXPECT_TRUE (notes.isReadOnly());

        if (juce::String (button) == "Cancel")
            test::takeSnapshot (dialog, "update-dialog");

        const juce::Component::SafePointer<juce::Component> shown (&dialog);
        test::click (test::findButton (dialog, button));
        ASSERT_TRUE (test::waitUntil ([&] { return shown == nullptr; }));
    }

    EXPECT_EQ (opened, juce::StringArray ("https://example.com/vorda-1.5.0"));
    EXPECT_THAT (services.takeMessageTexts(), IsEmpty());
}
