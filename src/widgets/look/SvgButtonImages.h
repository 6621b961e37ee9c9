#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** The two images of an icon button. juce::DrawableButton derives its other states from them. */
struct SvgButtonImages
{
    std::unique_ptr<juce::Drawable> normal, normalOn;
};

/** An icon in the current look's text colour, and in the colour for "on": white if asked for, else colourWhenOn, or
    the accent if that is transparent. Both are null when the resource is no SVG. Message thread only.
*/
SvgButtonImages createSvgButtonImages (int resourceId, float opacity, bool whiteWhenOn, juce::Colour colourWhenOn = {});

} // namespace cmn
