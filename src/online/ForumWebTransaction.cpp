#include "online/ForumWebTransaction.h"

namespace cmn
{

namespace
{
// A worker asked to stop is waited for, never killed: the stop also ends its request, so the wait is short.
constexpr int joinWithoutLimit = -1;
constexpr int dispatchSliceMs = 5;
constexpr int shadowMargin = 16; // beyond the reach of a box's drop shadow

/** Has the program's windows under a closed box paint that area again, rather than relying on the display server to
    tell them: without that, what the box showed can stay on the screen until something else there changes.
*/
void repaintWindowsBeneath (const juce::Component& box, juce::Rectangle<int> screenArea)
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != &box && window->isVisible())
            if (const auto area = window->getLocalArea (nullptr, screenArea);
                window->getLocalBounds().intersects (area))
                window->repaint (area);
}
} // namespace

ForumManager::WebTransaction::WebTransaction (ForumManager* forumManager, const juce::String& title)
    : juce::ThreadWithProgressWindow (title, true, false, joinWithoutLimit, {}, nullptr),
      manager (forumManager),
      owner (forumManager)
{
    addListener (this);
}

ForumManager::WebTransaction::~WebTransaction()
{
    // The body belongs to the subclass, whose members are gone once this runs: the worker ends here at the latest.
    signalThreadShouldExit();
    waitForThreadToExit (joinWithoutLimit);
    removeListener (this);

    if (auto* forum = manager.get())
        forum->removeTransaction (this);
}

juce::String ForumManager::WebTransaction::runAndWait (const juce::String& cancelText)
{
    cancelled = false;

    if (auto* forum = manager.get())
        forum->addTransaction (this);
    else
        return cancelText;

    windowOpen = true;
    launchThread();

    // The window closes, and tells threadComplete, once the worker has finished or the window is no longer modal.
    while (windowOpen)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (dispatchSliceMs);

    const juce::ScopedLock sl (lock);
    return cancelled || ! performed ? cancelText : result;
}

void ForumManager::WebTransaction::run()
{
    const OnlineUtils::Cancellation::Scope cancellable (cancellation);
    const juce::ScopedLock sl (lock);
    setProgress (-1.0);

    if (! abandoned && ! threadShouldExit())
    {
        result = perform();
        performed = true;
    }
}

void ForumManager::WebTransaction::threadComplete (bool userPressedCancel)
{
    cancelled = userPressedCancel;
    windowOpen = false;

    if (auto* box = getAlertWindow())
        repaintWindowsBeneath (*box, box->getScreenBounds().expanded (shadowMargin));
}

void ForumManager::WebTransaction::exitSignalSent()
{
    cancellation.cancel();
}

void ForumManager::WebTransaction::abandon()
{
    abandoned = true;
    signalThreadShouldExit();
}

} // namespace cmn
