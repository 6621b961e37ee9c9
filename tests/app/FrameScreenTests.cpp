#include "app/Application.h"
#include "app/FrameWndBase.h"
#include "support/Screen.h"
#include "support/VirtualDisplay.h"

#include <gmock/gmock.h>

namespace
{
using cmn::ClientWndBase;
using cmn::FrameWndBase;
using ViewKind = cmn::ClientWndBase::ViewKind;
using testing::ElementsAre;

constexpr int shortcutCommand = 0x7001, settingsCommand = 0x7002;

struct Menu : juce::MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return { "Preset" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};

struct View : cmn::ViewBase
{
    explicit View (juce::Colour colourToFill) : colour (colourToFill) {}
    void paint (juce::Graphics& g) override { g.fillAll (colour); }
    juce::MenuBarModel* getMenuBarModel() override { return menu.get(); }

    juce::Colour colour;
    std::unique_ptr<Menu> menu;
};

struct Lobby : cmn::LobbyViewBase
{
    Lobby() { setWantsKeyboardFocus (true); }
    void showPage (int pageId, int itemId, ClientWndBase&) override { requests.emplace_back (pageId, itemId); }
    void selectPage (int pageId, int itemId) override { requests.emplace_back (pageId, itemId); }
    void createPages (int, ClientWndBase*) override {}
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkred); }

    std::vector<std::pair<int, int>> requests;
};

struct Editor : cmn::EditorViewBase
{
    explicit Editor (std::shared_ptr<cmn::DocBase> edited)
    {
        document = std::move (edited);
        menu = std::make_unique<Menu>();
        setWantsKeyboardFocus (true);
    }

    bool canClose (bool) override { return true; }
    void lobbyShown (bool shown) override { lobbyShownLog.push_back (shown); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgreen); }
    juce::MenuBarModel* getMenuBarModel() override { return menu.get(); }

    std::vector<bool> lobbyShownLog;
    std::unique_ptr<Menu> menu;
};

struct Client : ClientWndBase
{
    bool initialise() override
    {
        ClientWndBase::initialise();
        showInitialView();

        if (auto* app = cmn::AppBase::peekInstance())
            addKeyListener (app->getCommandManager().getKeyMappings());

        return true;
    }

    juce::String getLatestVersionURL() override { return {}; }
    std::shared_ptr<cmn::LobbyViewBase> createLobbyView() override { return lastLobby = std::make_shared<Lobby>(); }

    std::shared_ptr<cmn::ViewBase> createWelcomeView() override
    {
        ++welcomesMade;
        return std::make_shared<View> (juce::Colours::darkblue);
    }

    std::shared_ptr<cmn::EditorViewBase> createEditorView (std::shared_ptr<cmn::DocBase> document) override
    {
        return refuseEditors ? nullptr : std::make_shared<Editor> (std::move (document));
    }

    void documentChanged (std::shared_ptr<cmn::DocBase> document) override { documents.push_back (document); }
    void viewChanged (std::shared_ptr<cmn::ViewBase> view) override { views.push_back (view.get()); }
    void editorShownFirstTime() override { ++firstEditorShowings; }

    void runPendingAction() override
    {
        ++pendingActionRuns;
        ClientWndBase::runPendingAction();
    }

    // A shortcut of its own, to see when the keys are off, and one of a command that acts on the settings.
    void getAllCommands (juce::Array<juce::CommandID>& commands) override
    {
        commands.add (shortcutCommand, settingsCommand);
    }

    void getCommandInfo (juce::CommandID command, juce::ApplicationCommandInfo& info) override
    {
        if (command == shortcutCommand || command == settingsCommand)
            info.setInfo ("Shortcut", "", "", 0);
    }

    bool isSettingsCommand (juce::CommandID command) const override { return command == settingsCommand; }

    bool perform (const InvocationInfo& info) override
    {
        ++(info.commandID == settingsCommand ? settingsShortcuts : shortcuts);
        return true;
    }

    std::vector<std::shared_ptr<cmn::DocBase>> documents;
    std::vector<juce::Component*> views;
    std::shared_ptr<Lobby> lastLobby;
    int welcomesMade = 0, firstEditorShowings = 0, pendingActionRuns = 0, shortcuts = 0, settingsShortcuts = 0;
    bool refuseEditors = false;
};

