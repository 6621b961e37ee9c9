#pragma once

#include "base/ResourceImage.h"

namespace vyr
{

/** The frames of a knob or a switch on an effect panel, and where on the panel they go. Message thread. */
class VyrControlImageStrip
{
public:
    /** An empty draw box stands for the whole frame. */
    explicit VyrControlImageStrip (int resourceId, juce::Rectangle<double> boundsOnPanel = {},
                                   juce::Rectangle<int> frameDrawBox = {});

    bool hasImage() const noexcept { return picture.getImage().isValid(); }
    int getFrameCount() const noexcept;

    /** For a position from 0 to 1. It rounds up, so that only the very minimum shows the first frame. */
    int getFrameIndex (double position) const noexcept;

    /** In the current opacity. An index outside the strip draws nothing. */
    void drawFrame (juce::Graphics&, int index, juce::Rectangle<float> destination) const;

    /** The control's bounds as fractions of the panel's size. */
    juce::Rectangle<double> relativeBounds;

    /** In frame pixels: the size to which the fitted frame is scaled, and how far it is then moved. */
    juce::Rectangle<int> drawBox;

private:
    juce::Rectangle<int> getFirstFrame() const noexcept;
    bool isVertical() const noexcept;

    const cmn::ResourceImage picture;
};

} // namespace vyr
