#include "app/WelcomeViewBase.h"

#include "app/AppBase.h"

namespace cmn
{

WelcomeViewBase::WelcomeViewBase()
{
    constexpr int pollIntervalMs = 500;
    startTimer (pollIntervalMs);
}

void WelcomeViewBase::timerCallback()
{
    if (! isShowing())
        return;

    stopTimer();

    juce::MessageManager::callAsync (
        []
        {
            if (auto* app = AppBase::peekInstance())
                app->welcomeViewShown();
        });
}

} // namespace cmn
