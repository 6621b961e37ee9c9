#include "tools/trackview/VyrAudioWaveformPainter.h"

namespace vyr
{

namespace
{
/** Rounds halves to the even neighbour. */
juce::int64 roundEven (double value)
{
    return (juce::int64) std::nearbyint (value);
}
} // namespace

VyrAudioWaveformPainter::VyrAudioWaveformPainter (std::shared_ptr<VyrAudioWaveform> waveformToPaint,
                                                  juce::AsyncUpdater& target)
    : waveform (std::move (waveformToPaint)),
      repaintTarget (target)
{
    jassert (waveform != nullptr);
    waveform->addListener (this);
}

VyrAudioWaveformPainter::~VyrAudioWaveformPainter()
{
    waveform->removeListener (this);
}

void VyrAudioWaveformPainter::setPixelsPerSecond (double newPixelsPerSecond)
{
    if (newPixelsPerSecond != pixelsPerSecond)
        rebuildColumns (newPixelsPerSecond);
}

void VyrAudioWaveformPainter::rebuildColumns (double newPixelsPerSecond)
{
    if (newPixelsPerSecond <= 0.0)
        return;

    pixelsPerSecond = newPixelsPerSecond;
    secondsPerPixel = 1.0 / pixelsPerSecond;

    const auto total = waveform->getTotalSamples();
    const auto rate = waveform->getSampleRate();
    const auto count = (int) roundEven (waveform->getLengthSeconds() * pixelsPerSecond);

    if ((int) columns.size() < count)
        columns.resize ((size_t) count);

    juce::int64 start = 0;
    double seconds = 0.0;

    for (int i = 0; i < count; ++i)
    {
        seconds += secondsPerPixel;
        const auto endSample = roundEven (seconds * rate);

        columns[(size_t) i] =
            start < 0 || start >= total
                ? VyrAudioWaveform::Levels()
                : waveform->getColumnLevels (start, start + std::max<juce::int64> (1, endSample - start));
        start = endSample;
    }

    numColumns = count;
}

void VyrAudioWaveformPainter::paint (juce::Graphics& g, juce::Rectangle<float> area, double start, double end,
                                     float verticalScale) const
{
    if (secondsPerPixel <= 0.0)
        return;

    auto bounds = area.toNearestInt().toFloat();

    if (start < 0.0)
    {
        const auto skip = std::min (bounds.getWidth(), (float) roundEven (-start / secondsPerPixel));
        bounds.removeFromLeft (skip);
        start = 0.0;
    }

    if (bounds.getWidth() < 1.0f || bounds.getHeight() < 1.0f || end <= 0.0)
        return;

    const auto first = roundEven (start / secondsPerPixel);
    const auto span = roundEven (end / secondsPerPixel) - first;
    const auto count = std::min (span, (juce::int64) numColumns - first);

    if (count < 1)
        return;

    const auto width = bounds.getWidth() / (float) span;
    const auto top = bounds.getY(), bottom = bounds.getBottom(), centre = bounds.getCentreY();
    const auto halfHeight = bounds.getHeight() * verticalScale * 0.5f;

    juce::RectangleList<float> rectangles;
    auto x = bounds.getX();

    for (auto i = first; i < first + count; ++i, x += width)
    {
        const auto levels = columns[(size_t) i];

        if (levels.isEmpty())
            continue;

        const auto y0 = std::max (top, centre - levels.getEnd() * halfHeight - 0.3f);
        const auto y1 = std::min (bottom, centre - levels.getStart() * halfHeight + 0.3f);

        if (width > 0.0f && y1 > y0)
            rectangles.addWithoutMerging ({ x, y0, width, y1 - y0 });
    }

    g.fillRectList (rectangles);
}

void VyrAudioWaveformPainter::waveformLoadProgress (VyrAudioWaveform* changed, int percent)
{
    if (changed == waveform.get() && percent % 5 == 0)
        repaintTarget.triggerAsyncUpdate();
}

void VyrAudioWaveformPainter::waveformLoaded (VyrAudioWaveform* changed)
{
    if (changed != waveform.get())
        return;

    rebuildColumns (pixelsPerSecond);
    repaintTarget.triggerAsyncUpdate();
}

} // namespace vyr
