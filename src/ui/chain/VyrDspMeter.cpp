#include "ui/chain/VyrDspMeter.h"

#include "res/Images.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

VyrDspMeter::VyrDspMeter (const VyrDeviceManager& manager)
    : deviceManager (manager),
      barImage (res::dspLoadEmpty),
      fillImage (res::dspLoadFull)
{
    setOpaque (true);
    setTooltip (TRANS ("DSP load"));
    startTimerHz (10);
}

void VyrDspMeter::timerCallback()
{
    const auto load = std::clamp (deviceManager.getDspLoad(), 0, 100);

    if (std::exchange (shownLoad, load) != load)
        repaint();
}

void VyrDspMeter::paint (juce::Graphics& g)
{
    const auto& look = cmn::currentLookAndFeel();
    auto text = getLocalBounds();
    const auto bar = text.removeFromBottom (getHeight() / 4);

    g.fillAll (look.windowBackgroundColour);
    g.setColour (look.textColour.withAlpha (0.75f));
    g.setFont (look.baseFont);
    g.drawFittedText (juce::String (shownLoad) + " %", text, juce::Justification::centred, 1);

    g.setOpacity (1.0f);
    g.drawImage (barImage.getImage(), bar.toFloat());
    g.reduceClipRegion (bar.withWidth (proportionOfWidth ((float) shownLoad / 100.0f)));
    g.drawImage (fillImage.getImage(), bar.toFloat());
}

} // namespace vyr