struct App : cmn::AppBase
{
    std::unique_ptr<juce::Component> createMainWindow (const juce::String&) override
    {
        auto client = std::make_shared<Client>();
        client->initialise();
        return std::make_unique<FrameWndBase> ("Frame", client);
    }

    void quitRequested() override { ++quitRequests; }
    int quitRequests = 0;
};

class FrameScreens : public testing::Test
{
protected:
    void start (const juce::String& windowPos = {})
    {
        app.initialise();

        if (windowPos.isNotEmpty())
            app.getSettings().setValue ("wnd.pos", windowPos);

        app.startApplication ({});
        test::handleScreenEvents();
    }

    FrameWndBase& getFrame() { return *dynamic_cast<FrameWndBase*> (app.getMainWindow()); }
    Client& getClient() { return *dynamic_cast<Client*> (getFrame().getClient().get()); }

    juce::MenuBarModel* getMenuBarModel()
    {
        auto* bar = dynamic_cast<juce::MenuBarComponent*> (getFrame().getMenuBarComponent());
        return bar != nullptr ? bar->getModel() : nullptr;
    }

    void showAndWait (ViewKind kind, std::shared_ptr<cmn::DocBase> document = {}, int pageId = 0)
    {
        getClient().showView (kind, std::move (document), pageId);
        ASSERT_TRUE (test::waitUntil ([&] { return getClient().getViewKind() == kind; }));
        test::deliverPostedMessages();
    }

    test::WindowManager windowManager;
    App& app = *new App;
    cmn::Application application { std::unique_ptr<cmn::AppBase> (&app) };
};
} // namespace

TEST_F (FrameScreens, MessageBoxesStayInFrontOfTheWindowThatTheyBlock)
{
    const auto stacking = [] (juce::Component& window) { return test::getStackingPlace (window.getWindowHandle()); };

    const auto allInFront = [&]
    {
        test::handleScreenEvents();
        const auto windowPlace = stacking (getFrame());
        auto inFront = windowPlace >= 0 && juce::Component::getNumCurrentlyModalComponents() > 0;

        for (int i = 0; i < juce::Component::getNumCurrentlyModalComponents(); ++i)
            inFront = inFront && stacking (*juce::Component::getCurrentlyModalComponent (i)) > windowPlace;

        return inFront;
    };

    // As on a full disk at the first start: the boxes are asked for before the window appears.
    app.initialise();
    cmn::AppBase::showErrorMessageAsync ("Write error! One");
    cmn::AppBase::showErrorMessageAsync ("Write error! Two");
    test::deliverPostedMessages();
    ASSERT_EQ (juce::Component::getNumCurrentlyModalComponents(), 2);

    app.startApplication ({});
    EXPECT_TRUE (test::waitUntil (allInFront));

    // Raising the blocked window, and answering one box, leave the other in front.
    getFrame().toFront (true);
    EXPECT_TRUE (test::waitUntil (allInFront));

    const juce::Component::SafePointer box (
        dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()));
    ASSERT_NE (box, nullptr);
    box->triggerButtonClick ("OK");
    ASSERT_TRUE (test::waitUntil ([&] { return box == nullptr; }));
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 1);
    EXPECT_TRUE (test::waitUntil (allInFront));
}

TEST_F (FrameScreens, TheWelcomeViewComesFirstWithoutASlide)
{
    start();
    auto& client = getClient();

    EXPECT_EQ (client.getViewKind(), ViewKind::welcome);
    EXPECT_EQ (client.getCurrentView(), client.getWelcomeView());
    EXPECT_EQ (client.getBounds().getWidth(), getFrame().getContentComponent()->getWidth());
    EXPECT_EQ (client.getCurrentView()->getBounds(), client.getLocalBounds());
    EXPECT_EQ (client.views, std::vector<juce::Component*> { client.getWelcomeView().get() });
    EXPECT_EQ (app.getMainComponent(), &client);
    EXPECT_EQ (client.getDocument(), nullptr);

    test::takeSnapshot (getFrame(), "frame-welcome");
}

TEST_F (FrameScreens, AnEditorThatCannotBeMadeLeavesTheViewAsItIs)
{
    start();
    auto& client = getClient();
    client.refuseEditors = true;

    client.showView (ViewKind::editor, std::make_shared<cmn::DocBase>());
    test::deliverPostedMessages();

    EXPECT_EQ (client.getViewKind(), ViewKind::welcome);
    EXPECT_EQ (client.getCurrentView(), client.getWelcomeView());
    EXPECT_EQ (client.getEditorView(), nullptr);
    EXPECT_EQ (client.firstEditorShowings, 0);
}

