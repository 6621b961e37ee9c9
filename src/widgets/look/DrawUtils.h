#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Painting that many screens share. Message thread. */
struct DrawUtils
{
    /** Draws an area of an image, such as one frame of a film strip, centred and as large as fits.

        @param source  limited to the image on return; an empty one becomes the whole image
        @returns       the rectangle drawn into, empty when nothing was drawn
    */
    static juce::Rectangle<int> drawImageFitted (juce::Graphics&, const juce::Image&,
                                                 juce::Rectangle<float> destination, juce::Rectangle<int>& source);

    /** Draws the whole image. */
    static juce::Rectangle<int> drawImageFitted (juce::Graphics&, const juce::Image&,
                                                 juce::Rectangle<float> destination);

    static void drawDrawableFitted (juce::Graphics&, const juce::Drawable&, juce::Rectangle<float> destination,
                                    float opacity);

    enum class TextDirection
    {
        across,
        upwards,  ///< as on a strip at the left
        downwards ///< as on a strip at the right
    };

    /** From the text's own coordinates, which start at (0, 0), to the area it is drawn in, read in that direction. */
    static juce::AffineTransform getTextTransform (TextDirection, juce::Rectangle<float> area);

    /** One frame of the busy indicator: an arc that chases round a ring. It moves with the clock, so repaint it. */
    static void drawSpinner (juce::Graphics&, juce::Rectangle<int> area, juce::Colour ringColour,
                             juce::Colour arcColour);
};

} // namespace cmn
