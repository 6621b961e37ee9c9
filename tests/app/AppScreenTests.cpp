#include "app/Application.h"
#include "app/EditorViewBase.h"
#include "app/LanguagePrefs.h"
#include "app/WelcomeViewBase.h"
#include "support/Hardship.h"
#include "support/MessageLoop.h"
#include "support/Screen.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/ModalDialogs.h"

#include <gmock/gmock.h>

namespace
{
using cmn::AppBase;
using Kind = cmn::DismissibleDialog::Kind;

struct PaintCounter : juce::Component
{
    void paint (juce::Graphics&) override { ++paints; }
    int paints = 0;
};

struct App : AppBase
{
    std::unique_ptr<juce::Component> createMainWindow (const juce::String&) override
    {
        auto window = std::make_unique<PaintCounter>();
        window->setSize (400, 300);
        window->addToDesktop (0);
        setMainComponent (window.get());
        return window;
    }

    void welcomeViewShown() override { ++welcomes; }
    int welcomes = 0;
};

struct Dialog : juce::Component, cmn::DismissibleDialog
{
    Dialog (Kind kindToReport, juce::Component& parent) : kind (kindToReport) { parent.addAndMakeVisible (this); }

    Kind getDialogKind() const override { return kind; }
    void dismissAsync() override { ++dismissals; }

    Kind kind;
    int dismissals = 0;
};

class AppScreens : public testing::Test
{
protected:
    AppScreens()
    {
        app.initialise();
        app.startApplication ({});
    }

    static juce::AlertWindow& getPostedBox()
    {
        test::deliverPostedMessages();
        auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        return box != nullptr ? *box : throw std::runtime_error ("No message box is open");
    }

    static void press (const juce::String& button)
    {
        const juce::Component::SafePointer box (&getPostedBox());
        box->triggerButtonClick (button);
        ASSERT_TRUE (test::waitUntil ([&] { return box == nullptr; }));
    }

    App& app = *new App;
    cmn::Application application { std::unique_ptr<AppBase> (&app) };
};
} // namespace

TEST_F (AppScreens, AChosenLanguageRepaintsTheWindowEvenWhenTheChooserHasGone)
{
    auto& localization = app.getLocalization();
    ASSERT_TRUE (localization.getLanguagesFolder()
                     .getChildFile ("Deutsch.vrd_lang")
                     .replaceWithText ("language: Deutsch\n\"Help\" = \"Hilfe\"\n"));
    localization.scanLanguageFiles();
    ASSERT_EQ (localization.getLanguages().size(), 2u);

    auto& window = static_cast<PaintCounter&> (*app.getMainWindow());
    ASSERT_TRUE (test::waitUntil ([&] { return window.paints > 0; }));
    test::letTimePass (100);
    window.paints = 0;

    // The choice takes effect in a posted message, which finds the chooser gone.
    auto chooser = std::make_unique<cmn::LanguagePrefs> (juce::String());
    chooser->getLanguageBox().setSelectedId (2, juce::sendNotificationSync);
    chooser = nullptr;
    ASSERT_EQ (window.paints, 0);

    EXPECT_TRUE (test::waitUntil ([&] { return window.paints > 0; }));
    EXPECT_EQ (localization.getCurrentLanguage().name, "Deutsch");
    localization.selectLanguageFile ({});
}

TEST_F (AppScreens, TheLookIsDarkUnlessTheSettingsSayOtherwise)
{
    const auto getMenuColour = [] { return juce::Component().findColour (juce::PopupMenu::backgroundColourId); };
    EXPECT_EQ (getMenuColour(), juce::Colour (0xff171717));

    app.getSettings().setValue ("dark.theme", false);
    app.initialise();
    EXPECT_EQ (getMenuColour(), juce::Colour (0xfff2f2f2));
}

TEST_F (AppScreens, AFullClientDialogNeedsContentAndAMainComponent)
{
    const auto show = [this] (auto content)
    { return app.showFullClientDialog ("Title", std::move (content), true, true, 0.25f); };

    EXPECT_FALSE (show (nullptr));
    ASSERT_TRUE (show (std::make_unique<juce::Component>()));
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent()->getScreenBounds(),
               app.getMainWindow()->getScreenBounds());

    app.closeApplication();
    test::deliverPostedMessages();
    EXPECT_FALSE (show (std::make_unique<juce::Component>()));
}

