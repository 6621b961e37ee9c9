#pragma once

#include "widgets/meters/IndicatorDigit.h"

#include <span>

namespace cmn
{

/** Lays seven-segment digits out along a mask such as "--:--.-". It is no component: its owner calls it.

    In the mask '-' takes the next digit, '.' and ':' are separators, and '_' leaves a digit's room blank.
*/
class IndicatorMaskedDigits : public IndicatorDigit
{
public:
    /** The gap between cells is spacingRatio of a digit's width. */
    IndicatorMaskedDigits (const juce::String& mask, float spacingRatio, float slantDegrees);

    /** Fits the mask into the area and returns its size. Nothing is painted until this has been called. */
    juce::Rectangle<int> getTextArea (juce::Rectangle<int> area);

    /** Stops where the digits run out; one outside 0 to 9 is left blank. Opacities go with the digits, and a separator
        takes that of the digit before it.
    */
    void paintDigits (juce::Graphics&, juce::Rectangle<int> area, juce::Colour, std::span<const int> digits,
                      std::span<const float> opacities = {}) const;

private:
    const std::string mask;
    const float spacingRatio;
    float digitWidth = 0.0f, dotWidth = 0.0f;
};

} // namespace cmn