TEST_F (FrameScreens, TheEditorSlidesInAndItsFirstShowingIsAnnouncedOnce)
{
    start();
    auto& client = getClient();
    const auto document = std::make_shared<cmn::DocBase>();

    client.showView (ViewKind::editor, document);
    EXPECT_EQ (client.getViewKind(), ViewKind::switching);
    EXPECT_EQ (client.getEditorView(), nullptr) << "not current before the slide ends";

    ASSERT_TRUE (test::waitUntil ([&] { return client.getViewKind() == ViewKind::editor; }));
    test::deliverPostedMessages();

    EXPECT_EQ (client.getEditorView()->getDocument(), document);
    EXPECT_EQ (client.getEditorView()->getBounds(), client.getLocalBounds());
    EXPECT_THAT (client.documents, ElementsAre (document));
    EXPECT_EQ (client.firstEditorShowings, 1);
    EXPECT_EQ (getMenuBarModel(), client.getEditorView()->getMenuBarModel());

    // Another document's editor replaces this one; the first showing was only once.
    const juce::Component::SafePointer<juce::Component> first (client.getEditorView().get());
    const auto second = std::make_shared<cmn::DocBase>();
    showAndWait (ViewKind::editor, second);

    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_THAT (client.documents, ElementsAre (document, second));
    EXPECT_EQ (client.firstEditorShowings, 1);

    showAndWait (ViewKind::welcome);
    EXPECT_EQ (client.getEditorView(), nullptr);
    EXPECT_THAT (client.documents, ElementsAre (document, second, nullptr));
    EXPECT_EQ (getMenuBarModel(), nullptr);
    EXPECT_EQ (client.welcomesMade, 1);
}

TEST_F (FrameScreens, TheSettingsHideTheMenuAndTheShortcutsAndGiveThemBackWhenLeft)
{
    start();
    auto& client = getClient();
    auto& commands = app.getCommandManager();
    commands.registerAllCommandsForTarget (&client);
    commands.getKeyMappings()->addKeyPress (shortcutCommand, juce::KeyPress ('k'));
    commands.getKeyMappings()->addKeyPress (settingsCommand, juce::KeyPress ('j'));

    const auto document = std::make_shared<cmn::DocBase>();
    showAndWait (ViewKind::editor, document);
    auto editor = std::dynamic_pointer_cast<Editor> (client.getEditorView());

    const auto pressShortcut = [&] (const char* key = "k")
    {
        client.getCurrentView()->grabKeyboardFocus();
        test::pressKey (key);
        test::deliverPostedMessages();
        return std::exchange (*key == 'k' ? client.shortcuts : client.settingsShortcuts, 0);
    };
    EXPECT_EQ (pressShortcut(), 1);
    EXPECT_EQ (pressShortcut ("j"), 1);

    client.showLobbyPage (5);
    EXPECT_EQ (client.getLobbyView(), nullptr) << "the request is posted";
    ASSERT_TRUE (test::waitUntil ([&] { return client.getViewKind() == ViewKind::lobby; }));

    EXPECT_THAT (client.lastLobby->requests, ElementsAre (std::pair (5, 0)));
    EXPECT_THAT (editor->lobbyShownLog, ElementsAre (true));
    EXPECT_EQ (getMenuBarModel(), nullptr);
    EXPECT_EQ (client.getEditorView(), editor) << "the editor waits behind the settings";
    EXPECT_EQ (pressShortcut(), 0);
    EXPECT_EQ (pressShortcut ("j"), 1) << "it acts on the settings themselves";
    test::takeSnapshot (getFrame(), "frame-lobby");

    // A second request selects the page in the open settings.
    client.showLobbyPage (2);
    test::deliverPostedMessages();
    EXPECT_THAT (client.lastLobby->requests, ElementsAre (std::pair (5, 0), std::pair (2, 0)));

    client.quitAfterLobby();
    EXPECT_EQ (app.quitRequests, 0);
    client.showDefaultView();
    ASSERT_TRUE (test::waitUntil ([&] { return client.getViewKind() == ViewKind::editor; }));
    test::deliverPostedMessages();

    EXPECT_EQ (client.getEditorView(), editor);
    EXPECT_EQ (client.getLobbyView(), nullptr);
    EXPECT_THAT (editor->lobbyShownLog, ElementsAre (true, false));
    EXPECT_EQ (getMenuBarModel(), editor->getMenuBarModel());
    EXPECT_EQ (app.quitRequests, 1);
    EXPECT_EQ (client.pendingActionRuns, 1);
    EXPECT_EQ (pressShortcut(), 1);
    EXPECT_EQ (pressShortcut ("j"), 1);
    EXPECT_THAT (client.documents, ElementsAre (document)) << "the document never changed";
}

