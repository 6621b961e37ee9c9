#include "model/VyrPresetManager.h"

#include "base/AppServices.h"
#include "base/BinResManager.h"
#include "model/StorageFolder.h"
#include "res/Factory.h"

namespace vyr
{
namespace
{

using cmn::AppServices;

bool isStoredCell (int cell)
{
    return juce::isPositiveAndBelow (cell, PresetCells::numCells);
}

juce::File getPresetsFolder()
{
    return AppServices::getSettingsFile (DeviceIdentity::name, ".tmp", true)
        .getSiblingFile (juce::String ("presets_vorda_") + DeviceIdentity::firmwareVersion);
}

} // namespace

VyrPresetManager::VyrPresetManager (const VyrEffectFactory& effectFactory, Reload reloadCell)
    : factory (effectFactory),
      reload (std::move (reloadCell)),
      folder (createStorageFolder (getPresetsFolder()))
{
}

juce::File VyrPresetManager::getPatchFilePath (int cell) const
{
    return folder.getChildFile (juce::String::formatted ("patch_%03d.", cell) + DeviceIdentity::presetExtension);
}

std::shared_ptr<VyrPresetData> VyrPresetManager::loadPresetCell (int cell, bool showErrors)
{
    if (! isStoredCell (cell))
        return makeEmptyPreset();

    const auto file = getPatchFilePath (cell);

    if (! file.existsAsFile())
        return recreatePatchFile (cell);

    // The time comes first, so that a write during the reading is noticed later.
    watch.setFile (cell, file);

    PresetFile content;

    if (const auto result = loadPresetFile (file, content, true); result.failed() && showErrors)
        AppServices::showErrorMessageAsync (result.getErrorMessage());

    return createFirstPreset (content);
}

std::shared_ptr<VyrPresetData> VyrPresetManager::recreatePatchFile (int cell)
{
    const auto preset = getFactoryPreset (cell);
    const auto result = savePatchFile (cell, *preset);

    // A folder that cannot be written to earns one message, not one for every cell.
    if (! lastRecreationFailed.exchange (result.failed()))
        AppServices::showErrorMessageAsync (result.getErrorMessage());

    return preset;
}

bool VyrPresetManager::savePresetCell (int cell, const VyrPresetData& preset)
{
    if (! isStoredCell (cell))
        return false;

    const auto result = savePatchFile (cell, preset);
    AppServices::showErrorMessageAsync (result.getErrorMessage());
    return result.wasOk();
}

juce::Result VyrPresetManager::savePatchFile (int cell, const VyrPresetData& preset)
{
    const auto file = getPatchFilePath (cell);

    const juce::ScopedLock guard (watch.getLock());
    folder.createDirectory();
    const auto result = writePresetFile (file, { { VyrPresetInfo::fillFromDevice (cell, preset.writeRawData()) } });
    watch.setFile (cell, file);
    return result;
}

std::shared_ptr<VyrPresetData> VyrPresetManager::loadPresetFrom (const juce::File& file) const
{
    PresetFile content;

    if (! file.existsAsFile() || loadPresetFile (file, content, true).failed() || content.entries.empty()
        || content.entries.front().rawData == nullptr)
        return nullptr;

    return createFirstPreset (content);
}

juce::Result VyrPresetManager::savePresetTo (const juce::File& file, const VyrPresetData& preset) const
{
    file.getParentDirectory().createDirectory();
    return writePresetFile (file, { { VyrPresetInfo::fillFromDevice (PresetCells::numCells, preset.writeRawData()) } });
}

juce::Result VyrPresetManager::restoreFactoryPreset (int cell)
{
    const auto preset = getFactoryPreset (cell);

    if (! savePresetCell (cell, *preset))
        return juce::Result::fail (juce::translate ("Unable to restore preset ") + juce::String (cell));

    reload (cell, preset);
    return juce::Result::ok();
}

void VyrPresetManager::watchedFileChanged (int cell)
{
    reload (cell, loadPresetCell (cell, true));
}

std::shared_ptr<VyrPresetData> VyrPresetManager::getFactoryPreset (int cell) const
{
    juce::MemoryBlock bytes;
    cmn::BinResManager::getResource (res::factoryPresets[cell], bytes);

    juce::MemoryInputStream stream (bytes, false);
    PresetFile content;
    readPresetFile (&stream, content, true, {});
    return createFirstPreset (content);
}

std::shared_ptr<VyrPresetData> VyrPresetManager::createFirstPreset (const PresetFile& content) const
{
    if (content.entries.empty() || content.entries.front().rawData == nullptr)
        return makeEmptyPreset();

    return std::make_shared<VyrPresetData> (factory, *content.entries.front().rawData);
}

std::shared_ptr<VyrPresetData> VyrPresetManager::makeEmptyPreset() const
{
    return std::make_shared<VyrPresetData> (factory, *makeEmptyPresetRawData());
}

VyrPresetManager::NumberFormat VyrPresetManager::getNumberFormat()
{
    const auto stored = AppServices::get().getSettings().getIntValue (numberFormatKey, 1);
    return stored > 0 ? NumberFormat::banks : NumberFormat::plain;
}

juce::String VyrPresetManager::formatCellNumber (int cell, NumberFormat format)
{
    if (format == NumberFormat::plain)
        return juce::String::formatted ("%03d", cell);

    return juce::String::formatted ("%02d%c", cell / cellsPerBank + 1, 'A' + cell % cellsPerBank);
}

} // namespace vyr
