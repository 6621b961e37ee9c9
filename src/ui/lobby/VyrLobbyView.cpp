#include "ui/lobby/VyrLobbyView.h"

#include "app/ClientWndBase.h"
#include "app/LobbyAudioDevicesPage.h"
#include "base/Deliverable.h"
#include "engine/VyrMidiCtrlManager.h"
#include "ui/lobby/VyrLobbyPageBackup.h"
#include "ui/lobby/VyrLobbyPageHelp.h"
#include "ui/lobby/VyrLobbyPagePrefs.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "ui/mainwindow/VyrMain.h"

namespace vyr
{

VyrLobbyView::VyrLobbyView (cmn::ClientWndBase& client) : owner (client)
{
    if (auto* main = VyrMain::getInstance())
        midiManager = main->getAdapter().getMidiCtrlManager();

    if (midiManager != nullptr)
        midiManager->suspend();
}

VyrLobbyView::~VyrLobbyView()
{
    if (midiManager != nullptr)
        midiManager->resume();
}

bool VyrLobbyView::isEditingDocument() const
{
    auto* window = dynamic_cast<VyrClientWnd*> (&owner);
    return window != nullptr && window->getDeviceManager().isDeviceOpen()
           && owner.getViewKind() == cmn::ClientWndBase::ViewKind::editor && owner.getDocument() != nullptr;
}

void VyrLobbyView::createPages (int, cmn::ClientWndBase*)
{
    pages.add (new VyrLobbyPagePrefs (*this));

    if (! cmn::linkedDeliverable.isPlugIn)
    {
        auto* audio = new cmn::AudioDevicesSetupPageScrolled (*this);
        audio->setName (TRANS ("Audio"));
        pages.add (audio);
    }

    if (isEditingDocument())
        pages.add (new VyrLobbyPageBackup (4, *this));

    pages.add (new VyrLobbyPageHelp (*this));
    addExitPage();
}

void VyrLobbyView::leaveLobby()
{
    juce::MessageManager::callAsync (
        [safe = juce::WeakReference<VyrLobbyView> (this)]
        {
            if (safe != nullptr)
                safe->owner.showDefaultView();
        });
}

} // namespace vyr
