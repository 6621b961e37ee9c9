#include "widgets/meters/IndicatorMaskedDigits.h"

namespace cmn
{

namespace
{
/** What a separator is reckoned at before the design is known, in digit widths. */
constexpr float separatorShare = 0.1f;

bool isSeparator (char cell)
{
    return cell == '.' || cell == ':';
}
} // namespace

IndicatorMaskedDigits::IndicatorMaskedDigits (const juce::String& maskText, float spacing, float slantDegrees)
    : mask (maskText.retainCharacters ("-_.:").toStdString()),
      spacingRatio (spacing)
{
    setSlant (slantDegrees);
}

juce::Rectangle<int> IndicatorMaskedDigits::getTextArea (juce::Rectangle<int> area)
{
    if (area.isEmpty())
        return {};

    const auto numSeparators = (float) std::ranges::count_if (mask, isSeparator);
    const auto numDigits = (float) mask.size() - numSeparators;
    const auto digitsAndGaps = numDigits + ((float) mask.size() + 1.0f) * spacingRatio;
    const auto cellWidth = (float) area.getWidth() / (digitsAndGaps + numSeparators * separatorShare);

    for (auto height = area.getHeight();; --height)
    {
        const juce::Rectangle cell (cellWidth, (float) height);
        dotWidth = selectStyle (cell, true).getWidth();

        const auto digit = selectStyle (cell, false);
        digitWidth = digit.getWidth();

        const auto width = juce::roundToInt (digitsAndGaps * digitWidth + numSeparators * dotWidth + 0.5f);

        if (width <= area.getWidth() || height == 1)
            return { width, juce::roundToInt (digit.getHeight() + 0.5f) };
    }
}

void IndicatorMaskedDigits::paintDigits (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour,
                                         std::span<const int> digits, std::span<const float> opacities) const
{
    if (digitWidth <= 0.0f)
        return;

    auto row = area.toFloat();
    size_t next = 0;
    g.setColour (colour);

    for (auto character : mask)
    {
        row.removeFromLeft (digitWidth * spacingRatio);
        const auto cell = row.removeFromLeft (isSeparator (character) ? dotWidth : digitWidth);

        if (character == '-')
        {
            if (next == digits.size())
                return;

            g.setColour (
                colour.withMultipliedAlpha (next < opacities.size() ? std::max (0.0f, opacities[next]) : 1.0f));
            character = juce::isPositiveAndBelow (digits[next], 10) ? (char) ('0' + digits[next]) : '_';
            ++next;
        }

        paintGlyph (g, character, cell);
    }
}

} // namespace cmn
