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
};

} // namespace cmn
