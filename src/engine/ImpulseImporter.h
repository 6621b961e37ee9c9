#pragma once

#include "base/ProgressJob.h"
#include "engine/PresetFileDialogs.h"
#include "model/VyrImpulseManager.h"

namespace vyr
{

/** Brings audio files into the impulse library: the load dialog, the checks, the conversion behind a progress window,
    and storing the slot. Every failure is told to the user and leaves the slot as it was.

    The library outlives it. Message thread.
*/
class ImpulseImporter
{
public:
    static constexpr auto folderKey = "vyr.impulses.dir";

    explicit ImpulseImporter (VyrImpulseManager&,
                              std::unique_ptr<PresetFileDialogs> = PresetFileDialogs::createDefault());
    ~ImpulseImporter();

    /** For tests: replaces the dialogs, closing any that is open. */
    void setDialogs (std::unique_ptr<PresetFileDialogs>);

    /** Remembers the chosen file's folder for the next time. */
    void loadImpulseAskUser (int slot);

    /** Returns whether the conversion has started. A slot outside the library is ignored. */
    bool importImpulseFile (int slot, const juce::File&);

    bool isConverting() const { return conversion != nullptr; }

private:
    void impulseConverted (bool cancelled, int slot, const juce::File&, const juce::MemoryBlock&);

    VyrImpulseManager& library;
    std::unique_ptr<PresetFileDialogs> dialogs;
    std::unique_ptr<cmn::ProgressJob> conversion;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ImpulseImporter)
};

} // namespace vyr
