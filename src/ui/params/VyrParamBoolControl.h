#pragma once

#include "base/ResourceImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** A lever switch between two lights, which are out while the effect is off; or the frames of its editor's strip. */
class VyrParamBoolControl final : public juce::ToggleButton
{
public:
    /** With offOn the left position means "off", and its light is red. */
    explicit VyrParamBoolControl (bool offOn);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

    const cmn::ResourceImage lever;
    bool pressWasPassedOn = false;
};

} // namespace vyr