TEST_F (FrameScreens, ARequestDuringASlideFinishesItFirstAndTheCurrentViewIsLeftAlone)
{
    start();
    auto& client = getClient();
    const auto document = std::make_shared<cmn::DocBase>();

    client.showDefaultView();
    EXPECT_EQ (client.getViewKind(), ViewKind::welcome) << "only the settings have a default view to go to";

    client.showView (ViewKind::editor, document);
    ASSERT_EQ (client.getViewKind(), ViewKind::switching);
    client.showView (ViewKind::lobby, document, 1);

    EXPECT_EQ (client.getEditorView()->getDocument(), document) << "the first switch is complete";
    ASSERT_TRUE (test::waitUntil ([&] { return client.getViewKind() == ViewKind::lobby; }));

    const auto views = client.views;
    client.showView (ViewKind::lobby, document, 1);
    client.showView (ViewKind::welcome);
    ASSERT_TRUE (test::waitUntil ([&] { return client.getViewKind() == ViewKind::welcome; }));
    EXPECT_EQ (client.views.size(), views.size() + 2) << "the second lobby request made a new settings view";
}

TEST (ClientWindow, OffScreenSwitchesCompleteAtOnce)
{
    test::ScopedLook look;
    Client client;
    client.initialise();
    const auto document = std::make_shared<cmn::DocBase>();

    client.showView (ViewKind::editor, document);
    EXPECT_EQ (client.getViewKind(), ViewKind::editor);
    client.showView (ViewKind::lobby, document, 3);
    EXPECT_EQ (client.getViewKind(), ViewKind::lobby);
    client.showDefaultView();
    EXPECT_EQ (client.getViewKind(), ViewKind::editor);
    EXPECT_EQ (client.getCurrentView()->getBounds(), client.getLocalBounds());
    EXPECT_EQ (client.getLocalBounds(), juce::Rectangle<int> (1366, 768));
}

//==============================================================================
TEST (FrameState, OnlyFourNumbersWithAPositiveSizePlaceTheWindowAndFourMoreGiveItsFrame)
{
    using Place = std::optional<juce::Rectangle<int>>;
    using Frame = std::optional<juce::BorderSize<int>>;

    struct Case
    {
        const char* text;
        bool maximised;
        Place bounds;
        Frame frame;
    };

    for (const auto& [text, maximised, bounds, frame] : {
             Case { "120 80 1366 768", false, juce::Rectangle<int> (120, 80, 1366, 768), Frame() },
             Case { "fs 120 80 1366 768", true, juce::Rectangle<int> (120, 80, 1366, 768), Frame() },
             Case { "FS\t120\n80  1366\r768", true, juce::Rectangle<int> (120, 80, 1366, 768), Frame() },
             Case { "120 80 1366 768 frame 30 2 5 1", false, juce::Rectangle<int> (120, 80, 1366, 768),
                    juce::BorderSize<int> (30, 2, 5, 1) },
             Case { "120 80 1366 768 frame 30 2 5", false, juce::Rectangle<int> (120, 80, 1366, 768), Frame() },
             Case { "fs 120 80 1366", true, Place(), Frame() },
             Case { "120 80 1366 768 5", false, Place(), Frame() },
             Case { "120 80 0 768", false, Place(), Frame() },
             Case { "120 80 1366 -1", false, Place(), Frame() },
             Case { "a b c d", false, Place(), Frame() },
             Case { "", false, Place(), Frame() },
         })
    {
        const auto place = FrameWndBase::parseStateText (text);
        EXPECT_EQ (place.maximised, maximised) << text;
        EXPECT_EQ (place.bounds, bounds) << text;
        EXPECT_EQ (place.frame, frame) << text;
    }
}

