#include "widgets/controls/SlidingPanelComponent.h"

#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr int slideMs = 600;

juce::ComponentAnimator& getAnimator()
{
    return juce::Desktop::getInstance().getAnimator();
}
} // namespace

class SlidingPanelComponent::DotButton final : public juce::Button
{
public:
    DotButton (SlidingPanelComponent& ownerToUse, int pageIndex) : Button ({}), owner (ownerToUse), index (pageIndex)
    {
        onClick = [this]
        {
            owner.userNavigated = true;
            owner.setCurrentPanel (index, true);
        };
    }

    void paintButton (juce::Graphics& g, bool, bool) override
    {
        const auto dot = getLocalBounds().reduced (getWidth() / 4).toFloat();
        g.setColour (currentLookAndFeel().accentColour);

        if (index == owner.currentIndex)
            g.fillEllipse (dot);
        else
            g.drawEllipse (dot, 1.0f);
    }

private:
    SlidingPanelComponent& owner;
    const int index;
};

SlidingPanelComponent::SlidingPanelComponent()
{
    addAndMakeVisible (strip);
}

SlidingPanelComponent::~SlidingPanelComponent()
{
    stopSliding();

    for (auto& entry : panels)
        entry.panel.deleteAndZero();
}

void SlidingPanelComponent::addPanel (const juce::String& name, std::unique_ptr<juce::Component> panel)
{
    auto dot = std::make_unique<DotButton> (*this, getNumPanels());
    dot->setTitle (name);
    addAndMakeVisible (*dot);
    strip.addAndMakeVisible (panel.get());

    panels.push_back ({ panel.release(), std::move (dot) });
    resized();
}

juce::Component* SlidingPanelComponent::getPanel (int index) const
{
    return juce::isPositiveAndBelow (index, getNumPanels()) ? panels[(size_t) index].panel.getComponent() : nullptr;
}

void SlidingPanelComponent::setCurrentPanel (int index, bool animate)
{
    if (std::exchange (currentIndex, index) == index)
        return;

    stopSliding();
    repaint();

    if (animate)
    {
        getAnimator().addChangeListener (this);
        getAnimator().animateComponent (&strip, getStripBounds(), 1.0f, slideMs, false, 0.0, 0.0);
    }
    else
    {
        strip.setBounds (getStripBounds());
        announceCurrentPanel();
    }
}

juce::Rectangle<int> SlidingPanelComponent::getStripBounds() const
{
    return { -getWidth() * currentIndex, 0, getWidth() * getNumPanels(), getHeight() };
}

void SlidingPanelComponent::stopSliding()
{
    getAnimator().removeChangeListener (this);
    getAnimator().cancelAnimation (&strip, false);
}

void SlidingPanelComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (getAnimator().isAnimating (&strip))
        return;

    stopSliding();
    announceCurrentPanel();
}

void SlidingPanelComponent::announceCurrentPanel()
{
    if (juce::isPositiveAndBelow (currentIndex, getNumPanels()))
        callListeners (*this, listeners, &Listener::slidingPanelChanged, currentIndex, getPanel (currentIndex));
}

void SlidingPanelComponent::paint (juce::Graphics& g)
{
    g.fillAll (currentLookAndFeel().controlBackgroundColour);
}

void SlidingPanelComponent::resized()
{
    // A slide would end where the page was at the old size.
    getAnimator().cancelAnimation (&strip, false);
    strip.setBounds (getStripBounds());

    const auto dotSize = textHeightUnits (1.0f);
    auto page = getLocalBounds();
    auto dots = page.removeFromBottom (2 * dotSize)
                    .reduced ((getWidth() - getNumPanels() * dotSize) / 2, textHeightUnits (0.5f));

    for (const auto& [panel, dot] : panels)
    {
        dot->setBounds (dots.removeFromLeft (dotSize));

        if (auto* component = panel.getComponent())
            component->setBounds (page);

        page.translate (getWidth(), 0);
    }
}

} // namespace cmn
