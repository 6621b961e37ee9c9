#pragma once

#include "model/VyrEffectInfo.h"

/*  An effect as a tile: its name above its picture, on a plate in the colour of its group. The picture is the strip
   from VyrEffectFactory::getEffectImage(). Message thread.
*/
namespace vyr
{

enum class EffectTileUse
{
    chain,
    palette,
    draggedFromPalette
};

/** Centred and as large as fits, however far the chain is zoomed out. */
void drawPictureSmoothly (juce::Graphics&, juce::Image, juce::Rectangle<float> area);

/** The side of the squares at either end of the name, which hold the tile's buttons. */
int effectTileCornerSize (int height);

/** Only a tile in a chain can be dimmed. */
void drawEffectTile (juce::Graphics&, int width, int height, const VyrEffectInfo&, EffectTileUse, bool dimmed,
                     const juce::Image& picture);

void drawEffectTileBackground (juce::Graphics&, juce::Rectangle<float> area, const VyrEffectInfo&, bool active);

/** With one ring in the corner for a mono effect, and two for a stereo one. */
void drawEffectTileImage (juce::Graphics&, juce::Rectangle<float> area, const VyrEffectInfo&,
                          const juce::Image& picture, bool active);

} // namespace vyr
