#include "model/VyrPresetInfo.h"

namespace vyr
{
namespace
{

constexpr int entryTag = 1;
constexpr int endOfEntry = 0x31444E45; // "END1"

} // namespace

VyrPresetInfo VyrPresetInfo::fillFromDevice (int cellIndex, std::shared_ptr<const VyrRawPresetData> raw)
{
    return { .cellIndex = cellIndex, .rawData = std::move (raw) };
}

VyrPresetInfo VyrPresetInfo::fillFromDevice (int cellIndex, const VyrPresetData& preset, bool strip)
{
    if (! strip)
        return fillFromDevice (cellIndex, preset.writeRawData());

    const auto copy = preset.clone();
    copy->clearAssignmentsA();
    copy->clearControllerAssignments();
    return fillFromDevice (cellIndex, copy->writeRawData());
}

VyrPresetInfo VyrPresetInfo::fillFromCell (const PresetCells& cells, int cell, bool strip)
{
    const auto preset = cells.getPresetCell (cell);
    return preset != nullptr ? fillFromDevice (cell, *preset, strip) : fillFromDevice (cell, nullptr);
}

bool VyrPresetInfo::readEntry (BlobReader& in)
{
    in.readInt(); // the tag
    deviceId = in.readInt();
    deviceCode = in.readInt();
    firmwareVersion = in.readString();
    cellIndex = in.readInt();

    const auto blob = in.readSizedBytes();
    rawData = blob.empty() ? nullptr : std::make_shared<VyrRawPresetData> (blob.data(), blob.size());

    return in.readInt() == endOfEntry;
}

void VyrPresetInfo::writeEntry (juce::OutputStream& out) const
{
    out.writeInt (entryTag);
    out.writeInt (deviceId);
    out.writeInt (deviceCode);
    out.writeString (firmwareVersion);
    out.writeInt (cellIndex);
    out.writeInt (rawData != nullptr ? rawData->size() : 0);

    if (rawData != nullptr)
        out.write (rawData->data(), static_cast<size_t> (rawData->size()));

    out.writeInt (endOfEntry);
}

} // namespace vyr
