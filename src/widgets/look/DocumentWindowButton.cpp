#include "widgets/look/DocumentWindowButton.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
const juce::Colour minimiseHighlight { 0xffaa8811 }, maximiseHighlight { 0xff119911 };
const juce::Line<float> horizontalBar { 0.0f, 0.5f, 1.0f, 0.5f }, verticalBar { 0.5f, 0.0f, 0.5f, 1.0f };

juce::Path createBars (std::initializer_list<juce::Line<float>> lines, float thickness)
{
    juce::Path path;

    for (const auto& line : lines)
        path.addLineSegment (line, thickness);

    return path;
}

juce::Path createOverlappingWindows()
{
    auto path = juce::Drawable::parseSVGPath ("M45 100 H0 V0 H100 V45 M45 45 h100 v100 h-100 Z");
    juce::PathStrokeType (30.0f).createStrokedPath (path, path);
    return path;
}
} // namespace

DocumentWindowButton::DocumentWindowButton (const juce::String& name, juce::Colour highlight, juce::Path normal,
                                            juce::Path toggled)
    : Button (name),
      highlightColour (highlight),
      normalShape (std::move (normal)),
      toggledShape (std::move (toggled))
{
}

std::unique_ptr<DocumentWindowButton> DocumentWindowButton::create (int buttonType, juce::Colour closeHighlight)
{
    if (buttonType == juce::DocumentWindow::closeButton)
    {
        const auto cross = createBars ({ { 0.0f, 0.0f, 1.0f, 1.0f }, { 1.0f, 0.0f, 0.0f, 1.0f } }, 0.28f);
        return std::make_unique<DocumentWindowButton> ("Close window", closeHighlight, cross, cross);
    }

    if (buttonType == juce::DocumentWindow::minimiseButton)
    {
        const auto dash = createBars ({ horizontalBar }, 0.2f);
        return std::make_unique<DocumentWindowButton> ("Minimise", minimiseHighlight, dash, dash);
    }

    if (buttonType == juce::DocumentWindow::maximiseButton)
        return std::make_unique<DocumentWindowButton> ("Maximise", maximiseHighlight,
                                                       createBars ({ verticalBar, horizontalBar }, 0.2f),
                                                       createOverlappingWindows());

    return nullptr;
}

juce::Colour DocumentWindowButton::getShapeColour (bool highlighted, bool down) const
{
    if (isEnabled() && highlighted)
        return down ? highlightColour.brighter (0.4f) : highlightColour.withAlpha (0.75f);

    return currentLookAndFeel().textColour.withAlpha (isEnabled() ? 0.5f : 0.6f);
}

void DocumentWindowButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto side = (float) std::min (getWidth(), getHeight()) * 0.75f * (down ? 0.6f : 0.65f);
    const auto& shape = getToggleState() ? toggledShape : normalShape;

    g.setColour (getShapeColour (highlighted, down));
    g.fillPath (shape,
                shape.getTransformToScaleToFit (getLocalBounds().toFloat().withSizeKeepingCentre (side, side), true));
}

} // namespace cmn
