#include "widgets/meters/MeterComp.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

LevelWatcher::MeterComp::MeterComp (juce::Colour background, int numberOfBars, FaderTaper taper)
    : MeterCompBase (background, numberOfBars),
      horizontalSlider (addSlider (std::make_unique<GainSlider> (true, juce::String(), taper))),
      verticalSlider (addSlider (std::make_unique<GainSlider> (false, juce::String(), taper)))
{
    verticalSlider.setScrollWheelEnabled (true);
}

LevelWatcher::MeterComp::MeterComp (juce::Colour background, LevelWatcher& source, FaderTaper taper)
    : MeterComp (background, source.getNumChannels(), taper)
{
    MeterComp::setLevelWatcher (&source);
}

void LevelWatcher::MeterComp::setLevelWatcher (LevelWatcher* source)
{
    MeterCompBase::setLevelWatcher (source);

    if (source == nullptr)
        return;

    for (auto* slider : { &horizontalSlider, &verticalSlider })
    {
        if (source->thumbSizeHook)
            slider->thumbSizeHook = source->thumbSizeHook;

        if (source->thumbPaintHook)
            slider->thumbPaintHook = source->thumbPaintHook;
    }
}

juce::String LevelWatcher::MeterComp::getTooltip()
{
    return horizontalSlider.isVisible() ? horizontalSlider.getTextFromValue (horizontalSlider.getValue())
                                        : juce::String();
}

void LevelWatcher::MeterComp::setFaderTooltip (const juce::String& text)
{
    for (auto* slider : { &horizontalSlider, &verticalSlider })
        slider->setTooltip (text);
}

void LevelWatcher::MeterComp::resized()
{
    for (auto* slider : { &horizontalSlider, &verticalSlider })
    {
        slider->setBounds (getLocalBounds());
        slider->setVisible (isSliderShown() && slider->isHorizontal() == isHorizontal());
    }
}

/** The bars start and end where the centre of the thumb can go, and leave the thumb standing out on both sides. */
juce::Rectangle<int> LevelWatcher::MeterComp::getTrackArea() const
{
    const auto thumb =
        isSliderShown() ? juce::roundToInt ((isHorizontal() ? horizontalSlider : verticalSlider).getThumbSize()) : 0;

    const auto getInset = [&] (int breadth, int leastInset)
    { return std::max (leastInset, (breadth - std::max (thumb * numBars, breadth - 2 * thumb)) / 2); };

    if (isHorizontal())
        return getLocalBounds().reduced (thumb / 2, getInset (getHeight(), textHeightUnits (0.3f)));

    constexpr int narrowestTrack = 6;
    const auto sideMargin = charWidthUnits (0.4f);
    const auto hasMargins = thumb == 0 && getWidth() > 2 * sideMargin + narrowestTrack;

    return getLocalBounds().reduced (getInset (getWidth(), hasMargins ? sideMargin : 0), thumb / 2);
}

void LevelWatcher::MeterComp::paintMeter (juce::Graphics& g)
{
    const auto& look = currentLookAndFeel();
    const auto track = getTrackArea();
    auto inner = track.reduced (1);

    if (inner.isEmpty())
        return;

    g.setColour (look.controlBackgroundColour);
    g.fillRect (track);
    g.setColour (look.outlineColour);
    g.drawRect (track);

    const auto pitch = (isHorizontal() ? inner.getHeight() : inner.getWidth()) / std::max (1, numBars);
    const auto gap = juce::roundToInt (0.2f * (float) pitch);
    const auto takeBand = [&] (int size)
    { return isHorizontal() ? inner.removeFromTop (size) : inner.removeFromLeft (size); };

    takeBand (gap / 2);

    for (const auto& [level, clip] : getLevels())
    {
        look.drawLevelBar (g, takeBand (pitch - gap), level, clip, false);
        takeBand (gap);
    }
}

} // namespace cmn
