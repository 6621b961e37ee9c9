#pragma once

#include "app/ViewBase.h"

namespace cmn
{

class ClientWndBase;

/** The settings view. It closes itself through ClientWndBase::showDefaultView; its "Quit" entry then calls
    ClientWndBase::quitAfterLobby. A new one is made for each visit. Message thread.
*/
class LobbyViewBase : public ViewBase
{
public:
    /** Page ids of the special entries. */
    static constexpr int quitPageId = -3, action2PageId = -2, action1PageId = -1;

    /** Prepares a new view to open at the page and item, with its way back to the client. */
    virtual void showPage (int pageId, int itemId, ClientWndBase& client) = 0;

    /** Selects a page, and an item in it, in the view that is open already. */
    virtual void selectPage (int pageId, int itemId) = 0;
};

} // namespace cmn
