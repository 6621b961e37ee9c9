#pragma once

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

/** The dark look. */
class DarkGrayLookAndFeel : public BaseLookAndFeel
{
public:
    DarkGrayLookAndFeel()
    {
        textColour = juce::Colour (0xffd2d5d9);
        accentDarkColour = juce::Colour (0xff202020);
        windowBackgroundColour = juce::Colour (0xff171717);
        controlBackgroundColour = juce::Colour (0xff202020);
        editorBackgroundColour = juce::Colour (0xff181818);
        altBackgroundColour = juce::Colour (0xff302d2b);
        listBackgroundColour = juce::Colour (0xff2e2e31);
        highlightedBackgroundColour = juce::Colour (0xff464646);
        pressedBackgroundColour = juce::Colour (0xff606060);
        outlineColour = juce::Colour (0xff484848);
        thumbColour = juce::Colour (0xffbebebe);
        shadowColour = juce::Colour (0xff000000);
    }

    bool isDarkStyle() const override { return true; }
};

} // namespace cmn
