#include "widgets/look/DrawUtils.h"
#include "widgets/look/SvgIcons.h"

#include <gtest/gtest.h>

namespace
{
using cmn::DrawUtils;
using juce::Colour;
using Area = juce::Rectangle<int>;

template <typename Painter>
juce::Image paint (int width, int height, Painter&& painter)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    painter (g);
    return image;
}

/** Three squares side by side: black, without a fill of its own, and one that shall keep its colour. */
const auto icon = R"(<svg width="30" height="10"><rect width="10" height="10" fill="#000000" stroke="none"/>
    <rect x="10" width="10" height="10"/><rect x="20" width="10" height="10" fill="#000001" stroke="none"/></svg>)";

std::vector<Colour> getSquareColours (const juce::Drawable& drawable)
{
    std::vector<Colour> colours;

    for (auto* square : drawable.getChildren())
        colours.push_back (dynamic_cast<juce::DrawableShape&> (*square).getFill().colour);

    return colours;
}

TEST (SvgIcons, OnlyBlackAndUnpaintedShapesTakeTheColour)
{
    const auto svg = juce::parseXML (icon);
    const auto recoloured = [&] (juce::uint32 argb)
    { return getSquareColours (*cmn::createRecolouredDrawable (svg.get(), Colour (argb))); };

    EXPECT_EQ (recoloured (0xff00ff00),
               (std::vector { Colour (0xff00ff00), Colour (0xff00ff00), Colour (0xff000001) }));
    EXPECT_EQ (recoloured (0x80ff0000),
               (std::vector { Colour (0x80ff0000), Colour (0x80ff0000), Colour (0x80000001) }));
    EXPECT_EQ (recoloured (0), (std::vector { Colour (0xff000000), Colour (0xff000000), Colour (0xff000001) }));
    EXPECT_EQ (getSquareColours (*cmn::createDrawableWithOpacity (svg.get(), 0.2f)).back(), Colour (0x33000001));
    EXPECT_EQ (cmn::createSvgIcon (0), nullptr);
    EXPECT_EQ (cmn::createRecolouredSvgIcon (0, juce::Colours::red), nullptr);
}

TEST (DrawUtils, FitsAPictureOrOneOfItsFrames)
{
    const auto wide = paint (100, 50, [] (auto& g) { g.fillAll (juce::Colours::red); });

    const auto drawEach = [&] (juce::Graphics& g)
    {
        Area source;
        EXPECT_EQ (DrawUtils::drawImageFitted (g, {}, { 0, 0, 50, 50 }, source), Area());
        EXPECT_EQ (DrawUtils::drawImageFitted (g, wide, { 0, 0, 50, 50 }, source), Area (0, 12, 50, 25));
        EXPECT_EQ (source, wide.getBounds());

        source = { -5, 0, 10, 80 };
        EXPECT_EQ (DrawUtils::drawImageFitted (g, wide, { 0, 0, 50, 50 }, source), Area (20, 0, 10, 50));
        EXPECT_EQ (source, Area (0, 0, 10, 50));
    };

    const auto canvas = paint (50, 50, drawEach);
    EXPECT_EQ (canvas.getPixelAt (5, 25), juce::Colours::red);
    EXPECT_TRUE (canvas.getPixelAt (5, 5).isTransparent());
}

TEST (DrawUtils, FitsADrawableWithItsProportions)
{
    const auto drawable = juce::Drawable::createFromSVG (*juce::parseXML (icon));
    const auto canvas = paint (60, 60,
                               [&] (auto& g) {
                                   DrawUtils::drawDrawableFitted (g, *drawable, { 0, 0, 60, 60 }, 0.5f);
                               });

    EXPECT_NEAR (canvas.getPixelAt (58, 21).getFloatAlpha(), 0.5f, 0.01f);
    EXPECT_TRUE (canvas.getPixelAt (58, 18).isTransparent());
}

TEST (DrawUtils, TheSpinnersArcLiesOnACentredRing)
{
    const auto canvas = paint (24, 40,
                               [] (auto& g) {
                                   DrawUtils::drawSpinner (g, { 24, 40 }, juce::Colours::blue, juce::Colours::red);
                               });
    int pointsOnArc = 0;

    for (const auto& [x, y] : { std::pair { 12, 10 }, { 21, 20 }, { 12, 29 }, { 2, 20 } })
    {
        EXPECT_TRUE (canvas.getPixelAt (x, y).isOpaque());
        pointsOnArc += canvas.getPixelAt (x, y) == juce::Colours::red;
    }

    EXPECT_GT (pointsOnArc, 0);
    EXPECT_TRUE (canvas.getPixelAt (12, 20).isTransparent());
    EXPECT_TRUE (canvas.getPixelAt (12, 6).isTransparent());
}

} // namespace
