#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cmn
{

/** Tells an editor's items apart. 0 is no item. */
using ChainItemId = juce::int64;

/** What kind of item to make: one of the codes below, or a positive one of the product's own. */
using ChainTypeCode = juce::int64;

namespace ChainType
{
constexpr ChainTypeCode plainItem = 1;
constexpr ChainTypeCode separatorBar = -1, fixedSpacer = -2, flexibleSpacer = -3;
constexpr ChainTypeCode root = -4;
constexpr ChainTypeCode twoWaySplitter = -5, threeWaySplitter = -6, fourWaySplitter = -7;
} // namespace ChainType

enum class ChainDragMode
{
    fixed,
    inChain,  ///< Dragging moves the item.
    onPalette ///< Dragging takes the item, and the palette makes another.
};

enum class ChainItemStyle
{
    contentOnly,
    contentAndLabel,
    labelOnly
};

/** A size measured with the signal's direction, and at right angles to it. */
struct ChainExtent
{
    int along, across;
};

/** Chains are laid out as if they ran from left to right. This turns such an area into the real one, and back. */
inline juce::Rectangle<int> orient (juce::Rectangle<int> area, bool vertical) noexcept
{
    return vertical ? juce::Rectangle (area.getY(), area.getX(), area.getHeight(), area.getWidth()) : area;
}

/** The same for drawing. */
inline juce::AffineTransform getOrientingTransform (bool vertical) noexcept
{
    return vertical ? juce::AffineTransform (0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f) : juce::AffineTransform();
}

} // namespace cmn
