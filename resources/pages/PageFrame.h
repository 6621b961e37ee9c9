#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <utility>

namespace pages
{
/** A picture with its caption is about as large as the wizard shows it in a window of the program's first size, so
    that it is hardly scaled; a part of the window larger than that is taken at a smaller scale, but no smaller. */
constexpr int pictureWidth = 680, pictureHeight = 326;
constexpr float smallestScale = 0.8f;

/** Room left round the part, so that its edges are not the picture's. */
constexpr int margin = 12;

/** The area of the window round the part and its margin, at the scale at which it is taken: the part in the middle
    where the picture holds it, else from its top left; always inside the window. */
inline std::pair<juce::Rectangle<int>, float> frameAround (juce::Rectangle<int> part, juce::Rectangle<int> window)
{
    part = part.expanded (margin).getIntersection (window);
    const auto scale = juce::jlimit (smallestScale, 1.0f,
                                     std::min ((float) pictureWidth / (float) std::max (1, part.getWidth()),
                                               (float) pictureHeight / (float) std::max (1, part.getHeight())));
    const auto area = part.withSizeKeepingCentre (juce::roundToInt ((float) pictureWidth / scale),
                                                  juce::roundToInt ((float) pictureHeight / scale));

    const auto x =
        juce::jlimit (window.getX(), window.getRight() - area.getWidth(), std::min (area.getX(), part.getX()));
    const auto y =
        juce::jlimit (window.getY(), window.getBottom() - area.getHeight(), std::min (area.getY(), part.getY()));
    return { area.withPosition (x, y).getIntersection (window), scale };
}
} // namespace pages
