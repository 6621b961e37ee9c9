#include "engine/FactoryReset.h"

#include "base/AppServices.h"

namespace vyr
{
namespace
{

juce::Result restoreEverything (VyrDevice& device, cmn::ProgressJob& job)
{
    constexpr auto numCells = PresetCells::numCells;
    constexpr auto numSteps = numCells + ImpulseSource::numSlots;
    auto result = juce::Result::ok();

    for (int step = 0; step < numSteps && result.wasOk() && ! job.shouldStop(); ++step)
    {
        job.setProgress (static_cast<double> (step) / numSteps);
        result = step < numCells ? device.getPresetManager().restoreFactoryPreset (step)
                                 : device.getImpulseManager().restoreImpulse (step - numCells);
    }

    return result;
}

void report (bool wasCancelled, const juce::Result& result)
{
    if (wasCancelled)
        cmn::AppServices::showInfoMessageAsync (juce::translate ("Canceled by user"));
    else if (result.failed())
        cmn::AppServices::showErrorMessageAsync (result.getErrorMessage());
    else
        cmn::AppServices::showInfoMessageAsync (
            juce::translate ("All preset and impulses are successfully restored to factory defaults."));
}

} // namespace

std::unique_ptr<cmn::ProgressJob> launchFactoryReset (std::shared_ptr<VyrDevice> device)
{
    const auto result = std::make_shared<juce::Result> (juce::Result::ok());

    return std::make_unique<cmn::ProgressJob> (
        cmn::ProgressJob::Options { .title = juce::translate ("Reset to factory defaults..."), .canCancel = true },
        [device, result] (cmn::ProgressJob& job) { *result = restoreEverything (*device, job); },
        [device, result] (bool wasCancelled)
        {
            device->sendChangeMessage();
            report (wasCancelled, *result);
        });
}

} // namespace vyr
