#pragma once

#include "model/DeviceIdentity.h"
#include "model/PresetCells.h"

namespace vyr
{

/** One entry of a preset, patch or backup file: a preset blob, the cell it came from and the device that wrote it. */
struct VyrPresetInfo
{
    /** An entry from this device, with the blob given. */
    static VyrPresetInfo fillFromDevice (int cellIndex, std::shared_ptr<const VyrRawPresetData>);

    /** An entry from this device with the preset's blob. With strip, the blob leaves out the controller assignments. */
    static VyrPresetInfo fillFromDevice (int cellIndex, const VyrPresetData&, bool strip = false);

    /** The entry of the cell's preset, without a blob for an empty cell. With strip, the blob leaves out the
        controller assignments. Hold the device's preset lock around it if another thread may change the cell. */
    static VyrPresetInfo fillFromCell (const PresetCells&, int cell, bool strip);

    /** False for an entry that is damaged or cut off. */
    bool readEntry (BlobReader&);
    void writeEntry (juce::OutputStream&) const;

    /** The version code of the program that wrote the file; 0 for an entry that has not been read from one. */
    int versionCode = 0;

    int deviceId = DeviceIdentity::id;
    int deviceCode = DeviceIdentity::code;
    juce::String firmwareVersion = DeviceIdentity::firmwareVersion;
    int cellIndex = 0;

    /** May be empty. */
    std::shared_ptr<const VyrRawPresetData> rawData;
};

} // namespace vyr
