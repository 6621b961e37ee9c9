#pragma once

#include "ui/editor/VyrUndoHost.h"

namespace vyr
{

// A preset as text for people, with every shown value as its control words it: the clipboard text of copy and cut.
// It is never read back. Every line ends with CR LF. Message thread: it asks the parameters' editors for their texts.

/** Empty for no preset. Cell 128, the edit slot, has no cell line. */
juce::String writePresetReport (const VyrDeviceManager&, int cell, const std::shared_ptr<VyrPresetData>&);

/** One effect, and a splitter's branches within it, indented by so many spaces. */
void writeEffectReport (const std::shared_ptr<VyrEffectInfo>&, juce::String& out, int indent);

/** Keeps a copy of the cell's preset as the owner's paste buffer and puts its report on the clipboard. False, with
    nothing changed, when the cell holds no preset. */
bool copyPresetReportToClipboard (int cell, VyrUndoHost&);

/** The report of the edit copy, for the current cell; the paste buffer stays as it is. */
bool copyEditPresetReportToClipboard (VyrUndoHost&);

} // namespace vyr
