#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vyr
{

/** Turns pictures into their shadows. Any thread. */
struct VyrBmpLoader
{
    /** Whatever is not nearly clear becomes black at half opacity; without an alpha channel, plain black. */
    static void makeShadow (juce::Image::BitmapData&);

    /** The shadow of a copy. An image that is only an alpha channel is copied as it is. */
    static juce::Image createShadowImage (const juce::Image&);
};

} // namespace vyr
