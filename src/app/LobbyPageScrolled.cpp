#include "app/LobbyPageScrolled.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

LobbyPageScrolled::LobbyPageScrolled (LobbyViewBase& view, const juce::String& title, juce::Component* content)
    : LobbyPageBase (title, 1, view)
{
    setOpaque (false);
    viewport.setViewedComponent (content, true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    viewport.setScrollBarsShown (true, true, true, false);
    addAndMakeVisible (viewport);
}

void LobbyPageScrolled::resized()
{
    const auto* content = getContent();
    const auto contentWidth = content != nullptr ? content->getWidth() : 0;
    viewport.setBounds (juce::roundToInt (1.7f * (float) currentLookAndFeel().textHeight), 12,
                        juce::jmax (0, juce::jmin (contentWidth + viewport.getScrollBarThickness(), getWidth())),
                        juce::jmax (0, getHeight() - 24));
}

} // namespace cmn
