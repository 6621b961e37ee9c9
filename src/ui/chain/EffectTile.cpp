#include "ui/chain/EffectTile.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
const juce::Colour litPlateTop { 0xff989898 }, litPlateBottom { 0xff767676 }, unlitPlate { 0xff202020 };
constexpr float tintAlpha = 0.2f, rimAlpha = 0.7f, markAlpha = 0.8f;

void drawChannelMark (juce::Graphics& g, juce::Rectangle<float> box, const VyrEffectInfo& effect)
{
    const auto thickness = box.getHeight() / 10, diameter = box.getHeight() - 3 * thickness;
    const auto ring = box.withSizeKeepingCentre (diameter - thickness, diameter - thickness);
    const auto spread = effect.isStereo() ? diameter / 4 : 0.0f;

    g.setColour (effect.getGroupColour().darker (1.5f).withAlpha (markAlpha));
    g.drawEllipse (ring.translated (-spread, 0.0f), thickness);

    if (effect.isStereo())
        g.drawEllipse (ring.translated (spread, 0.0f), thickness);
}
} // namespace

void drawPictureSmoothly (juce::Graphics& g, juce::Image picture, juce::Rectangle<float> area)
{
    if (! picture.isValid())
        return;

    const auto target = juce::RectanglePlacement().appliedTo (picture.getBounds().toFloat(), area);
    const auto pixelWidth = target.getWidth() * g.getInternalContext().getPhysicalPixelScaleFactor();

    // JUCE interpolates between neighbouring pixels only, so one large step down would leave ragged edges.
    while ((float) picture.getWidth() > 2.0f * pixelWidth && std::min (picture.getWidth(), picture.getHeight()) > 1)
        picture = picture.rescaled (picture.getWidth() / 2, picture.getHeight() / 2);

    g.setOpacity (1.0f);
    g.drawImage (picture, target);
}

int effectTileCornerSize (int height)
{
    return std::min (height / 2, cmn::textHeightUnits (1.7f));
}

void drawEffectTile (juce::Graphics& g, int width, int height, const VyrEffectInfo& effect, EffectTileUse use,
                     bool dimmed, const juce::Image& picture)
{
    constexpr float bottomMargin = 4.0f;
    const auto& look = cmn::currentLookAndFeel();
    const auto corner = effectTileCornerSize (height);
    const auto inChain = use == EffectTileUse::chain;
    const juce::Rectangle bounds (width, height);

    g.setColour (look.windowBackgroundColour);
    g.fillRect (bounds);
    g.setColour (look.outlineColour);
    g.drawRect (bounds);

    g.setColour (look.textColour);
    g.setFont (look.baseFont);
    g.drawFittedText (effect.getName(), bounds.withHeight (corner).reduced (corner + 2, 0),
                      juce::Justification::centred, 1);

    const auto body = bounds.toFloat()
                          .reduced (0.5f + (float) corner / 5, 0.5f)
                          .withTrimmedTop ((float) corner * (inChain ? 0.85f : 1.2f))
                          .withTrimmedBottom (bottomMargin)
                          .reduced (use == EffectTileUse::palette ? (float) corner / 4 : 0.0f);
    const auto active = ! dimmed || ! inChain;

    drawEffectTileBackground (g, body, effect, active);
    drawEffectTileImage (g, body, effect, picture, active);
}

void drawEffectTileBackground (juce::Graphics& g, juce::Rectangle<float> area, const VyrEffectInfo& effect, bool active)
{
    if (area.isEmpty())
        return;

    const auto colour = effect.getGroupColour();
    juce::Path plate;
    plate.addRoundedRectangle (area, 0.2f * (float) cmn::currentLookAndFeel().textHeight);

    if (active)
        g.setGradientFill (juce::ColourGradient::vertical (litPlateTop, 0.0f, litPlateBottom, area.getHeight()));
    else
        g.setColour (unlitPlate);

    g.fillPath (plate);
    g.setColour (colour.withMultipliedAlpha (tintAlpha));
    g.fillPath (plate);
    g.setColour (active ? colour.withMultipliedAlpha (rimAlpha) : colour.darker (1.25f));
    g.strokePath (plate, juce::PathStrokeType (1.0f));
}

void drawEffectTileImage (juce::Graphics& g, juce::Rectangle<float> area, const VyrEffectInfo& effect,
                          const juce::Image& picture, bool active)
{
    const auto& look = cmn::currentLookAndFeel();
    const auto frameWidth = picture.getWidth() / 2;
    const auto pictureArea = area.reduced (area.getHeight() / 8);

    // The shadow is laid over the picture rather than shown alone, so that an effect switched off stays recognisable.
    drawPictureSmoothly (g, picture.getClippedImage ({ 0, 0, frameWidth, picture.getHeight() }), pictureArea);

    if (! active)
        drawPictureSmoothly (g, picture.getClippedImage ({ frameWidth, 0, frameWidth, picture.getHeight() }),
                             pictureArea);

    if (area.getHeight() > 2.25f * (float) look.textHeight)
    {
        const auto size = std::min (area.getHeight() / 3.7f, look.baseFont.getHeight());
        drawChannelMark (g, area.removeFromRight (1.5f * size).withHeight (size), effect);
    }
}

} // namespace vyr
