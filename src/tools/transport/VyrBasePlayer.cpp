#include "tools/transport/VyrBasePlayer.h"

namespace vyr
{

void VyrBasePlayer::notifyPlayerStarted()
{
    if (! restarting)
        post ([] (Listener& listener, VyrBasePlayer* player) { listener.playerStarted (player); });
}

void VyrBasePlayer::notifyPlayerStopped()
{
    if (! restarting)
        post ([] (Listener& listener, VyrBasePlayer* player) { listener.playerStopped (player); });
}

void VyrBasePlayer::notifyStateChanged()
{
    post ([] (Listener& listener, VyrBasePlayer* player) { listener.playerStateChanged (player); });
}

void VyrBasePlayer::notifyPlayerLooped()
{
    post ([] (Listener& listener, VyrBasePlayer* player) { listener.playerLooped (player); });
}

void VyrBasePlayer::notifyPositionChanged (int value, bool async)
{
    const auto report = [value] (Listener& listener, VyrBasePlayer* player)
    { listener.playerPositionChanged (player, value); };

    if (async)
        post (report);
    else
        listeners.call ([&] (Listener& listener) { report (listener, this); });
}

void VyrBasePlayer::post (std::function<void (Listener&, VyrBasePlayer*)> report)
{
    // A report that runs after the player has gone is dropped by the poster.
    poster.post ([this, report = std::move (report)]
                 { listeners.call ([&] (Listener& listener) { report (listener, this); }); });
}

} // namespace vyr
