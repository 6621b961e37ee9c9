#pragma once

#include "engine/VyrMidiCtrlMappingSet.h"

namespace vyr
{

/** The word for a controller's kind, "Kb" or "Knob" and so on; empty for a kind that is none of the three. */
juce::String getMidiCtrlDescription (int mode, bool shortForm);

/** The controllers of a command, one after the other: "ch 1, # 64, Sw; ch 2, # 7, Kb". Empty without a set. */
juce::String getCommandControllersText (const VyrMidiCtrlMappingSet*, int commandId);

/** The same from the application's controller manager. */
juce::String getCommandControllersText (int commandId);

/** 1 to 16, or 0 for a message that has no channel. */
int getMidiChannelNumber (const juce::MidiMessage&);

/** The application's set of controller mappings, built from the settings if no device has done it yet. Null while
    there is no controller manager. Message thread. */
VyrMidiCtrlMappingSet* getAppMidiMappings();

} // namespace vyr
