#include "widgets/meters/GainLevelMeter.h"

#include "res/Images.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SliderLayoutProvider.h"

namespace cmn
{

namespace
{
constexpr double topMark = 6.0, silenceMark = -100.0;
constexpr float clipMarkHeight = 3.0f;

juce::Font getScaleFont()
{
    const auto& font = currentLookAndFeel().baseFont;
    return font.withHeight (font.getHeight() * 0.75f);
}

float getLabelHeight()
{
    return currentLookAndFeel().baseFont.getHeight() + 0.5f;
}
} // namespace

/** Covers the meter, and paints only its cap. */
class GainLevelMeter::VolumeSlider final : public GainSlider, public SliderLayoutProvider
{
public:
    VolumeSlider (const GainLevelMeter& owner, FaderTaper law, CapPictures caps)
        : GainSlider (false, {}, law),
          meter (owner),
          smallCap (caps[0]),
          mediumCap (caps[1]),
          largeCap (caps[2])
    {
        setValue (getMaximum(), juce::dontSendNotification);
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
        setScrollWheelEnabled (true);
    }

    SliderLayout getSliderLayout() const override
    {
        return { getLocalBounds().reduced (0, juce::roundToInt (meter.getThumbHeight() * 0.5f)), {} };
    }

    void paint (juce::Graphics& g) override
    {
        const auto cap = juce::Rectangle (meter.getThumbWidth(), meter.getThumbHeight())
                             .withCentre ({ (float) meter.sliderArea.getCentreX(), getPositionOfValue (getValue()) });

        // Each picture is twice as wide as the one before, so that none is shrunk by much.
        const auto pixels = cap.getWidth() * g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto& picture = pixels <= 20.0f ? smallCap : (pixels <= 40.0f ? mediumCap : largeCap);

        g.setOpacity (isEnabled() ? 1.0f : 0.5f);

        if (picture.getImage().isValid())
            g.drawImage (picture.getImage(), cap);
        else
            paintPlainCap (g, cap);
    }