TEST (FrameState, ARectangleOffTheDisplaysIsPulledOntoTheNearest)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    EXPECT_EQ (FrameWndBase::fitOntoDisplays ({ 100, 100, 800, 600 }), juce::Rectangle<int> (100, 100, 800, 600));
    EXPECT_EQ (FrameWndBase::fitOntoDisplays ({ screen.getRight() + 5000, 100, 800, 600 }),
               juce::Rectangle<int> (screen.getRight() - 800, 100, 800, 600));
    EXPECT_EQ (FrameWndBase::fitOntoDisplays ({ -9000, -9000, 5000, 3000 }), screen);
    EXPECT_EQ (FrameWndBase::fitOntoDisplays ({ screen.getRight() - 10, screen.getBottom() - 10, 800, 600 }),
               juce::Rectangle<int> (screen.getRight() - 800, screen.getBottom() - 600, 800, 600))
        << "a corner of 10 by 10 pixels cannot be grabbed";
    EXPECT_EQ (FrameWndBase::fitOntoDisplays ({ screen.getRight() - 10, 100, 800, 600 }),
               juce::Rectangle<int> (screen.getRight() - 10, 100, 800, 600))
        << "a strip of 10 by 600 pixels can";
}

TEST_F (FrameScreens, TheWindowOpensWhereItWasLeftAndStoresItsPlaceWhenItGoes)
{
    start ("140 90 1200 700");
    ASSERT_TRUE (test::waitUntil ([&] { return getFrame().isShowing(); }));

    // The window manager may put its frame where the window was asked to go.
    EXPECT_TRUE (test::waitUntil (
        [&] {
            return getFrame().getPosition().getDistanceFrom ({ 140, 90 }) < 40;
        }))
        << getFrame().getBounds().toString();
    EXPECT_EQ (getFrame().getWidth(), 1200);
    EXPECT_EQ (getFrame().getHeight(), 700);

    getFrame().setBounds (200, 150, 1100, 650);
    test::handleScreenEvents();
    const auto moved = getFrame().getBounds();
    app.closeApplication();

    const auto stored = app.getSettings().getValue ("wnd.pos");
    EXPECT_FALSE (FrameWndBase::parseStateText (stored).maximised) << stored;
    EXPECT_EQ (FrameWndBase::parseStateText (stored).bounds, std::optional (moved)) << stored;
}

TEST_F (FrameScreens, AWindowAsLargeAsTheDisplayIsShrunkUntilItsTitleBarAndBorderFitToo)
{
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    start (area.toString());
    auto& frame = getFrame();

    const auto outerBounds = [&]
    {
        const auto* peer = frame.getPeer();
        const auto border = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();
        return border && border->getTopAndBottom() > 0 ? std::optional (border->addedTo (frame.getBounds()))
                                                       : std::nullopt;
    };

    ASSERT_TRUE (test::waitUntil ([&] { return outerBounds().has_value() && area.contains (*outerBounds()); }))
        << frame.getBounds().toString() << " in " << area.toString();
    EXPECT_GT (frame.getHeight(), area.getHeight() - 100) << "only the frame's own size is taken off";
}

TEST_F (FrameScreens, AMaximisedWindowReturnsToItsStoredPlace)
{
    start ("fs 150 100 1100 650");
    auto& frame = getFrame();
    ASSERT_TRUE (test::waitUntil ([&] { return frame.isFullScreen(); }));
    EXPECT_TRUE (frame.getStateText().startsWith ("fs "));

    frame.setFullScreen (false);
    ASSERT_TRUE (test::waitUntil ([&] { return frame.getBounds().getWidth() == 1100; }));
    EXPECT_EQ (FrameWndBase::parseStateText (frame.getStateText()).bounds,
               std::optional (juce::Rectangle<int> (150, 100, 1100, 650)));
}

TEST_F (FrameScreens, TheCloseButtonAsksTheApplicationToQuit)
{
    start ("garbage");
    auto& frame = getFrame();

    EXPECT_GE (frame.getWidth(), 1024) << "the resize limits keep a window that had no usable place";
    EXPECT_EQ (frame.getConstrainer()->getMinimumWidth(), 1024);
    EXPECT_EQ (frame.getConstrainer()->getMinimumHeight(), 640);

    frame.closeButtonPressed();
    EXPECT_EQ (app.quitRequests, 1);
}
