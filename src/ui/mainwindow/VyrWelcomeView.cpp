#include "ui/mainwindow/VyrWelcomeView.h"

#include "base/ResourceImage.h"
#include "res/Images.h"

namespace vyr
{

VyrWelcomeViewImpl::VyrWelcomeViewImpl() : background (cmn::loadImageResource (res::welcomeTile)) {}

std::vector<juce::Rectangle<int>> VyrWelcomeViewImpl::getTiles (juce::Rectangle<int> area, int imageWidth,
                                                                int imageHeight)
{
    std::vector<juce::Rectangle<int>> tiles;

    if (imageWidth <= 0 || imageHeight <= 0)
        return tiles;

    const int tileWidth = 3 * imageWidth, tileHeight = 3 * imageHeight;

    for (int y = area.getY(); y < area.getBottom(); y += tileHeight)
        for (int x = area.getX(); x < area.getRight(); x += tileWidth)
            tiles.emplace_back (x, y, std::min (tileWidth, area.getRight() - x),
                                std::min (tileHeight, area.getBottom() - y));

    return tiles;
}

void VyrWelcomeViewImpl::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);

    if (background.isNull())
        return;

    for (const auto& tile : getTiles (getLocalBounds(), background.getWidth(), background.getHeight()))
        g.drawImage (background, tile.toFloat(), juce::RectanglePlacement::stretchToFit);
}

} // namespace vyr
