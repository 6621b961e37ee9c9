#include "base/AppServices.h"
#include "tools/looper/LooperMix.h"
#include "tools/looper/VyrLooperEditor.h"

namespace vyr
{

/** Writes the mix behind a modal progress window, which keeps the looper from playing meanwhile. */
class VyrLooperEditor::SaveLayersMixThread : public juce::ThreadWithProgressWindow
{
public:
    static constexpr int stopMilliseconds = 500;

    SaveLayersMixThread (VyrLooperEditor& owner, VyrLooper& mixed, std::unique_ptr<juce::AudioFormatWriter> target)
        : juce::ThreadWithProgressWindow ("Saving mix...", true, true, stopMilliseconds),
          panel (&owner),
          looper (mixed),
          writer (std::move (target))
    {
    }

    ~SaveLayersMixThread() override { stopThread (-1); } // the writer finishes the file as it goes

    void run() override
    {
        setProgress (0.0);
        LooperMix::write (
            looper, *writer, [this] { return threadShouldExit(); },
            [this] (double done)
            {
                setProgress (done);
                wait (1);
            });
    }

    void threadComplete (bool) override
    {
        // Finished or cancelled, the file keeps what was written.
        writer.reset();

        juce::MessageManager::callAsync (
            [weak = panel]
            {
                if (auto* owner = weak.get())
                    owner->exportThread.reset();
            });
    }

private:
    juce::WeakReference<VyrLooperEditor> panel;
    VyrLooper& looper;
    std::unique_ptr<juce::AudioFormatWriter> writer;
};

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
    if (looper == nullptr || exportThread != nullptr)
        return;

    auto writer = LooperMix::createWriter (*looper, LooperMix::withDefaultExtension (file));
    if (writer == nullptr)
        return; // the looper has told the user

    exportThread = std::make_unique<SaveLayersMixThread> (*this, *looper, std::move (writer));
    exportThread->launchThread();
}

} // namespace vyr
