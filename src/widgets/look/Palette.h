#pragma once

#include <juce_graphics/juce_graphics.h>

namespace cmn
{

/** Every colour that a look draws with. The values here are the light ones, which each look amends. */
struct Palette
{
    juce::Colour textColour { 0xff202020 };
    juce::Colour highlightedTextColour { 0xfffcfcfc }; ///< Text on the accent colour.
    juce::Colour darkTextColour { 0xff101010 };

    juce::Colour accentColour { 0xff0078d7 };
    juce::Colour accentDarkColour { 0xff135995 };
    juce::Colour accentOverlayColour { 0x4c0078d7 };

    juce::Colour windowBackgroundColour { 0xfff2f2f2 };
    juce::Colour controlBackgroundColour { 0xffe6e6e6 };
    juce::Colour editorBackgroundColour { 0xffffffff };
    juce::Colour altBackgroundColour { 0xffe6e6e6 };
    juce::Colour lightFillColour { 0xfff2f2f2 };

    juce::Colour listBackgroundColour { 0xfffafafa };        ///< Lists, and buttons at rest.
    juce::Colour highlightedBackgroundColour { 0xffdadada }; ///< Under the mouse.
    juce::Colour pressedBackgroundColour { 0xffc2c2c2 };     ///< Pressed or selected.

    juce::Colour outlineColour { 0xffc2c2c2 }; ///< Frames and dividing lines.
    juce::Colour thumbColour { 0xffababab };   ///< The edge of whatever can be pressed or dragged.
    juce::Colour shadowColour { 0x80000000 };

    juce::Colour greenColour { 0xff06b025 };
    juce::Colour redColour { 0xffe51400 };
    juce::Colour lightRedColour { 0xfff34f48 };
    juce::Colour purpleColour { 0xffb55fd2 };
    juce::Colour tealColour { 0xff008080 };

    float disabledAlpha = 0.4f;
};

} // namespace cmn
