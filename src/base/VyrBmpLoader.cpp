#include "base/VyrBmpLoader.h"

namespace vyr
{

void VyrBmpLoader::makeShadow (juce::Image::BitmapData& bitmap)
{
    constexpr juce::uint8 nearlyClear = 48;
    const auto shadow = juce::Colour (bitmap.pixelFormat == juce::Image::RGB ? 0xff000000 : 0x80000000);

    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.getPixelColour (x, y).getAlpha() > nearlyClear)
                bitmap.setPixelColour (x, y, shadow);
}

juce::Image VyrBmpLoader::createShadowImage (const juce::Image& image)
{
    auto copy = image.createCopy();

    if (copy.isRGB() || copy.isARGB())
    {
        juce::Image::BitmapData bitmap (copy, juce::Image::BitmapData::readWrite);
        makeShadow (bitmap);
    }

    return copy;
}

} // namespace vyr
