#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>

namespace pages
{
/** A picture with its caption is about as large as the wizard shows it in a window of the program's first size, so
    that it is hardly scaled; a part of the window larger than that is taken at a smaller scale, but no smaller. The
    picture's room for the part is above its caption. */
constexpr int pictureWidth = 680, pictureHeight = 326;
constexpr float smallestScale = 0.8f;

/** Room round the part, as far as the picture has it, so that its edges are not the picture's. */
constexpr int margin = 12;

/** The size of a window at which a part that spans it fits the picture's room at this scale. */
constexpr int fittingWidth (float scale)
{
    return (int) ((float) (pictureWidth - 2 * margin) / scale);
}

constexpr int fittingHeight (float scale)
{
    return (int) ((float) (pictureHeight - 2 * margin) / scale);
}

/** What a picture takes of the window: the area, the scale it is taken at, and where the shot of it goes in the
    picture's room. */
struct Frame
{
    juce::Rectangle<int> area;
    float scale;
    juce::Point<int> position;

    /** The size of the area at its scale. */
    juce::Rectangle<int> getShot() const
    {
        return { position.x, position.y, juce::roundToInt ((float) area.getWidth() * scale),
                 juce::roundToInt ((float) area.getHeight() * scale) };
    }
};

/** The part alone, centred in the picture's room with the room round it left plain, so that no neighbour shows cut at
    its edge: the whole part wherever it fits at the smallest scale, else as much of it from its top left as fits. */
inline Frame frameAround (juce::Rectangle<int> part, juce::Rectangle<int> window, float smallest = smallestScale)
{
    part = part.getIntersection (window);
    const auto scale =
        juce::jlimit (smallest, 1.0f,
                      std::min ((float) (pictureWidth - 2 * margin) / (float) std::max (1, part.getWidth()),
                                (float) (pictureHeight - 2 * margin) / (float) std::max (1, part.getHeight())));
    const auto area = part.withSize (std::min (part.getWidth(), (int) std::floor ((float) pictureWidth / scale)),
                                     std::min (part.getHeight(), (int) std::floor ((float) pictureHeight / scale)));

    Frame frame { area, scale, {} };
    const auto shot = frame.getShot();
    frame.position = { std::max (0, (pictureWidth - shot.getWidth()) / 2),
                       std::max (0, (pictureHeight - shot.getHeight()) / 2) };
    return frame;
}
} // namespace pages
