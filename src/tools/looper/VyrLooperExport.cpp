#include "base/AppServices.h"
#include "base/ProgressJob.h"
#include "tools/looper/LooperMix.h"
#include "tools/looper/VyrLooperEditor.h"

namespace vyr
{

//==============================================================================
void VyrLooperEditor::exportMix (const juce::File& defaultLocation)
{
    auto chosen = [weak = juce::WeakReference<VyrLooperEditor> (this)] (const juce::File& file)
    {
        if (auto* panel = weak.get())
            panel->exportToChosenFile (file);
    };

    if (chooseExportFile != nullptr)
        chooseExportFile (defaultLocation, std::move (chosen));
    else
        launchChooser (defaultLocation, std::move (chosen));
}

void VyrLooperEditor::launchChooser (const juce::File& start, std::function<void (const juce::File&)> chosen)
{
    exportChooser = std::make_unique<juce::FileChooser> (
        "Choose a file for export", start, cmn::AppServices::get().getFormatManager().getWildcardForAllFormats(), true);

    using enum juce::FileBrowserComponent::FileChooserFlags;
    exportChooser->launchAsync (saveMode | canSelectFiles | warnAboutOverwriting,
                                [chosen = std::move (chosen)] (const juce::FileChooser& chooser)
                                {
                                    if (const auto result = chooser.getResult(); result != juce::File())
                                        chosen (result);
                                });
}

void VyrLooperEditor::exportToChosenFile (const juce::File& chosen)
{
    const auto target = LooperMix::withDefaultExtension (chosen);

    // The chooser asked about the name it was given, not about the one with ".wav".
    if (target == chosen || ! target.exists())
        return exportLayersMixToFile (target);

    cmn::AppServices::showMessageAsync (
        juce::translate ("The file '_FNAME_' already exists. Do you want to replace it?")
            .replace ("_FNAME_", target.getFullPathName()),
        [weak = juce::WeakReference<VyrLooperEditor> (this), target] (int answer)
        {
            if (auto* panel = weak.get())
            {
                if (answer == 1)
                    panel->exportLayersMixToFile (target);
                else
                    panel->exportMix (target);
            }
        },
        juce::translate ("Replace"));
}

void VyrLooperEditor::exportLayersMixToFile (const juce::File& file)
{
    auto* const looper = getLooper();
    if (looper == nullptr || exportJob != nullptr)
        return;

    auto writer = LooperMix::createWriter (*looper, LooperMix::withDefaultExtension (file));
    if (writer == nullptr)
        return; // the looper has told the user

    // The window is modal, so the looper stays stopped while the mix is written. A cancelled export keeps, as a
    // shorter file, what was written so far.
    // The completion owns the writer, and deleting the writer finishes the file.
    std::shared_ptr<juce::AudioFormatWriter> target (std::move (writer));
    auto* const mix = target.get();
    const cmn::ProgressJob::Options options { .title = "Saving mix...", .canCancel = true, .centreAround = this };

    exportJob = std::make_unique<cmn::ProgressJob> (
        options,
        [looper, mix] (cmn::ProgressJob& job)
        {
            job.setProgress (0.0);
            LooperMix::write (
                *looper, *mix, [&job] { return job.shouldStop(); },
                [&job] (double done)
                {
                    job.setProgress (done);
                    juce::Thread::sleep (1);
                });
        },
        [this, target] (bool) mutable
        {
            target.reset();
            exportJob.reset();
        });
}

} // namespace vyr
