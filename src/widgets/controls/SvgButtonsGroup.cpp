#include "widgets/controls/SvgButtonsGroup.h"

#include "widgets/ComponentUtils.h"

namespace cmn
{

void SvgButtonsGroup::addButton (int key, int iconResourceId, const juce::String& tooltip)
{
    if (std::ranges::count (entries, key, &Entry::key) > 0)
        return;

    auto button =
        std::make_unique<SvgDrawableButton> (iconResourceId, 0.25f, juce::DrawableButton::ImageFitted, 1.0f, false);
    button->setToggleStyle (true);
    button->setTooltip (tooltip);
    button->setWantsKeyboardFocus (getWantsKeyboardFocus());
    button->onClick = [this, key]
    {
        postTo (*this, [key] (SvgButtonsGroup& group)
                { callListeners (group, group.listeners, &Listener::buttonsGroupClicked, key); });
    };

    if (! entries.empty())
    {
        auto& previous = *entries.back().button;
        previous.setConnectedEdges (previous.getConnectedEdgeFlags() | juce::Button::ConnectedOnRight);
        button->setConnectedEdges (juce::Button::ConnectedOnLeft);
    }

    addAndMakeVisible (*button);
    entries.push_back ({ key, std::move (button) });
    resized();
}

void SvgButtonsGroup::setSelectedKey (int key)
{
    for (const auto& entry : entries)
        entry.button->setToggleState (entry.key == key, juce::dontSendNotification);
}

void SvgButtonsGroup::resized()
{
    auto area = getLocalBounds();

    for (const auto& entry : entries)
        entry.button->setBounds (area.removeFromLeft (getWidth() / (int) entries.size()));
}

} // namespace cmn
