#include "tools/recorder/PlayingProgress.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

void PlayingProgress::setPercent (int value)
{
    if (value != percent)
    {
        percent = value;
        repaint();
    }
}

void PlayingProgress::paint (juce::Graphics& g)
{
    auto& look = currentLookAndFeel();
    g.fillAll (look.windowBackgroundColour);

    if (percent < 1)
        return;

    const auto frame = getLocalBounds().withTrimmedTop (2);
    g.setColour (look.outlineColour);
    g.drawRect (frame, 1);

    const auto inner = frame.reduced (1);
    g.setColour (look.accentColour);
    g.fillRect (inner.withWidth (
        std::min (inner.getWidth(), juce::roundToInt ((float) percent / 100.0f * (float) inner.getWidth()))));
}

void PlayingProgress::mouseDown (const juce::MouseEvent& e)
{
    if (percent >= 0 && getWidth() > 0 && onSeek != nullptr)
        onSeek ((double) e.x / getWidth());
}

} // namespace cmn
