#pragma once

#include "model/PresetFile.h"
#include "model/VyrEffectFactory.h"
#include "model/VyrFileWatchThread.h"

namespace vyr
{

/** Keeps the preset cells on disk, one patch file each, in a folder that the program and the plug-in share.

    Any thread but the audio thread; delete it on the message thread. Failures are shown to the user.
*/
class VyrPresetManager : private VyrFileWatchThread::Listener
{
public:
    enum class NumberFormat
    {
        plain = 0, ///< 000 to 127
        banks = 1  ///< 01A to 32D
    };

    static constexpr auto numberFormatKey = "vyr.preset.num.format";
    static constexpr int cellsPerBank = 4;

    /** Receives the preset of a cell whose file was changed from outside or restored. */
    using Reload = std::function<void (int cell, std::shared_ptr<VyrPresetData>)>;

    VyrPresetManager (const VyrEffectFactory&, Reload);

    /** Never empty. A missing file is made anew from the factory preset; a damaged one is left alone and gives an
        empty preset. */
    std::shared_ptr<VyrPresetData> loadPresetCell (int cell, bool showErrors);

    /** A failure keeps the old file. */
    bool savePresetCell (int cell, const VyrPresetData&);

    juce::Result restoreFactoryPreset (int cell);

    /** An empty preset for a cell that has none. */
    std::shared_ptr<VyrPresetData> getFactoryPreset (int cell) const;
    std::shared_ptr<VyrPresetData> makeEmptyPreset() const;

    /** A preset kept in a file of its own, outside the cells. Null for a file that is missing or holds none. */
    std::shared_ptr<VyrPresetData> loadPresetFrom (const juce::File&) const;
    /** Creates the folder if need be; a failure keeps the old file. */
    juce::Result savePresetTo (const juce::File&, const VyrPresetData&) const;

    juce::File getPatchFilePath (int cell) const;
    void setWatching (bool shouldWatch) { watch.setActive (shouldWatch); }

    /** As the settings have it now. */
    static NumberFormat getNumberFormat();
    static juce::String formatCellNumber (int cell, NumberFormat);
    static juce::String getCellNumberText (int cell) { return formatCellNumber (cell, getNumberFormat()); }

private:
    void watchedFileChanged (int cell) override;

    juce::Result savePatchFile (int cell, const VyrPresetData&);
    std::shared_ptr<VyrPresetData> recreatePatchFile (int cell);
    std::shared_ptr<VyrPresetData> createFirstPreset (const PresetFile&) const;

    const VyrEffectFactory& factory;
    const Reload reload;
    const juce::File folder;
    std::atomic<bool> lastRecreationFailed { false };
    VyrFileWatchThread watch { PresetCells::numCells, *this };
};

} // namespace vyr
