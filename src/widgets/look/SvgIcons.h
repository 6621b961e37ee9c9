#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  Icons are SVG documents drawn in black, which take a colour when they are loaded. Every function gives null for a
    null document or an id that holds none, and leaves the document it is given unchanged. Message thread.
*/
namespace cmn
{

std::unique_ptr<juce::XmlElement> loadSvgResource (int resourceId);

/** Colours the fill and the stroke of the root's direct children, where they are "#000000" or not given.

    So a filled shape needs stroke="none", and one that shall stay black needs a colour such as "#000001". Transparent
    black asks for the icon as drawn.
*/
std::unique_ptr<juce::Drawable> createRecolouredDrawable (const juce::XmlElement* svg, juce::Colour);

/** The icon as drawn, with the fills and strokes of the root's direct children at the given opacity. */
std::unique_ptr<juce::Drawable> createDrawableWithOpacity (const juce::XmlElement* svg, float opacity);

std::unique_ptr<juce::Drawable> createSvgIcon (int resourceId, float opacity = 1.0f);
std::unique_ptr<juce::Drawable> createRecolouredSvgIcon (int resourceId, juce::Colour);

} // namespace cmn
