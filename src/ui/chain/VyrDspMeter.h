#pragma once

#include "base/ResourceImage.h"
#include "engine/VyrDeviceManager.h"

namespace vyr
{

/** The engine's load, as a percentage above a bar. The device manager must outlive it. Message thread only. */
class VyrDspMeter final : public juce::Component, public juce::SettableTooltipClient, private juce::Timer
{
public:
    explicit VyrDspMeter (const VyrDeviceManager&);

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;

    const VyrDeviceManager& deviceManager;
    const cmn::ResourceImage barImage, fillImage;
    int shownLoad = 0;
};

} // namespace vyr
