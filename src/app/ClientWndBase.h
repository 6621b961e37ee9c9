#pragma once

#include "app/EditorViewBase.h"
#include "app/LatestVersionChecker.h"
#include "app/LobbyViewBase.h"
#include "base/FileURL.h"

namespace cmn
{

/** What fills the main window: one of three views at a time, the welcome view, the editor of a document, or the
    settings view, with a slide between them.

    The settings view comes in from the left and the editor from the right, each over what it leaves behind. While the
    settings view is current the frame has no menu bar and the shortcuts are off, but for those of the commands that
    open a page of the settings (isSettingsCommand()). The client keeps the frame's menu bar
    in step with the current view and runs the update check on the user's request.

    A subclass supplies the views, the update address and its reactions to changes of view and document. One that
    overrides initialise() calls the base's first and then showInitialView(). The views' factories must always return
    a view held by a shared pointer. Message thread.
*/
class ClientWndBase : public juce::Component,
                      public juce::ChangeListener,
                      public juce::ApplicationCommandTarget,
                      public LatestVersionChecker::Listener
{
public:
    enum class ViewKind
    {
        none,      ///< before the first view, or just reset during a request
        switching, ///< a slide is running
        lobby,
        welcome,
        editor
    };

    ClientWndBase();
    ~ClientWndBase() override;

    /** Makes the update checker, registers as the main client and takes 1366 x 768. Returns true. */
    virtual bool initialise();

    /** The settings view's special entries with page ids -1 and -2, and a file or a text handed to the window.
        Empty here, and the product has no use for them. */
    virtual void onLobbyPageAction1() {}
    virtual void handleFileURL (FileURL) {}
    virtual void onLobbyPageAction2() {}
    virtual void handleText (juce::String) {}

    /** Arranges for the application to be asked to quit once the settings view has gone. */
    virtual void quitAfterLobby();

    /** Runs the action that quitAfterLobby left, once. */
    virtual void runPendingAction();

    /** A start or second-instance command line. Returns whether it was handled; false here. */
    virtual bool processCommandLine (const juce::String&) { return false; }

    /** The address of the update document. Called on the message thread when a check starts, after the checker's
        thread has found the site, so that OnlineUtils::getSiteURL() returns at once here.
    */
    virtual juce::String getLatestVersionURL() = 0;

    virtual std::shared_ptr<LobbyViewBase> createLobbyView() = 0;
    virtual std::shared_ptr<ViewBase> createWelcomeView() = 0;
    virtual std::shared_ptr<EditorViewBase> createEditorView (std::shared_ptr<DocBase>) = 0;

    /** The document behind the current view changed. */
    virtual void documentChanged (std::shared_ptr<DocBase>) = 0;

    /** A different view became current. */
    virtual void viewChanged (std::shared_ptr<ViewBase>) = 0;

    /** Called once, posted, after the editor view first became current. */
    virtual void editorShownFirstTime() {}

    virtual void refresh() { repaint(); }

    /** The editor view's document, or null without an editor view. */
    virtual std::shared_ptr<DocBase> getDocument();

    /** Whether the command's keys still work while the settings view is shown: it acts on the settings themselves,
        and not on the editor hidden behind them. None here. */
    virtual bool isSettingsCommand (juce::CommandID) const { return false; }

    //==============================================================================
    /** Asks for a view: the settings view opened at pageId and itemId, the welcome view, or the editor of the document.
        A request during a slide first completes the running one.
    */
    void showView (ViewKind, std::shared_ptr<DocBase> = {}, int pageId = 0, int itemId = 0);

    /** Makes the requested view current at once. */
    void switchView();

    /** Ends a running slide at once, with the view that it was bringing current. */
    void finishRunningSlides();

    /** Made on first use, and kept. */
    std::shared_ptr<ViewBase> getWelcomeView();

    /** The start: the welcome view, without a slide. */
    void showInitialView();

    /** Leaves the settings view for the editor, or else the welcome view. Nothing while another view is current. */
    void showDefaultView();

    /** Posted: selects the page in the open settings view, or opens it there. */
    void showLobbyPage (int pageId);

    /** Starts an update check and returns at once. A newer version is offered when the reply comes; with
        reportUpToDate the user also hears that the version is current, or why the check failed.
    */
    void checkForUpdates (bool reportUpToDate);

    /** Gives the frame window this menu bar, or none. */
    void setMenuBar (juce::MenuBarModel*);

    ViewKind getViewKind() const noexcept { return viewKind; }
    std::shared_ptr<ViewBase> getCurrentView() const { return currentView; }
    std::shared_ptr<EditorViewBase> getEditorView() const { return editorView; }
    std::shared_ptr<LobbyViewBase> getLobbyView() const { return lobbyView; }
    LatestVersionChecker* getLatestVersionChecker() const noexcept { return latestVersionChecker.get(); }

    /** The frame's title-bar icon. Set by the subclass. */
    juce::Image windowIcon;

    /** Whether this is the application's main window content, which owns the frame's menu bar. */
    bool isMainWindowClient = true;

    //==============================================================================
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override {}
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override;
    bool perform (const InvocationInfo&) override { return false; }

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void latestVersionCheckFinished (LatestVersionChecker&) override;

protected:
    ViewKind viewKind = ViewKind::none;

private:
    /** The shortcuts of the settings commands alone, while the settings view is shown. */
    struct SettingsKeys final : juce::KeyListener
    {
        explicit SettingsKeys (ClientWndBase& clientToServe) : client (clientToServe) {}
        bool keyPressed (const juce::KeyPress&, juce::Component*) override;

        ClientWndBase& client;
    };

    void followViewWithKeys (bool wasLobby);
    std::shared_ptr<ViewBase> chooseNextView (ViewKind, const std::shared_ptr<DocBase>&, int pageId, int itemId);
    bool startSlide();
    void slide (ViewBase&, juce::Rectangle<int> target);
    void bringForward (ViewBase&);
    void discardEditorView();
    void discardLobbyView();
    void hideCurrentView();
    void makeNextViewCurrent();
    void onFirstEditorShown();
    juce::Rectangle<int> lobbyParking() const;
    juce::Rectangle<int> editorParking() const;

    std::shared_ptr<ViewBase> welcomeView;
    std::shared_ptr<EditorViewBase> editorView;
    std::shared_ptr<LobbyViewBase> lobbyView;
    std::shared_ptr<ViewBase> currentView, nextView;
    juce::ComponentAnimator animator;
    std::function<void()> pendingAction;
    std::unique_ptr<LatestVersionChecker> latestVersionChecker;
    SettingsKeys settingsKeys { *this };
    bool firstEditorPending = true, reportNextCheck = false;

    JUCE_DECLARE_NON_COPYABLE (ClientWndBase)
};

} // namespace cmn
