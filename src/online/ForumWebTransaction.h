#pragma once

#include "app/OnlineUtils.h"
#include "online/ForumManager.h"

namespace cmn
{

/** One forum operation that the user waits for: its body runs on a worker while a modal progress window with a busy
    bar covers the interface and the message thread keeps dispatching.

    Build it on the caller's stack, call runAndWait once on the message thread, and let it go. A signal to stop the
    worker also ends its request, so closing never waits for the network.
*/
class ForumManager::WebTransaction : public juce::ThreadWithProgressWindow, private juce::Thread::Listener
{
public:
    /** The title is translated by the caller. */
    WebTransaction (ForumManager* manager, const juce::String& title);
    ~WebTransaction() override;

    /** Message thread. The body's text, or cancelText when the window closed before the body had finished or the
        manager went before it could start.
    */
    juce::String runAndWait (const juce::String& cancelText);

    void run() override;
    void threadComplete (bool userPressedCancel) override;

    /** Worker. The operation: empty for success, else a text ready to show. */
    virtual juce::String perform() = 0;

protected:
    /** The manager, during perform, which it outlives. */
    ForumManager& getManager() const { return *owner; }

private:
    friend class ForumManager;

    void exitSignalSent() override;

    /** Message thread, from the manager's destructor: the body is not started, and a running one is ended. */
    void abandon();

    juce::WeakReference<ForumManager> manager; // tells the message thread whether the manager is still there
    ForumManager* const owner;
    std::atomic<bool> abandoned { false };
    juce::String result;
    bool cancelled = false, performed = false, windowOpen = false;
    juce::CriticalSection lock;
    OnlineUtils::Cancellation cancellation;
};

} // namespace cmn
