#include "app/ClientWndBase.h"

#include "app/AppBase.h"
#include "app/OnlineUtils.h"
#include "base/MessageThreadCall.h"
#include "base/Version.h"
#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/FullClientDialog.h"

namespace cmn
{

namespace
{
constexpr int defaultWidth = 1366, defaultHeight = 768;
constexpr int slideMs = 300;
constexpr double slideStartSpeed = 12.0, slideEndSpeed = 0.0;

AppBase* getAppBase()
{
    return AppBase::peekInstance();
}

/** A look-and-feel change for a component that may not be in the hierarchy, which JUCE would not reach. */
void sendLookAndFeelChangeTo (juce::Component* view)
{
    if (view != nullptr)
        view->sendLookAndFeelChange();
}

juce::String getUpToDateText()
{
    return juce::translate ("The current version of \"_APP_\" is up to date.")
        .replace ("_APP_", Version().applicationName);
}
} // namespace

ClientWndBase::ClientWndBase() = default;

ClientWndBase::~ClientWndBase()
{
    for (auto* child : getChildren())
        if (auto* dialog = dynamic_cast<FullClientDialog*> (child))
            dialog->exitModalState (0);

    if (auto* services = AppServices::peekInstance(); services != nullptr && services->getMainComponent() == this)
        services->setMainComponent (nullptr);

    animator.removeChangeListener (this);
    animator.cancelAllAnimations (false);
    latestVersionChecker.reset();
}

bool ClientWndBase::initialise()
{
    setOpaque (true);

    // The address is asked for on the message thread, once the checker's thread has found the site: the window may be
    // closing while the thread runs, and only the message thread can tell.
    latestVersionChecker = std::make_unique<LatestVersionChecker> (
        [safeThis = juce::Component::SafePointer<ClientWndBase> (this)]() -> juce::String
        {
            OnlineUtils::getSiteURL();
            return callOnMessageThread<juce::String> (
                [safeThis]
                {
                    auto* client = safeThis.getComponent();
                    return client != nullptr ? client->getLatestVersionURL() : juce::String();
                });
        });
    latestVersionChecker->addListener (this);

    if (auto* services = AppServices::peekInstance(); services != nullptr && isMainWindowClient)
        services->setMainComponent (this);

    setSize (defaultWidth, defaultHeight);
    animator.addChangeListener (this);
    return true;
}

void ClientWndBase::quitAfterLobby()
{
    pendingAction = []
    {
        if (auto* app = getAppBase())
            app->quitRequested();
    };
}

void ClientWndBase::runPendingAction()
{
    if (auto action = std::exchange (pendingAction, nullptr))
        action();
}

std::shared_ptr<DocBase> ClientWndBase::getDocument()
{
    return editorView != nullptr ? editorView->getDocument() : nullptr;
}

//==============================================================================
juce::Rectangle<int> ClientWndBase::lobbyParking() const
{
    return getLocalBounds().translated (-getWidth() - 1, 0);
}

juce::Rectangle<int> ClientWndBase::editorParking() const
{
    return getLocalBounds().translated (getWidth() + 1, 0);
}

void ClientWndBase::finishRunningSlides()
{
    if (! animator.isAnimating())
        return;

    for (auto* child : getChildren())
        if (animator.isAnimating (child))
            animator.cancelAnimation (child, true);

    switchView();
}

std::shared_ptr<ViewBase> ClientWndBase::chooseNextView (ViewKind kind, const std::shared_ptr<DocBase>& document,
                                                         int pageId, int itemId)
{
    switch (kind)
    {
        case ViewKind::lobby:
        {
            auto lobby = createLobbyView();

            if (lobby != nullptr)
            {
                lobby->showPage (pageId, itemId, *this);
                addChildComponent (lobby.get());
            }

            return lobby;
        }

        case ViewKind::welcome:
            return getWelcomeView();

        case ViewKind::editor:
        {
            if (editorView != nullptr && editorView->getDocument() == document)
            {
                editorView->setBounds (getLocalBounds());
                editorView->setVisible (true);

                if (welcomeView != nullptr && welcomeView->getParentComponent() == this)
                    welcomeView->toBehind (editorView.get());

                return editorView;
            }

            auto editor = createEditorView (document);

            if (editor == nullptr)
                return nullptr;

            editor->addChangeListener (this);
            addAndMakeVisible (editor.get());
            editor->setBounds (getLocalBounds());

            if (viewKind == ViewKind::lobby && lobbyView != nullptr)
                editor->toBehind (lobbyView.get());

            return editor;
        }

        case ViewKind::none:
        case ViewKind::switching:
            break;
    }

    jassertfalse; // no view of that kind
    return nullptr;
}

void ClientWndBase::showView (ViewKind kind, std::shared_ptr<DocBase> document, int pageId, int itemId)
{
    finishRunningSlides();

    if (editorView != nullptr)
        editorView->aboutToSwitch();

    nextView = chooseNextView (kind, document, pageId, itemId);

    if (nextView == nullptr || nextView == currentView)
    {
        nextView = nullptr;
        return;
    }

    if (nextView == welcomeView)
    {
        if (currentView == nullptr)
            return switchView();

        if (welcomeView->getParentComponent() != this)
            addChildComponent (welcomeView.get());

        welcomeView->setBounds (getLocalBounds());
        welcomeView->setVisible (true);
    }

    viewKind = ViewKind::none;

    if (! isShowing())
        return switchView();

    currentView->aboutToSwitch();
    nextView->aboutToSwitch();

    if (startSlide())
        viewKind = ViewKind::switching;
    else
        switchView();
}

bool ClientWndBase::startSlide()
{
    const auto nextIsLobby = std::dynamic_pointer_cast<LobbyViewBase> (nextView) != nullptr;
    const auto currentIsLobby = std::dynamic_pointer_cast<LobbyViewBase> (currentView) != nullptr;
    const auto nextIsNewEditor =
        std::dynamic_pointer_cast<EditorViewBase> (nextView) != nullptr && nextView != editorView;
    const auto currentIsEditor = std::dynamic_pointer_cast<EditorViewBase> (currentView) != nullptr;

    if (nextIsLobby && ! currentIsLobby)
    {
        if (isMainWindowClient)
            setMenuBar (nullptr);

        if (editorView != nullptr)
            editorView->lobbyShown (true);

        nextView->setBounds (lobbyParking());
        bringForward (*nextView);
        slide (*nextView, getLocalBounds());
    }
    else if (currentIsLobby)
    {
        slide (*currentView, lobbyParking());
    }
    else if (nextIsNewEditor)
    {
        nextView->setBounds (editorParking());
        bringForward (*nextView);
        slide (*nextView, getLocalBounds());
    }
    else if (currentIsEditor)
    {
        slide (*currentView, editorParking());
    }
    else
    {
        return false;
    }

    return true;
}

void ClientWndBase::slide (ViewBase& view, juce::Rectangle<int> target)
{
    animator.animateComponent (&view, target, 1.0f, slideMs, true, slideStartSpeed, slideEndSpeed);
}

void ClientWndBase::bringForward (ViewBase& view)
{
    if (view.getParentComponent() != this)
        addChildComponent (view);

    view.setVisible (true);
    view.toFront (juce::Component::getNumCurrentlyModalComponents() == 0);
}

void ClientWndBase::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &animator && ! animator.isAnimating() && nextView != nullptr)
        switchView();
}

