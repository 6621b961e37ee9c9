#include "widgets/controls/MouseOverHighlights.h"

namespace cmn
{

namespace
{
constexpr int pollIntervalMs = 250, focusCheckDelayMs = 100;
}

MouseOverHighlights::MouseOverHighlights (juce::Component& owner, juce::Component* watched)
    : ownerComponent (owner),
      watchedComponent (watched),
      highlighted (watched == nullptr)
{
    if (watched == nullptr)
        return;

    watched->addMouseListener (&watcher, true);

    focusCheck.startTimer (focusCheckDelayMs);
}

void MouseOverHighlights::FocusCheck::timerCallback()
{
    stopTimer();

    if (highlights.watchedComponent != nullptr && highlights.watchedComponent->hasKeyboardFocus (true))
        highlights.startWatching();
}

MouseOverHighlights::~MouseOverHighlights()
{
    if (watchedComponent != nullptr)
        watchedComponent->removeMouseListener (&watcher);
}

void MouseOverHighlights::startWatching()
{
    watcher.startTimer (pollIntervalMs);
    checkPointer();
}

void MouseOverHighlights::checkPointer()
{
    if (watchedComponent == nullptr)
    {
        watcher.stopTimer();
        return;
    }

    const auto inside = watchedComponent->getLocalBounds().contains (watchedComponent->getMouseXYRelative());
    const auto busy =
        juce::Component::getCurrentlyModalComponent() != nullptr || juce::Component::isMouseButtonDownAnywhere();

    if (! inside && busy)
        return;

    if (std::exchange (highlighted, inside) != inside)
        ownerComponent.repaint();

    if (! inside)
        watcher.stopTimer();
}

} // namespace cmn
