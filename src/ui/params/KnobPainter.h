#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** Draws the standard knob: a scale of marks, lit up to the value, round a steel face. */
class KnobPainter
{
public:
    KnobPainter (juce::Graphics&, juce::Rectangle<float> area, const juce::Slider::RotaryParameters&);

    // From the back to the front. Positions run from 0 to 1.
    void drawScale() const;
    void drawLitArc (double position, bool fromTheTop, juce::Colour) const;
    void drawFace (const juce::Image&, double position) const;

private:
    float getAngle (double position) const noexcept;
    juce::AffineTransform turnTo (float angle) const noexcept;
    juce::Path createMarks (juce::Range<float> span, float hole) const;

    juce::Graphics& g;
    const float side, radius;
    const juce::Rectangle<float> square;
    const juce::Range<float> sweep;
};

} // namespace vyr
