#pragma once

#include "base/ResourceImage.h"
#include "widgets/meters/MeterCompBase.h"

#include <array>

namespace cmn
{

/** An upright meter strip: from left to right a scale in decibels, a fader that travels along it, and the bars. */
class GainLevelMeter : public LevelWatcher::MeterCompBase
{
public:
    /** Resource ids of the fader cap's pictures, smallest first. */
    using CapPictures = std::array<int, 3>;
    static CapPictures getStandardCaps();

    GainLevelMeter (int numberOfBars, juce::Colour background, FaderTaper = {}, CapPictures = getStandardCaps());

    /** The levels, from the top down, whose labels have room on a scale of this height. */
    static std::vector<double> computeScaleMarks (FaderTaper, float labelHeight, int scaleHeight);

    float getThumbWidth() const { return 0.3f * (float) getWidth(); }
    float getThumbHeight() const { return 2.0f * getThumbWidth(); }

    void resized() override;
    void lookAndFeelChanged() override { resized(); }

private:
    class VolumeSlider;

    void paintMeter (juce::Graphics&) override;
    void paintScale (juce::Graphics&) const;
    void paintBars (juce::Graphics&) const;
    void drawBar (juce::Graphics&, juce::Rectangle<float>, LevelWatcher::ChannelLevel) const;
    void levelsChanged() override { repaint (barsArea); }

    const ResourceImage levelImage;
    GainSlider& volumeSlider;

    juce::Rectangle<int> scaleArea, sliderArea, barsArea;
    std::vector<double> scaleMarks;
};

} // namespace cmn
