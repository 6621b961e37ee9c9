#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace cmn
{

/** Paints the characters of a seven-segment display, in whichever of five designs suits the size. */
class IndicatorDigit
{
public:
    IndicatorDigit();
    virtual ~IndicatorDigit() = default;

    /** In degrees, up to 75 either way; a negative angle leans to the right. The smallest design stays upright. */
    void setSlant (float degrees);

    /** Chooses the design and the scale for a digit, or a separator, that has to fit the area.
        Returns what it then covers, centred in the area.
    */
    juce::Rectangle<float> selectStyle (juce::Rectangle<float> area, bool separatorCell);

    /** Paints a digit, '.' or ':' in the current colour. A digit hangs from the top left corner of its cell. */
    void paintGlyph (juce::Graphics&, char character, juce::Rectangle<float> cell) const;

private:
    static constexpr size_t numStyles = 5, numSegments = 7;

    struct Style
    {
        std::array<juce::Path, numSegments> segments;
        juce::Rectangle<float> bounds;
        float dotSize = 0.0f;
    };

    void paintDigit (juce::Graphics&, int digit, juce::Point<float> origin) const;

    std::array<Style, numStyles> styles;
    size_t currentStyle = numStyles - 1;
    float scale = 0.0f;
};

} // namespace cmn