TEST_F (AppScreens, NoDialogsContentOutlivesTheApplication)
{
    std::vector<juce::Component::SafePointer<juce::Component>> contents;

    const auto makeContent = [&]
    {
        auto content = std::make_unique<juce::Component>();
        contents.emplace_back (content.get());
        return content;
    };

    app.showFullClientDialog ("Open", makeContent(), true, true, 0.25f);
    cmn::CallOutDialog::launch ("Open", makeContent(), {});
    cmn::CallOutDialog::launch ("Just closed", makeContent(), {})->exitModalState (0);

    app.closeApplication();

    for (const auto& content : contents)
        EXPECT_EQ (content.getComponent(), nullptr);
}

TEST_F (AppScreens, TheDevicePromptActsOnlyOnItsFirstButton)
{
    for (const juce::String button : { "Cancel", "OK" })
    {
        auto agreed = false;
        AppBase::askUserForAudioDeviceSelect ([&] { agreed = true; });

        EXPECT_EQ (getPostedBox().getAlertType(), juce::MessageBoxIconType::QuestionIcon);
        EXPECT_TRUE (getPostedBox().getDescription().endsWith ("(JACK or ALSA recommended)?"));
        press (button);
        EXPECT_EQ (agreed, button == "OK");
    }
}

TEST_F (AppScreens, ClosingTheApplicationCancelsEveryQuestion)
{
    std::vector<int> answers;

    for (int i = 0; i < 3; ++i)
        AppBase::showMessageAsync (
            "Sure?", [&] (int result) { answers.push_back (result); }, "Yes");

    test::deliverPostedMessages();
    ASSERT_EQ (juce::Component::getNumCurrentlyModalComponents(), 3);

    app.closeApplication();
    test::deliverPostedMessages();

    EXPECT_THAT (answers, testing::ElementsAre (0, 0, 0));
    EXPECT_EQ (app.getMainWindow(), nullptr);
}

TEST_F (AppScreens, SettingsThatCannotBeSavedAtQuitAreReportedBeforeTheProgramQuits)
{
    app.getSettings().setValue ("a.change", "that is not saved yet");

    {
        const test::FullDisk disk (10);
        app.quitRequested();
    }

    EXPECT_EQ (getPostedBox().getAlertType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE (getPostedBox().getDescription().contains ("Write error! The settings could not be saved.\n"))
        << getPostedBox().getDescription();
    EXPECT_TRUE (getPostedBox().getDescription().endsWith (": " + app.getSettings().getFile().getFullPathName()));
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());

    press ("OK");
    EXPECT_TRUE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());
}

TEST_F (AppScreens, AQuitRequestClosesDialogsFirstAndTheEditorMayRefuse)
{
    struct UnsavedEditor : cmn::EditorViewBase
    {
        bool canClose (bool askUser) override { return ! (wasAsked = askUser); }
        void lobbyShown (bool) override {}

        bool wasAsked = false;
    } editor;

    app.getMainComponent()->addChildComponent (editor);
    AppBase::showErrorMessageAsync ("Something failed");
    const juce::Component::SafePointer box (&getPostedBox());

    application.systemRequestedQuit();
    EXPECT_FALSE (editor.wasAsked);

    EXPECT_TRUE (test::waitUntil ([&] { return editor.wasAsked; }));
    EXPECT_TRUE (box == nullptr);
    EXPECT_NO_THROW (test::deliverPostedMessages()) << "the message loop must still run";
}

TEST_F (AppScreens, OnlyAWelcomeViewOnScreenGivesTheStartSignal)
{
    cmn::WelcomeViewBase hidden, shown;
    app.getMainComponent()->addChildComponent (hidden);
    app.getMainComponent()->addAndMakeVisible (shown);

    ASSERT_TRUE (test::waitUntil ([&] { return app.welcomes > 0; }));
    juce::MessageManager::getInstance()->runDispatchLoopUntil (600); // another tick of both
    EXPECT_EQ (app.welcomes, 1);
}

TEST_F (AppScreens, ACallOutIsClosedBeforeAFullClientDialog)
{
    Dialog callOut (Kind::callOut, *app.getMainComponent());
    Dialog fullClient (Kind::fullClient, callOut);
    juce::Component content;
    fullClient.addAndMakeVisible (content);

    cmn::closeModalDialogs (&content, 1);
    EXPECT_EQ (std::pair (callOut.dismissals, fullClient.dismissals), std::pair (1, 0));

    app.getMainComponent()->addAndMakeVisible (fullClient);
    cmn::closeModalDialogs (&content, 1);
    EXPECT_EQ (std::pair (callOut.dismissals, fullClient.dismissals), std::pair (1, 1));

    callOut.enterModalState();
    fullClient.enterModalState();
    cmn::FloatingWindow::closeAll();
    EXPECT_EQ (std::pair (callOut.dismissals, fullClient.dismissals), std::pair (2, 1));
}
