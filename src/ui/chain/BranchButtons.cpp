#include "ui/chain/BranchButtons.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

BranchButton::BranchButton (const ChainEditor& owner, const juce::String& name, const juce::String& tooltip)
    : Button (name),
      editor (owner)
{
    setTooltip (tooltip);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void BranchButton::paintButton (juce::Graphics& g, bool over, bool down)
{
    constexpr float outlineThickness = 1.5f, symbolInset = 0.22f;
    const auto area = getLocalBounds().toFloat().reduced ((float) getWidth() / 8);
    const auto face = getFace (area);

    if (over || down)
        currentLookAndFeel().drawToggleButton (g, *this, false, over, down, {});

    g.setColour (editor.getBackgroundColour());
    g.fillPath (face);
    g.setColour (editor.getConnectorColour (false));
    g.strokePath (face, juce::PathStrokeType (outlineThickness));

    g.setColour (editor.getConnectorColour (over || down));
    paintSymbol (g, area.reduced (symbolInset * area.getWidth()));
}

juce::Path BranchAddItemButton::getFace (juce::Rectangle<float> area) const
{
    juce::Path face;
    face.addEllipse (area);
    return face;
}

void BranchAddItemButton::paintSymbol (juce::Graphics& g, juce::Rectangle<float> area) const
{
    g.fillRect (area.withSizeKeepingCentre (area.getWidth() / 5, area.getHeight()));
    g.fillRect (area.withSizeKeepingCentre (area.getWidth(), area.getHeight() / 5));
}

juce::Path BranchOptionsButton::getFace (juce::Rectangle<float> area) const
{
    juce::Path face;
    face.addRectangle (area);
    return face;
}

void BranchOptionsButton::paintSymbol (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const auto numBars = (int) area.getWidth() / 2;
    const auto step = area.getWidth() / (float) std::max (numBars, 1);

    for (int bar = 1; bar <= numBars; ++bar)
        g.fillRect (area.removeFromLeft (step).withTrimmedRight (1.0f).removeFromBottom (area.getHeight() * (float) bar
                                                                                         / (float) numBars));
}

} // namespace cmn
