#pragma once

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

/** A toggle button drawn as an on/off switch. */
class SwitchButton : public juce::ToggleButton
{
public:
    using ToggleButton::ToggleButton;

    /** When set, draws the switch in place of the look-and-feel. */
    std::function<void (juce::Graphics&, SwitchButton&, bool highlighted, bool down, bool textOnLeft,
                        bool alternativeOnColour)>
        painter;

    bool textOnLeft = true;

    /** Dark red in place of the accent. */
    bool alternativeOnColour = false;

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override
    {
        if (painter)
            painter (g, *this, highlighted, down, textOnLeft, alternativeOnColour);
        else
            currentLookAndFeel().drawStyledButtonBackground (g, *this, highlighted, down, textOnLeft,
                                                             alternativeOnColour);
    }
};

} // namespace cmn
