#pragma once

#include "app/LobbyViewBase.h"

namespace vyr
{

class VyrMidiCtrlManager;

/** The program's settings: preferences, audio, MIDI, shortcut keys, backup while a document is edited, and help.
    While it exists, MIDI controllers are not dispatched. Leaving it returns the window to its default view. Message
    thread.
*/
class VyrLobbyView : public cmn::LobbyViewBase
{
public:
    explicit VyrLobbyView (cmn::ClientWndBase& owner);
    ~VyrLobbyView() override;

protected:
    void createPages (int pageId, cmn::ClientWndBase*) override;
    void leaveLobby() override;

private:
    bool isEditingDocument() const;

    cmn::ClientWndBase& owner;
    std::shared_ptr<VyrMidiCtrlManager> midiManager;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrLobbyView)
};

} // namespace vyr
