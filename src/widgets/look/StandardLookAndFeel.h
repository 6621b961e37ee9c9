#pragma once

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

/** The light look. */
class StandardLookAndFeel : public BaseLookAndFeel
{
public:
    StandardLookAndFeel()
    {
        highlightedBackgroundColour = juce::Colour (0xffd7e2f3);
        pressedBackgroundColour = juce::Colour (0xffaabfdf);
    }
};

} // namespace cmn
