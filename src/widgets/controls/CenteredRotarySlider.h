#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A knob for a value either side of 0. Its ring grows from the top, and a double click returns it there. */
class CenteredRotarySlider : public juce::Slider
{
public:
    /** Runs from -range to range. */
    CenteredRotarySlider (double range, double interval);

    /** When set, draws the whole knob. */
    std::function<void (juce::Graphics&, juce::Rectangle<float> bounds, const RotaryParameters&, double proportion,
                        bool enabled, bool mouseOver, bool dragging)>
        customPaint;

    virtual juce::Colour getValueColour (bool highlighted) const;

    juce::String getTextFromValue (double) override;
    double snapValue (double, DragMode) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void paintRing (juce::Graphics&, juce::Rectangle<float> square, double proportion, float angle,
                    bool highlighted) const;
};

} // namespace cmn
