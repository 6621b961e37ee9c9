#include "widgets/controls/AppTabbedComponent.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
class AccentedSelectionTabBarButton final : public juce::TabBarButton
{
public:
    AccentedSelectionTabBarButton (const juce::String& name, juce::TabbedButtonBar& bar, int accentThickness)
        : TabBarButton (name, bar),
          thickness (accentThickness)
    {
    }

    void paintButton (juce::Graphics& g, bool mouseOver, bool mouseDown) override
    {
        TabBarButton::paintButton (g, mouseOver, mouseDown);

        if (getToggleState())
        {
            g.setColour (currentLookAndFeel().accentColour);
            g.fillRect (getAccentArea());
        }
    }

private:
    juce::Rectangle<int> getAccentArea() const
    {
        auto area = getLocalBounds();

        switch (getTabbedButtonBar().getOrientation())
        {
            case juce::TabbedButtonBar::TabsAtBottom:
                return area.removeFromBottom (thickness);
            case juce::TabbedButtonBar::TabsAtLeft:
                return area.removeFromRight (thickness);
            case juce::TabbedButtonBar::TabsAtRight:
                return area.removeFromLeft (thickness);
            case juce::TabbedButtonBar::TabsAtTop:
                break;
        }

        return area.removeFromTop (thickness);
    }

    const int thickness;
};
} // namespace

AppTabbedComponent::AppTabbedComponent (juce::TabbedButtonBar::Orientation orientation, int accentThickness)
    : TabbedComponent (orientation),
      thickness (accentThickness)
{
    setOpaque (true);
}

juce::TabBarButton* AppTabbedComponent::createTabButton (const juce::String& tabName, int tabIndex)
{
    if (thickness <= 0)
        return TabbedComponent::createTabButton (tabName, tabIndex);

    return new AccentedSelectionTabBarButton (tabName, getTabbedButtonBar(), thickness);
}

} // namespace cmn
