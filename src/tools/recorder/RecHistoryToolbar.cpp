#include "tools/recorder/RecHistoryToolbar.h"

namespace cmn
{

namespace
{
constexpr juce::uint32 dropOutlineColour = 0xffb60000;
constexpr int dropOutlineThickness = 4;
} // namespace

RecHistoryToolbar::RecHistoryToolbar (std::function<bool (juce::Component*)> accepts)
    : acceptsSource (std::move (accepts))
{
}

bool RecHistoryToolbar::isInterestedInDragSource (const SourceDetails& details)
{
    return acceptsSource (details.sourceComponent.get());
}

void RecHistoryToolbar::itemDragEnter (const SourceDetails& details)
{
    track (details.localPosition);
}

void RecHistoryToolbar::itemDragMove (const SourceDetails& details)
{
    track (details.localPosition);
}

void RecHistoryToolbar::itemDragExit (const SourceDetails& details)
{
    track (details.localPosition);
}

void RecHistoryToolbar::itemDropped (const SourceDetails& details)
{
    if (isInterestedInDragSource (details) && dropTargetButton != nullptr)
        juce::MessageManager::callAsync (
            [button = juce::Component::SafePointer<juce::Button> (dropTargetButton)]
            {
                if (button != nullptr)
                    button->triggerClick();
            });

    dropTargetButton = nullptr;
    repaint();
}

void RecHistoryToolbar::paintOverChildren (juce::Graphics& g)
{
    if (dropTargetButton != nullptr && ! dropTargetButton->getBounds().isEmpty())
    {
        g.setColour (juce::Colour (dropOutlineColour));
        g.drawRect (dropTargetButton->getBounds(), dropOutlineThickness);
    }
}

void RecHistoryToolbar::track (juce::Point<int> position)
{
    dropTargetButton = nullptr;

    for (auto* const child : getChildren())
        if (auto* const button = dynamic_cast<juce::Button*> (child);
            button != nullptr && button->isVisible() && button->getBounds().contains (position))
            dropTargetButton = button;

    repaint();
}

} // namespace cmn
