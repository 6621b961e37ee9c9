#pragma once

#include "app/ViewBase.h"

namespace cmn
{

/** The first view. It tells the application base once that it is on screen, so start-up goes on in a visible window. */
class WelcomeViewBase : public ViewBase, private juce::Timer
{
public:
    WelcomeViewBase();

private:
    void timerCallback() override;
};

} // namespace cmn
