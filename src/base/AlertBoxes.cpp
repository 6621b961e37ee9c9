#include "base/AlertBoxes.h"

namespace cmn
{

void showAlertAsync (const juce::MessageBoxOptions& options, std::function<void (int)> answered)
{
    const auto* const previous = juce::Component::getCurrentlyModalComponent();
    juce::AlertWindow::showAsync (options, std::move (answered));

    if (auto* const box = juce::Component::getCurrentlyModalComponent(); box != nullptr && box != previous)
        keepInFront (*box);
}

void keepInFront (juce::Component& box)
{
    box.setAlwaysOnTop (true);

    if (box.isOnDesktop())
        box.toFront (true);
}

} // namespace cmn
