#include "widgets/meters/IndicatorDigit.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

namespace
{
constexpr float steepestSlant = 75.0f, smallestScale = 0.75f;
constexpr size_t strokeStyle = 0;

struct Design
{
    float dotSize;

    /** The corners of the segments: upper left, top, upper right, lower right, bottom, lower left, middle. */
    std::array<const char*, 7> segments;
};

// clang-format off
constexpr Design designs[] {
    { 1.0f, { "0,4 0,1", "1,0 4,0", "5,1 5,4", "5,6 5,9", "4,10 1,10", "0,9 0,6", "1,5 4,5" } },
    { 2.0f, { "0,2.5 1,1.5 2,2.5 2,7.5 1,8.5 0,7.5",
              "1.5,1 2.5,0 7.5,0 8.5,1 7.5,2 2.5,2",
              "8.5,2.5 9,1.5 10,2.5 10,7.5 9,8.5 8,7.5",
              "8,10.5 9,9.5 10,10.5 10,15.5 9,16.5 8,15.5",
              "1.5,17 2.5,16 7.5,16 8.5,17 7.5,18 2.5,18",
              "0,10.5 1,9.5 2,10.5 2,15.5 1,16.5 0,15.5",
              "1.5,9 2.5,8 7.5,8 8.5,9 7.5,10 2.5,10" } },
    { 3.0f, { "0,3 1,2 3,4 3,11.5 1,13 0,12",
              "2,1 3,0 12,0 13,1 11,3 4,3",
              "12,4 14,2 15,3 15,12 14,13 12,11.5",
              "12,15.5 14,14 15,15 15,24 14,25 12,23",
              "2,26 4,24 11,24 13,26 12,27 3,27",
              "0,15 1,14 3,15.5 3,23 1,25 0,24",
              "2,13.5 4,12 11,12 13,13.5 11,15 4,15" } },
    { 4.0f, { "0,3 1,2 5,6 5,18 1,21.5 0,20.5",
              "2,1 3,0 22,0 23,1 19,5 6,5",
              "20,6 24,2 25,3 25,20.5 24,21.5 20,18",
              "20,27 24,23.5 25,24.5 25,42 24,43 20,39",
              "2,44 6,40 19,40 23,44 22,45 3,45",
              "0,24.5 1,23.5 5,27 5,39 1,43 0,42",
              "2,22.5 5,20 20,20 23,22.5 20,25 5,25" } },
    { 6.0f, { "0,5 2,3 7,8 7,26.5 2,31 0,29",
              "3,2 5,0 30,0 32,2 27,7 8,7",
              "28,8 33,3 35,5 35,29 33,31 28,26.5",
              "28,36.5 33,32 35,34 35,58 33,60 28,55",
              "3,61 8,56 27,56 32,61 30,63 5,63",
              "0,34 2,32 7,36.5 7,55 2,60 0,58",
              "3.5,31.5 7.5,28 27.5,28 31.5,31.5 27.5,35 7.5,35" } },
};
// clang-format on

/** The segments that light up for each digit, by their place in a design. */
constexpr std::string_view litSegments[] { "012345", "23",     "12456", "12346",   "0236",
                                           "01346",  "013456", "123",   "0123456", "012346" };
} // namespace

IndicatorDigit::IndicatorDigit()
{
    setSlant (0.0f);
}

void IndicatorDigit::setSlant (float degrees)
{
    const auto shear = std::tan (juce::degreesToRadians (juce::jlimit (-steepestSlant, steepestSlant, degrees)));

    for (size_t i = 0; i < numStyles; ++i)
    {
        auto& style = styles[i];
        juce::Path glyph;

        for (size_t j = 0; j < numSegments; ++j)
        {
            style.segments[j] = juce::Drawable::parseSVGPath (juce::String ("M") + designs[i].segments[j]
                                                              + (i == strokeStyle ? "" : "Z"));
            style.segments[j].applyTransform (juce::AffineTransform::shear (i == strokeStyle ? 0.0f : shear, 0.0f));
            glyph.addPath (style.segments[j]);
        }

        // A stroke is one unit wide, which its end points do not show.
        style.bounds = glyph.getBounds().withZeroOrigin().expanded (i == strokeStyle ? 0.5f : 0.0f);
        style.dotSize = designs[i].dotSize;

        for (auto& segment : style.segments)
            segment.applyTransform (
                juce::AffineTransform::translation (-glyph.getBounds().getPosition() - style.bounds.getPosition()));
    }
}

juce::Rectangle<float> IndicatorDigit::selectStyle (juce::Rectangle<float> area, bool separatorCell)
{
    for (currentStyle = numStyles - 1;; --currentStyle)
    {
        const auto& style = styles[currentStyle];
        const auto width = separatorCell ? style.dotSize : style.bounds.getWidth();
        scale = std::min (area.getWidth() / width, area.getHeight() / style.bounds.getHeight());

        if (scale >= smallestScale || currentStyle == strokeStyle)
            return area.withSizeKeepingCentre (width * scale, style.bounds.getHeight() * scale);
    }
}

void IndicatorDigit::paintGlyph (juce::Graphics& g, char character, juce::Rectangle<float> cell) const
{
    const auto size = styles[currentStyle].dotSize;
    const juce::Rectangle dot (size, size);

    if (character == '.')
    {
        g.fillRect (dot.withRightX (cell.getCentreX()).withBottomY (cell.getBottom()));
    }
    else if (character == ':')
    {
        for (const auto third : { 1.0f, 2.0f })
            g.fillRect (dot.withCentre (cell.getRelativePoint (0.0f, third / 3.0f))
                            .withRightX (cell.getX() + 1.5f * cell.getWidth()));
    }
    else if (character >= '0' && character <= '9')
    {
        paintDigit (g, character - '0', cell.getPosition());
    }
}

void IndicatorDigit::paintDigit (juce::Graphics& g, int digit, juce::Point<float> origin) const
{
    const auto transform = juce::AffineTransform::scale (scale).translated (origin);

    for (const auto index : litSegments[digit])
    {
        const auto& segment = styles[currentStyle].segments[(size_t) (index - '0')];

        if (currentStyle == strokeStyle)
            g.strokePath (segment, juce::PathStrokeType (1.0f), transform);
        else
            g.fillPath (segment, transform);
    }
}

} // namespace cmn
