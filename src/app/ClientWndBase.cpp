#include "app/ClientWndBase.h"

namespace cmn
{

ClientWndBase::ClientWndBase() = default;
ClientWndBase::~ClientWndBase() = default;

bool ClientWndBase::initialise()
{
    return true;
}
void ClientWndBase::quitAfterLobby() {}
void ClientWndBase::runPendingAction() {}
std::shared_ptr<DocBase> ClientWndBase::getDocument()
{
    return editorView != nullptr ? editorView->getDocument() : nullptr;
}
void ClientWndBase::showView (ViewKind, std::shared_ptr<DocBase>, int, int) {}
void ClientWndBase::switchView() {}
std::shared_ptr<ViewBase> ClientWndBase::getWelcomeView()
{
    return welcomeView;
}
void ClientWndBase::showInitialView() {}
void ClientWndBase::showDefaultView() {}
void ClientWndBase::showLobbyPage (int) {}
void ClientWndBase::checkForUpdates (bool) {}
void ClientWndBase::setMenuBar (juce::MenuBarModel*) {}
void ClientWndBase::parentHierarchyChanged() {}
void ClientWndBase::lookAndFeelChanged() {}
void ClientWndBase::resized() {}
juce::ApplicationCommandTarget* ClientWndBase::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}
void ClientWndBase::getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) {}
void ClientWndBase::changeListenerCallback (juce::ChangeBroadcaster*) {}
void ClientWndBase::latestVersionCheckFinished (LatestVersionChecker&) {}

} // namespace cmn
