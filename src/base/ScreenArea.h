#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** False in a host that runs without an X server, where no window can be opened. */
inline bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/** The main display without its panels, or a common screen size when there is no display. */
inline juce::Rectangle<int> getMainScreenArea()
{
    return hasDisplay() ? juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea
                        : juce::Rectangle<int> (1920, 1080);
}

} // namespace cmn
