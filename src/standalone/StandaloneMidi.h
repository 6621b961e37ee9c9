#pragma once

#include "app/AppBase.h"
#include "engine/VyrMidiCtrlManager.h"

namespace vyr
{

/** MIDI control in the standalone program: it listens to the audio device manager's MIDI inputs, and also offers the
    output switch and the practice tools. The application base must outlive the manager. */
VyrMidiCtrlManager::Context makeStandaloneMidiContext (cmn::AppBase&);

/** The same for the application base that is living when the manager asks. */
VyrMidiCtrlManager::Context makeStandaloneMidiContext();

} // namespace vyr