//==============================================================================
void ClientWndBase::discardEditorView()
{
    if (editorView == nullptr)
        return;

    editorView->removeChangeListener (this);
    removeChildComponent (editorView.get());
    editorView = nullptr;
}

void ClientWndBase::discardLobbyView()
{
    if (lobbyView == nullptr)
        return;

    removeChildComponent (lobbyView.get());
    lobbyView = nullptr;
}

void ClientWndBase::hideCurrentView()
{
    if (currentView == nullptr)
        return;

    if (currentView == lobbyView && editorView != nullptr)
        editorView->lobbyShown (false);

    currentView->toBack();
    currentView->setVisible (false);
}

void ClientWndBase::makeNextViewCurrent()
{
    if (nextView == welcomeView)
    {
        viewKind = ViewKind::welcome;
        discardEditorView();
        discardLobbyView();
    }
    else if (auto editor = std::dynamic_pointer_cast<EditorViewBase> (nextView))
    {
        viewKind = ViewKind::editor;

        if (editor != editorView)
        {
            discardEditorView();
            editorView = editor;
        }

        discardLobbyView();
    }
    else if (auto lobby = std::dynamic_pointer_cast<LobbyViewBase> (nextView))
    {
        viewKind = ViewKind::lobby;
        lobbyView = lobby;
    }

    currentView = std::exchange (nextView, nullptr);
}

void ClientWndBase::switchView()
{
    if (nextView == nullptr)
        return;

    const auto previousDocument = getDocument();
    const auto previousView = currentView;
    const auto wasLobby = previousView != nullptr && previousView == lobbyView;

    hideCurrentView();
    makeNextViewCurrent();

    if (const auto document = getDocument(); document != previousDocument)
        documentChanged (document);

    currentView->aboutToActivate();
    bringForward (*currentView);

    if (auto* app = getAppBase(); app != nullptr && isMainWindowClient)
    {
        auto* model = currentView->getMenuBarModel();
        setMenuBar (model);

        if (model != nullptr)
            model->setApplicationCommandManagerToWatch (&app->getCommandManager());
    }

    resized();
    currentView->activated();

    if (currentView != previousView)
    {
        followViewWithKeys (wasLobby);
        viewChanged (currentView);
    }

    if (firstEditorPending && currentView == editorView)
    {
        firstEditorPending = false;
        postTo (*this, [] (ClientWndBase& client) { client.onFirstEditorShown(); });
    }

    if (wasLobby)
        postTo (*this, [] (ClientWndBase& client) { client.runPendingAction(); });
}

