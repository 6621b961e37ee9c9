#pragma once

#include "base/ProgressJob.h"
#include "engine/VyrDevice.h"

namespace vyr
{

/** What a checked backup puts back: one preset for each cell in order, and the impulse library by slot. */
struct BackupContent
{
    std::vector<std::shared_ptr<VyrPresetData>> presets;
    std::vector<SharedMemBlock> impulses;

    /** Slots, from 0, that the backup held damaged: they keep what the library has, and the user is told. */
    std::vector<int> unreadableImpulses {};
};

/** Stores a backup into the device behind a progress window, and tells the user how it went.

    For its duration the file watches and the processing are off, which also keeps MIDI control away from the cells.
    Each cell is saved as it is stored; a cancellation keeps what has been restored so far. Deleting the job waits for
    its thread and leaves out the completion. Message thread.
*/
std::unique_ptr<cmn::ProgressJob> launchBackupRestore (VyrDevice&, BackupContent, const juce::String& backupName,
                                                       std::function<void()> whenDone);

} // namespace vyr
