#include "widgets/look/VyrDrawUtils.h"

#include "base/ResourceImage.h"
#include "res/Images.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/DrawUtils.h"

#include <map>

namespace vyr
{

namespace
{
constexpr float restingOpacity = 0.9f;

std::map<int, cmn::ResourceImage> images;

const juce::Image& getImage (int resourceId)
{
    return images.try_emplace (resourceId, resourceId).first->second.getImage();
}

/** A frame as a picture of its own, so that scaling does not bleed its neighbours into it. */
juce::Image getFrame (const juce::Image& strip, int frameHeight, int index)
{
    return strip.getClippedImage ({ 0, index * frameHeight, strip.getWidth(), frameHeight });
}

juce::Image getHalf (int resourceId, bool lower)
{
    const auto& strip = getImage (resourceId);
    return getFrame (strip, strip.getHeight() / 2, lower ? 1 : 0);
}

struct SwitchLook
{
    bool highlighted, down, textOnLeft, redWhenOn;
};

void drawSlideSwitch (int picture, juce::Graphics& g, const juce::Button& button, float aspectRatio,
                      juce::Justification placement, SwitchLook look)
{
    const auto textOnLeft = look.textOnLeft;

    // Without its picture the switch is the look-and-feel's own.
    if (! getImage (picture).isValid())
        return cmn::currentLookAndFeel().drawStyledButtonBackground (g, button, look.highlighted, look.down, textOnLeft,
                                                                     look.redWhenOn);

    const auto bounds = button.getLocalBounds().toFloat();
    const auto height = bounds.getHeight() * 0.7f;
    const auto area = placement.appliedToRectangle (juce::Rectangle (height * aspectRatio, height), bounds);

    if (area.isEmpty())
        return;

    g.setOpacity (button.isEnabled() ? 1.0f : 0.5f);
    g.drawImage (getHalf (picture, button.getToggleState()), area);
    cmn::currentLookAndFeel().drawSwitchText (g, button, (int) area.getX(), textOnLeft);
}

void drawInCorners (juce::Graphics& g, int resourceId, juce::Rectangle<float> area, float size)
{
    const auto inner = area.reduced (10.0f, 8.0f);
    g.setOpacity (restingOpacity);

    for (const auto x : { inner.getX(), inner.getRight() - size })
        for (const auto y : { inner.getY(), inner.getBottom() - size })
            g.drawImage (getImage (resourceId), { x, y, size, size });
}
} // namespace

void VyrDrawUtils::drawResourceImage (int resourceId, juce::Graphics& g, juce::Rectangle<float> area, double position,
                                      bool highlighted)
{
    const auto& strip = getImage (resourceId);

    if (! strip.isValid())
        return;

    const auto lastFrame = strip.getHeight() / strip.getWidth() - 1;
    const auto index = juce::roundToInt (lastFrame * juce::jlimit (0.0, 1.0, position));

    g.setOpacity (highlighted ? 1.0f : restingOpacity);
    cmn::DrawUtils::drawImageFitted (g, getFrame (strip, strip.getWidth(), index), area);
}

void VyrDrawUtils::drawToolButton (juce::Graphics& g, const juce::Button& button, bool highlighted, bool down,
                                   bool textOnLeft, bool redWhenOn)
{
    drawToolButtonFrom (res::slideSwitch, g, button, highlighted, down, textOnLeft, redWhenOn);
}

void VyrDrawUtils::drawToolButtonFrom (int switchPicture, juce::Graphics& g, const juce::Button& button,
                                       bool highlighted, bool down, bool textOnLeft, bool redWhenOn)
{
    drawSlideSwitch (switchPicture, g, button, 2.5f, juce::Justification::centredRight,
                     { highlighted, down, textOnLeft, redWhenOn });
}

void VyrDrawUtils::drawToolButtonAlt (juce::Graphics& g, const juce::Button& button, bool highlighted, bool down,
                                      bool textOnLeft, bool redWhenOn)
{
    drawSlideSwitch (res::slideSwitch, g, button, 2.6f, juce::Justification::centred,
                     { highlighted, down, textOnLeft, redWhenOn });
}

void VyrDrawUtils::getToolColours (juce::Colour& fill, juce::Colour& outline)
{
    fill = juce::Colours::palegoldenrod;
    outline = juce::Colours::darkkhaki;
}

void VyrDrawUtils::drawMidiIcon (juce::Graphics& g, juce::Rectangle<int> area)
{
    constexpr int unusedRows = 2;
    const auto& plate = getImage (res::parametersPlate);

    g.setOpacity (1.0f);
    g.drawImage (getFrame (plate, plate.getHeight() - unusedRows, 0), area.toFloat());
}

void VyrDrawUtils::drawMidiIconFrame (juce::Graphics& g, juce::Rectangle<float> area)
{
    drawInCorners (g, res::plateScrew, area, 12.0f);
}

void VyrDrawUtils::drawPanelCornerMarks (juce::Graphics& g, juce::Rectangle<float> area)
{
    drawInCorners (g, res::panelScrew, area, 10.0f);
}

void VyrDrawUtils::drawPanelBackground (juce::Graphics& g, juce::Rectangle<float> area, bool framed)
{
    constexpr float shadowWidth = 3.0f;
    const juce::Colour surround (0xff222222), shadow (0x80000000), face (0xff17191a);

    const auto& look = cmn::currentLookAndFeel();
    const auto corner = (float) look.textHeight / 3.3f;
    const auto panel = area.withTrimmedRight (shadowWidth).withTrimmedBottom (shadowWidth);

    g.setColour (surround);
    g.fillRect (area);
    g.setColour (shadow);
    g.drawRoundedRectangle (area.reduced (shadowWidth * 0.5f), corner, shadowWidth);
    g.setColour (face);
    g.fillRoundedRectangle (panel, corner);

    if (framed)
    {
        g.setColour (look.outlineColour);
        g.drawRoundedRectangle (panel.reduced (0.5f), corner, 1.0f);
        drawPanelCornerMarks (g, panel.expanded (4.0f, 3.0f));
    }
}

void VyrDrawUtils::drawTwoStateImage (juce::Graphics& g, juce::Rectangle<float> area, bool on)
{
    cmn::DrawUtils::drawImageFitted (g, getHalf (res::bypassLamp, ! on), area);
}

void VyrDrawUtils::releaseImages()
{
    images.clear();
}

} // namespace vyr
