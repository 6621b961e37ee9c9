#pragma once

#include "widgets/controls/AppLabel.h"

namespace vyr
{

/** The value box beside a knob. */
class VyrParamNumControlLabel : public cmn::AppLabel
{
public:
    VyrParamNumControlLabel();

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

protected:
    virtual void drawText (juce::Graphics&, juce::Rectangle<int> area, int maxLines);
    void editorShown (juce::TextEditor*) override;
};

} // namespace vyr
