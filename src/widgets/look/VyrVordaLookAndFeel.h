#pragma once

#include "widgets/look/DarkGrayLookAndFeel.h"

namespace vyr
{

/** What the looks of the product family have in common: they are dark. */
class VyrLookAndFeel : public cmn::DarkGrayLookAndFeel
{
protected:
    VyrLookAndFeel() = default;
};

/** The look of Korvane Vorda: an orange accent on blue-grey. */
class VyrVordaLookAndFeel final : public VyrLookAndFeel
{
public:
    VyrVordaLookAndFeel()
    {
        accentColour = juce::Colour (0xffe68635);
        accentOverlayColour = juce::Colour (0xff0078d7);
        windowBackgroundColour = juce::Colour (0xff16181d);
        controlBackgroundColour = juce::Colour (0xff1e2127);
        editorBackgroundColour = juce::Colour (0xff16181d);
        listBackgroundColour = juce::Colour (0xff292e36);
        highlightedBackgroundColour = juce::Colour (0xff3f4552);
        pressedBackgroundColour = juce::Colour (0xff474f5c);
        thumbColour = juce::Colour (0xffbfc5ce);
    }
};

} // namespace vyr
