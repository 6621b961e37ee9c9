#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Shows a box as juce::AlertWindow::showAsync() does, and keeps it in front. Every message box of the program comes
    this way, or through keepInFront() before its modal loop. Message thread. */
void showAlertAsync (const juce::MessageBoxOptions&, std::function<void (int)> answered);

/** A window manager stacks a window that appears, or that the focus returns to, above the others, and would hide a
    box behind the window that it blocks; one that it knows as always on top it keeps above them. */
void keepInFront (juce::Component& box);

} // namespace cmn
