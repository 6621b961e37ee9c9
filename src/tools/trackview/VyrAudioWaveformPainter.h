#pragma once

#include "tools/trackview/VyrAudioWaveform.h"

#include <juce_graphics/juce_graphics.h>

namespace vyr
{

/** Draws a waveform at a zoom, from a cache of one pair of levels per pixel column that it rebuilds when the zoom
    changes and when the reading ends. Message thread only.
*/
class VyrAudioWaveformPainter final : public VyrAudioWaveform::Listener
{
public:
    /** The repaint target is asked to redraw as the levels come in. */
    VyrAudioWaveformPainter (std::shared_ptr<VyrAudioWaveform>, juce::AsyncUpdater& repaintTarget);
    ~VyrAudioWaveformPainter() override;

    void setPixelsPerSecond (double);
    void rebuildColumns (double pixelsPerSecond);

    /** Draws the span from start to end seconds into the area in the context's colour, at a vertical scale of 1 for
        full scale.
    */
    void paint (juce::Graphics&, juce::Rectangle<float> area, double startSeconds, double endSeconds,
                float verticalScale) const;

    int getNumColumns() const noexcept { return numColumns; }

    void waveformLoadProgress (VyrAudioWaveform*, int percent) override;
    void waveformLoaded (VyrAudioWaveform*) override;

private:
    std::shared_ptr<VyrAudioWaveform> waveform;
    juce::AsyncUpdater& repaintTarget;
    std::vector<VyrAudioWaveform::Levels> columns;
    double secondsPerPixel = 0.0, pixelsPerSecond = 0.0;
    int numColumns = 0;
};

} // namespace vyr