    /** A cap in the look's colours, for a picture that is missing. */
    void paintPlainCap (juce::Graphics& g, juce::Rectangle<float> cap) const
    {
        const auto& look = cmn::currentLookAndFeel();
        const auto dragging = isMouseButtonDown();
        const auto fill = dragging        ? look.pressedBackgroundColour
                          : isMouseOver() ? look.highlightedBackgroundColour
                                          : look.listBackgroundColour.withAlpha ((juce::uint8) 0x99);
        const auto outline = hasKeyboardFocus (false) ? look.accentColour.withAlpha ((juce::uint8) 0x80)
                                                      : look.thumbColour.withAlpha ((juce::uint8) 0xCC);
        const auto whole = cap.toNearestInt();

        g.setColour (fill);
        g.fillRect (cap);
        g.setColour (outline);
        g.drawRect (whole, 1);
        g.fillRect (cap.withY (cap.getCentreY() - 0.5f).withHeight (1.0f));
    }

private:
    const GainLevelMeter& meter;
    const ResourceImage smallCap, mediumCap, largeCap;
};

//==============================================================================
GainLevelMeter::CapPictures GainLevelMeter::getStandardCaps()
{
    return { res::faderCapSmall, res::faderCapMedium, res::faderCapLarge };
}

GainLevelMeter::GainLevelMeter (int numberOfBars, juce::Colour background, FaderTaper taper, CapPictures caps)
    : MeterCompBase (background, numberOfBars),
      levelImage (res::levelGradient),
      volumeSlider (addSlider (std::make_unique<VolumeSlider> (*this, taper, caps)))
{
}

std::vector<double> GainLevelMeter::computeScaleMarks (FaderTaper taper, float labelHeight, int scaleHeight)
{
    const auto apart = [&] (double upper, double lower)
    { return (taper.dbToGain (upper) - taper.dbToGain (lower)) * scaleHeight > labelHeight; };

    const auto fitsUnderUnity = [&] (double mark) { return apart (0.0, mark) && apart (mark, silenceMark); };

    std::vector marks { topMark, 0.0 };

    if (apart (topMark, 3.0) && apart (3.0, 0.0))
        marks.insert (marks.begin() + 1, 3.0);

    if (fitsUnderUnity (-6.0))
        std::ranges::copy_if (std::array { -6.0, -12.0, -24.0, -48.0 }, std::back_inserter (marks), fitsUnderUnity);
    else if (fitsUnderUnity (-12.0))
        marks.push_back (-12.0);

    if (apart (0.0, silenceMark))
        marks.push_back (silenceMark);

    return marks;
}

void GainLevelMeter::resized()
{
    const auto leastHeight = textHeightUnits (1.7f);

    // The scale ends where the middle of the cap does.
    auto area = getHeight() >= leastHeight ? getLocalBounds().reduced (0, juce::roundToInt (0.5f * getThumbHeight()))
                                           : juce::Rectangle<int>();

    scaleArea = area.removeFromLeft (getScaleFont().getStringWidth ("+000"));
    sliderArea = area.removeFromLeft (juce::roundToInt (0.8f * getThumbWidth()));
    barsArea = area.removeFromLeft (charWidthUnits (1.75f));
    scaleMarks = scaleArea.isEmpty() ? std::vector<double>()
                                     : computeScaleMarks (volumeSlider.taper, getLabelHeight(), scaleArea.getHeight());

    volumeSlider.setBounds (getLocalBounds());
    volumeSlider.setVisible (isSliderShown() && getHeight() > leastHeight);
    repaint();
}

void GainLevelMeter::paintMeter (juce::Graphics& g)
{
    // Most repaints are for the bars alone.
    if (! barsArea.contains (g.getClipBounds()))
        paintScale (g);

    paintBars (g);
}

void GainLevelMeter::paintScale (juce::Graphics& g) const
{
    const auto& look = currentLookAndFeel();
    const auto tickColour = look.outlineColour.withAlpha (0.5f);
    const auto labelHeight = juce::roundToInt (getLabelHeight());

    g.setFont (getScaleFont());

    for (const auto mark : scaleMarks)
    {
        const auto y =
            scaleArea.getBottom() - juce::roundToInt (scaleArea.getHeight() * volumeSlider.taper.dbToGain (mark));

        g.setColour (mark == 0.0 ? tickColour.brighter (0.75f) : tickColour);
        g.fillRect (sliderArea.withY (y).withHeight (1));

        g.setColour (look.textColour.withAlpha (0.5f));
        g.drawFittedText (FaderTaper::toText (mark, 0), scaleArea.withY (y - labelHeight / 2).withHeight (labelHeight),
                          juce::Justification::centredLeft, 1);
    }

    if (volumeSlider.isVisible())
    {
        const auto track = sliderArea.withX (sliderArea.getCentreX()).withWidth (1);

        g.setColour (tickColour);
        g.fillRect (track);
        g.setColour (juce::Colours::black);
        g.fillRect (track.translated (-1, 0));
    }
}

void GainLevelMeter::paintBars (juce::Graphics& g) const
{
    g.setColour (currentLookAndFeel().outlineColour);
    g.drawRect (barsArea);

    auto inner = barsArea.reduced (1).toFloat();
    const auto pitch = inner.getWidth() / (float) std::max (1, numBars);

    for (const auto& level : getLevels())
        drawBar (g, inner.removeFromLeft (pitch).reduced (0.1f * pitch, 0.0f), level);
}

void GainLevelMeter::drawBar (juce::Graphics& g, juce::Rectangle<float> bar, LevelWatcher::ChannelLevel level) const
{
    if (bar.isEmpty())
        return;

    const auto& gradient = levelImage.getImage();
    const auto litHeight = bar.getHeight() * BaseLookAndFeel::getLevelBarProportion (level.level);

    // The picture spans the whole bar and the level uncovers it, so each colour stays at its own height.
    g.setFillType ({ gradient, juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                                   .getTransformToFit (gradient.getBounds().toFloat(), bar.expanded (1.0f)) });
    g.fillRect (bar.withTop (bar.getBottom() - litHeight));

    if (level.clip)
    {
        g.setColour (juce::Colours::red);
        g.fillRect (bar.withHeight (clipMarkHeight));
    }
}

} // namespace cmn
