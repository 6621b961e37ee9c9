#include "engine/BackupRestore.h"

#include "base/AppServices.h"
#include "model/PresetFile.h"

namespace vyr
{
namespace
{

/** Spreads the saves and the rebuilds of the current cell's chain over time. */
constexpr int pauseBetweenCellsMs = 25;

juce::String withDeviceName (const juce::String& text, const VyrDevice& device)
{
    return juce::translate (text).replace ("_DEV_", device.isOpen() ? DeviceIdentity::name : "");
}

struct Outcome
{
    bool impulsesStored = true;
    std::vector<int> unreadableImpulses;
};

void restoreAll (VyrDevice& device, const BackupContent& content, cmn::ProgressJob& job, Outcome& outcome)
{
    if (! content.impulses.empty())
        outcome.impulsesStored = device.getImpulseManager().setAllImpulses (content.impulses);

    const auto count = static_cast<int> (content.presets.size());

    for (int cell = 0; cell < count; ++cell)
    {
        job.setProgress (static_cast<double> (cell) / count);

        if (job.shouldStop())
            return;

        if (! device.isOpen())
            continue;

        {
            // Lets whoever holds the lock finish first.
            const juce::ScopedLock barrier (device.getPresetLock());
        }

        device.setPresetCell (cell, content.presets[static_cast<size_t> (cell)]->clone(), nullptr, true);
        device.notifyPresetManagerAboutChanges (cell);
        juce::Thread::sleep (pauseBetweenCellsMs);
    }
}

void report (bool wasCancelled, const Outcome& outcome, const VyrDevice& device, const juce::String& backupName)
{
    if (wasCancelled)
        cmn::AppServices::showInfoMessageAsync (juce::translate ("Reading \"_DEVICE_\": canceled by user")
                                                    .replace ("_DEVICE_", device.isOpen() ? DeviceIdentity::name : ""));
    else if (! outcome.unreadableImpulses.empty())
        cmn::AppServices::showErrorMessageAsync (
            juce::translate ("The presets are restored, but these impulse slots of the backup are damaged and keep "
                             "what they held: _SLOTS_")
                .replace ("_SLOTS_", describeSlots (outcome.unreadableImpulses)));
    else if (! outcome.impulsesStored)
        cmn::AppServices::showErrorMessageAsync (juce::translate ("Unable to restore every impulse of the backup."));
    else
        cmn::AppServices::showInfoMessageAsync (juce::translate ("The backup \"_FILE_NAME_\" is successfully restored.")
                                                    .replace ("_FILE_NAME_", backupName));
}

} // namespace

std::unique_ptr<cmn::ProgressJob> launchBackupRestore (VyrDevice& device, BackupContent content,
                                                       const juce::String& backupName, std::function<void()> whenDone)
{
    device.deactivate();
    const auto outcome = std::make_shared<Outcome> (Outcome { true, content.unreadableImpulses });
    const auto title = withDeviceName ("Restoring \"_DEV_\" backup...", device);

    return std::make_unique<cmn::ProgressJob> (
        cmn::ProgressJob::Options { .title = title, .canCancel = true },
        [&device, content = std::move (content), outcome] (cmn::ProgressJob& job)
        { restoreAll (device, content, job, *outcome); },
        [&device, outcome, backupName, whenDone = std::move (whenDone)] (bool wasCancelled)
        {
            device.activate();
            report (wasCancelled, *outcome, device, backupName);
            whenDone();
        });
}

} // namespace vyr
