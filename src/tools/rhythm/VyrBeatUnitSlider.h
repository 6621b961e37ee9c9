#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** An inc/dec control that steps through the beat units 1, 2, 4, 8, 16 and 32. Message thread. */
class VyrBeatUnitSlider : public juce::Slider
{
public:
    VyrBeatUnitSlider();

    double snapValue (double proposed, DragMode) override;
    double valueToProportionOfLength (double) override;
    double proportionOfLengthToValue (double) override;
};

} // namespace vyr
