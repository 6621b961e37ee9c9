#pragma once

#include "base/WeakPoster.h"

namespace vyr
{

class VyrTransport;

/** The common base of the practice tools that the transport owns: one way to start, query and stop them, and reports of
    their progress that reach the listeners on the message thread however busy the reporting thread is.

    start, stop and the notify functions may be called from any thread but the audio thread. Listeners are added and
    removed on the message thread, and are called there, except for a position report that is not asynchronous.
*/
class VyrBasePlayer
{
public:
    struct Listener
    {
        virtual ~Listener() = default;

        virtual void playerStarted (VyrBasePlayer*) = 0;
        virtual void playerStopped (VyrBasePlayer*) = 0;
        virtual void playerStateChanged (VyrBasePlayer*) = 0;
        virtual void playerLooped (VyrBasePlayer*) = 0;
        virtual void playerPositionChanged (VyrBasePlayer*, int value) = 0;
    };

    explicit VyrBasePlayer (VyrTransport* owner) : owner (owner) {}
    virtual ~VyrBasePlayer() = default;

    virtual void start() = 0;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;

    /** The transport's output switch, which a tool that plays to the output follows. Message thread. */
    virtual void setOutputOff (bool /*off*/) {}

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** Set around an internal stop and restart: start and stop are then not reported. */
    bool restarting = false;

protected:
    VyrTransport* getOwner() const noexcept { return owner; }

    void notifyPlayerStarted();
    void notifyPlayerStopped();
    void notifyStateChanged();
    void notifyPlayerLooped();

    /** Synchronous reports reach every listener on the calling thread before this returns. */
    void notifyPositionChanged (int value, bool async);

private:
    void post (std::function<void (Listener&, VyrBasePlayer*)>);

    VyrTransport* const owner;
    juce::ListenerList<Listener> listeners;

    /** Unlike a weak reference it may be used by several reporting threads at once. */
    cmn::WeakPoster poster;

    JUCE_DECLARE_NON_COPYABLE (VyrBasePlayer)
};

} // namespace vyr
