#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Implemented by a juce::Slider that places its own track and text box. */
class SliderLayoutProvider
{
public:
    virtual ~SliderLayoutProvider() = default;

    virtual juce::Slider::SliderLayout getSliderLayout() const = 0;

    /** Null leaves the text box to the look. */
    virtual std::unique_ptr<juce::Label> createTextBox() { return nullptr; }
};

} // namespace cmn
