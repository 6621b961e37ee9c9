#include "engine/ImpulseImporter.h"

#include "base/AppServices.h"
#include "model/VyrImpulseConvertor.h"

namespace vyr
{

ImpulseImporter::ImpulseImporter (VyrImpulseManager& impulses, std::unique_ptr<PresetFileDialogs> fileDialogs)
    : library (impulses),
      dialogs (std::move (fileDialogs))
{
}

ImpulseImporter::~ImpulseImporter()
{
    conversion.reset();
}

void ImpulseImporter::setDialogs (std::unique_ptr<PresetFileDialogs> newDialogs)
{
    dialogs = std::move (newDialogs);
}

void ImpulseImporter::loadImpulseAskUser (int slot)
{
    auto& services = cmn::AppServices::get();
    const auto folder = services.getSettings().getValue (folderKey);

    const PresetFileDialogs::Choice choice {
        .open = true,
        .title = juce::translate ("Load impulse"),
        .filter = "Audio Files|" + services.getFormatManager().getWildcardForAllFormats() + "|All Files|*.*||",
        .start = juce::File::isAbsolutePath (folder) && juce::File (folder).isDirectory()
                     ? juce::File (folder)
                     : services.getDocumentsFolder()
    };

    dialogs->chooseFile (choice,
                         [self = juce::WeakReference (this), slot] (const cmn::FileURL& chosen)
                         {
                             const auto file = chosen.getLocalFile();

                             if (self == nullptr || ! file.existsAsFile() || ! file.getParentDirectory().isDirectory())
                                 return;

                             auto& settings = cmn::AppServices::get();
                             settings.getSettings().setValue (folderKey, file.getParentDirectory().getFullPathName());
                             settings.saveSettings();
                             self->importImpulseFile (slot, file);
                         });
}

bool ImpulseImporter::importImpulseFile (int slot, const juce::File& file)
{
    if (! juce::isPositiveAndBelow (slot, ImpulseSource::numSlots) || isConverting())
        return false;

    if (const auto problem = VyrImpulseConvertor::checkFile (file); problem.isNotEmpty())
    {
        cmn::AppServices::showErrorMessageAsync (problem);
        return false;
    }

    const auto output = std::make_shared<juce::MemoryBlock>();

    conversion = std::make_unique<cmn::ProgressJob> (
        cmn::ProgressJob::Options { .title = juce::translate ("Audio Data Loading"),
                                    .message = juce::translate ("Converting the audio data..."),
                                    .canCancel = true },
        [file, output] (cmn::ProgressJob& job)
        {
            *output = VyrImpulseConvertor::convert (
                file, { .shouldStop = [&job] { return job.shouldStop(); },
                        .setProgress = [&job] (double fraction) { job.setProgress (fraction); } });
        },
        [self = juce::WeakReference (this), slot, file, output] (bool cancelled)
        {
            if (self != nullptr)
                self->impulseConverted (cancelled, slot, file, *output);
        });

    return true;
}

void ImpulseImporter::impulseConverted (bool cancelled, int slot, const juce::File& file,
                                        const juce::MemoryBlock& output)
{
    conversion.reset();

    if (cancelled)
        return;

    if (output.isEmpty())
        cmn::AppServices::showInfoMessageAsync (
            juce::translate ("Unable to load the \"_FILE_NAME_\"!").replace ("_FILE_NAME_", file.getFullPathName()));
    else if (! library.setImpulse (slot, VyrNamedMemBlock (file.getFileNameWithoutExtension(), output)))
        cmn::AppServices::showInfoMessageAsync (juce::translate ("Unable to convert the impulse!"));
}

} // namespace vyr
