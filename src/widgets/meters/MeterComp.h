#pragma once

#include "widgets/meters/MeterCompBase.h"

namespace cmn
{

/** A compact meter whose bars run along its longer side, with a fader laid over them. */
class LevelWatcher::MeterComp : public LevelWatcher::MeterCompBase
{
public:
    MeterComp (juce::Colour background, int numberOfBars, FaderTaper = {});

    /** With a bar for each of the watcher's channels, and attached to it. */
    MeterComp (juce::Colour background, LevelWatcher&, FaderTaper = {});

    /** Also takes over the watcher's thumb hooks, where they are set. */
    void setLevelWatcher (LevelWatcher*) override;

    juce::String getTooltip() override;
    void resized() override;

    /** What the fader is for, shown while the pointer rests on it. */
    void setFaderTooltip (const juce::String&);

private:
    bool isHorizontal() const noexcept { return getWidth() > getHeight(); }
    juce::Rectangle<int> getTrackArea() const;
    void paintMeter (juce::Graphics&) override;

    GainSlider& horizontalSlider;
    GainSlider& verticalSlider;
};

} // namespace cmn