void ClientWndBase::onFirstEditorShown()
{
    if (currentView == nullptr)
        return;

    if (isShowing() || isOnDesktop())
        currentView->grabKeyboardFocus();

    if (auto* model = dynamic_cast<juce::MenuBarModel*> (currentView.get()))
        model->menuItemsChanged();

    editorShownFirstTime();
}

std::shared_ptr<ViewBase> ClientWndBase::getWelcomeView()
{
    if (welcomeView == nullptr)
        welcomeView = createWelcomeView();

    return welcomeView;
}

void ClientWndBase::showInitialView()
{
    nextView = getWelcomeView();

    if (nextView->getParentComponent() != this)
    {
        nextView->setVisible (true);
        addAndMakeVisible (nextView.get());
    }

    switchView();
}

void ClientWndBase::showDefaultView()
{
    if (viewKind != ViewKind::lobby)
        return;

    if (editorView != nullptr)
        showView (ViewKind::editor, editorView->getDocument());
    else
        showView (ViewKind::welcome);
}

void ClientWndBase::showLobbyPage (int pageId)
{
    postTo (*this,
            [pageId, document = getDocument()] (ClientWndBase& client)
            {
                if (client.lobbyView != nullptr)
                    client.lobbyView->selectPage (pageId, 0);
                else
                    client.showView (ViewKind::lobby, document, pageId, 0);
            });
}

//==============================================================================
void ClientWndBase::checkForUpdates (bool reportUpToDate)
{
    if (latestVersionChecker == nullptr)
        return;

    // A request of the user's during a quiet start-up check still deserves an answer.
    reportNextCheck = reportNextCheck || reportUpToDate;
    latestVersionChecker->startCheck();
}

void ClientWndBase::latestVersionCheckFinished (LatestVersionChecker& checker)
{
    if (! checker.hasFinished())
        return;

    const auto report = std::exchange (reportNextCheck, false);

    if (checker.isNewerVersionAvailable())
        checker.showUserDialog();
    else if (report && checker.hasValidDocument())
        AppBase::showInfoMessageAsync (getUpToDateText());
    else if (report)
        AppBase::showInfoMessageAsync (OnlineUtils::getConnectionErrorText (checker.wasInternetAvailable()));
}

//==============================================================================
void ClientWndBase::setMenuBar (juce::MenuBarModel* model)
{
    auto* app = getAppBase();
    auto* window = dynamic_cast<juce::DocumentWindow*> (app != nullptr ? app->getMainWindow() : nullptr);

    if (window == nullptr)
        window = findParentComponentOfClass<juce::DocumentWindow>();

    if (window == nullptr)
        return;

    window->setMenuBar (model);

    if (auto* bar = window->getMenuBarComponent())
        bar->setEnabled (true);

    if (model != nullptr)
        model->menuItemsChanged();
}

void ClientWndBase::parentHierarchyChanged()
{
    if (getParentComponent() == nullptr && isMainWindowClient)
        setMenuBar (nullptr);
}

void ClientWndBase::lookAndFeelChanged()
{
    for (auto* view : std::initializer_list<juce::Component*> { welcomeView.get(), editorView.get(), lobbyView.get() })
        if (view != nullptr && view->getParentComponent() != this)
            sendLookAndFeelChangeTo (view);
}

void ClientWndBase::resized()
{
    if (currentView != nullptr && ! animator.isAnimating (currentView.get()))
        currentView->setBounds (getLocalBounds());

    for (auto* child : getChildren())
        if (dynamic_cast<FullClientDialog*> (child) != nullptr)
            child->setBounds (getLocalBounds());
}

juce::ApplicationCommandTarget* ClientWndBase::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void ClientWndBase::getCommandInfo (juce::CommandID command, juce::ApplicationCommandInfo& info)
{
    if (auto* app = getAppBase())
        app->getCommandInfo (command, info);
}

//==============================================================================
void ClientWndBase::followViewWithKeys (bool wasLobby)
{
    auto* app = getAppBase();

    if (app == nullptr)
        return;

    // Shortcuts would act on the editor hidden behind the settings.
    auto* keys = app->getCommandManager().getKeyMappings();

    if (viewKind == ViewKind::lobby)
    {
        removeKeyListener (keys);
        addKeyListener (&settingsKeys);
    }
    else if (wasLobby)
    {
        removeKeyListener (&settingsKeys);
        addKeyListener (keys);
    }
}

bool ClientWndBase::SettingsKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto* app = getAppBase();

    if (app == nullptr)
        return false;

    const auto command = app->getCommandManager().getKeyMappings()->findCommandForKeyPress (key);
    return command != 0 && client.isSettingsCommand (command)
           && app->getCommandManager().invokeDirectly (command, true);
}

} // namespace cmn
