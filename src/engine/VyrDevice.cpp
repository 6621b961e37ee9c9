// The device's cells and its edit copy. VyrDeviceControl.cpp has what a player does to them live.

#include "engine/VyrDevice.h"

#include "base/AppServices.h"

namespace vyr
{
namespace
{

juce::File getUsageFile (const char* extension)
{
    return cmn::AppServices::getSettingsFile (DeviceIdentity::name, extension, true);
}

ChangeFlags findChanges (const VyrPresetData* before, const VyrPresetData& after, bool selected)
{
    ChangeFlags changes = selected ? ChangeFlag::cellSelected | ChangeFlag::structure : 0;

    if (before == nullptr)
        return changes | ChangeFlag::structure | ChangeFlag::name | ChangeFlag::description;

    if (before->getName() != after.getName())
        changes |= ChangeFlag::name;

    if (before->getDescription() != after.getDescription())
        changes |= ChangeFlag::description;

    if (! selected)
        before->compare (after, changes);

    return changes;
}

} // namespace

VyrDevice::VyrDevice()
    : effectFactory ({ getUsageFile ("rank"), getUsageFile ("recent"), &impulseManager, this }),
      presetManager (effectFactory,
                     [this] (int cell, auto preset) { setPresetCell (cell, std::move (preset), nullptr, true); })
{
    effectFactory.loadRanks();
    effectFactory.loadRecentlyUsed();

    for (int cell = 0; auto& preset : cells)
    {
        preset = presetManager.loadPresetCell (cell, false);
        preset->setCellIndex (cell++);
    }

    cells.back()->setName (juce::translate ("Untitled"));
}

VyrDevice::~VyrDevice()
{
    close();
}

void VyrDevice::open (Owner& newOwner)
{
    presetManager.setWatching (true);
    impulseManager.setWatching (true);

    const juce::ScopedLock lock (presetLock);
    owner = &newOwner;
    hostKnobs = newOwner.getHostKnobs();
}

void VyrDevice::close()
{
    presetManager.setWatching (false);
    impulseManager.setWatching (false);
    releaseResources();
    saveDueCells();

    const juce::ScopedLock lock (presetLock);
    owner = nullptr;
    hostKnobs = nullptr;
}

bool VyrDevice::isOpen() const
{
    const juce::ScopedLock lock (presetLock);
    return owner != nullptr;
}

void VyrDevice::setActive (bool shouldBeActive)
{
    presetManager.setWatching (shouldBeActive);
    impulseManager.setWatching (shouldBeActive);

    if (const juce::ScopedLock lock (presetLock); owner != nullptr)
        owner->setProcessingActive (shouldBeActive);
}

void VyrDevice::notify (ChangeFlags changes, ChangeSource source)
{
    if (const juce::ScopedLock lock (presetLock); owner != nullptr && changes != 0)
        owner->notifyDeviceChanged (changes, source);
}

//==============================================================================
std::shared_ptr<VyrPresetData> VyrDevice::getPresetCell (int cell) const
{
    const juce::ScopedLock lock (presetLock);
    return isCell (cell) ? cells[static_cast<size_t> (cell)] : nullptr;
}

bool VyrDevice::isPresetCellUsed (int cell) const
{
    const juce::ScopedLock lock (presetLock);
    return isCell (cell) && ! getPresetCell (cell)->getEffects().items.empty();
}

void VyrDevice::setPresetCell (int cell, std::shared_ptr<VyrPresetData> preset, ChangeSource source, bool reload)
{
    if (! isCell (cell) || preset == nullptr)
        return;

    const juce::ScopedLock lock (presetLock);
    std::exchange (cells[static_cast<size_t> (cell)], preset)->setCellIndex (VyrPresetData::noCell);
    preset->setCellIndex (cell);

    if (reload && cell == currentCell)
        setEditPreset (false, *preset, source);
}

void VyrDevice::editPresetCell (int cell, ChangeSource source, const std::function<bool (VyrPresetData&)>& edit)
{
    const juce::ScopedLock lock (presetLock);

    if (! isCell (cell))
        return;

    // The current cell starts from what plays, which the controllers' positions may have moved.
    if (const auto copy = getPresetData (cell)->clone(); edit (*copy))
        setPresetCell (cell, copy, source, true);
}

void VyrDevice::notifyPresetManagerAboutChanges (int cell)
{
    const juce::ScopedLock lock (presetLock);

    if (isCell (cell) && cell != editSlot && cellsToSave.insert (cell).second)
        poster.post ([this] { saveDueCells(); });
}

bool VyrDevice::savePresetCellNow (int cell)
{
    std::shared_ptr<VyrPresetData> copy;

    {
        const juce::ScopedLock lock (presetLock);

        if (! isCell (cell) || cell == editSlot)
            return true;

        cellsToSave.erase (cell);
        copy = getPresetCell (cell)->clone();
    }

    return presetManager.savePresetCell (cell, *copy);
}

void VyrDevice::saveDueCells()
{
    std::vector<std::pair<int, std::shared_ptr<VyrPresetData>>> copies;

    {
        const juce::ScopedLock lock (presetLock);

        for (const auto cell : std::exchange (cellsToSave, {}))
            copies.emplace_back (cell, getPresetCell (cell)->clone());
    }

    for (const auto& [cell, preset] : copies)
        presetManager.savePresetCell (cell, *preset);
}

void VyrDevice::movePresetCell (int from, int to)
{
    const auto first = std::min (from, to), last = std::max (from, to);

    if (from == to || first < 0 || last >= numCells)
        return;

    const juce::ScopedLock lock (presetLock);
    const auto currentPreset = getPresetCell (currentCell);
    const std::span moved (cells.begin() + first, cells.begin() + last + 1);
    std::rotate (moved.begin(), from < to ? moved.begin() + 1 : moved.end() - 1, moved.end());

    for (int cell = first; const auto& preset : moved)
    {
        preset->setCellIndex (cell);
        notifyPresetManagerAboutChanges (cell++);
    }

    if (currentCell >= first && currentCell <= last)
    {
        currentCell = currentPreset->getCellIndex();
        editPreset->setCellIndex (currentCell);
        rememberCurrentCell();
        notify (ChangeFlag::cellSelected | ChangeFlag::structure);
    }
}

std::shared_ptr<VyrPresetData> VyrDevice::createPresetData (const VyrRawPresetData* raw) const
{
    return raw != nullptr ? std::make_shared<VyrPresetData> (effectFactory, *raw) : presetManager.makeEmptyPreset();
}

std::shared_ptr<const VyrRawPresetData> VyrDevice::getRawPresetData (int cell, bool strip) const
{
    const juce::ScopedLock lock (presetLock);
    return VyrPresetInfo::fillFromCell (*this, cell, strip).rawData;
}

//==============================================================================
std::shared_ptr<VyrPresetData> VyrDevice::getPresetData (int cell) const
{
    const juce::ScopedLock lock (presetLock);
    return cell == currentCell ? editPreset : getPresetCell (cell);
}

juce::String VyrDevice::getPresetName (int cell) const
{
    const juce::ScopedLock lock (presetLock);
    return isCell (cell) ? getPresetData (cell)->getName() : juce::String();
}

juce::String VyrDevice::getPresetDescription (int cell) const
{
    const juce::ScopedLock lock (presetLock);
    return isCell (cell) ? getPresetData (cell)->getDescription() : juce::String();
}

int VyrDevice::getChainSelection (int cell) const
{
    const juce::ScopedLock lock (presetLock);
    return isCell (cell) ? getPresetData (cell)->getSelection() : -1;
}

void VyrDevice::setPresetName (int cell, const juce::String& name)
{
    // The plug-in's host names its program after the preset that plays.
    if (changeCellAndEditCopy (cell, [&] (auto& preset) { preset.setName (name); }) && cell == getCurrentPresetIndex())
        notify (ChangeFlag::name);
}

void VyrDevice::setPresetDescription (int cell, const juce::String& description)
{
    changeCellAndEditCopy (cell, [&] (auto& preset) { preset.setDescription (description); });
}

int VyrDevice::setChainSelection (int cell, int selection, ChangeSource source)
{
    if (! changeCellAndEditCopy (cell, [&] (auto& preset) { preset.setSelection (selection); }))
        return -1;

    notify (ChangeFlag::chainSelection, source);
    return selection;
}

/** Others may hold either preset, so both are replaced with changed clones. */
bool VyrDevice::changeCellAndEditCopy (int cell, const std::function<void (VyrPresetData&)>& change)
{
    if (! isCell (cell))
        return false;

    const auto changed = [&] (const VyrPresetData& preset)
    {
        auto copy = preset.clone();
        change (*copy);
        return copy;
    };

    const juce::ScopedLock lock (presetLock);
    std::exchange (cells[static_cast<size_t> (cell)], changed (*getPresetCell (cell)))
        ->setCellIndex (VyrPresetData::noCell);

    if (cell == currentCell)
        editPreset = changed (*editPreset);

    return true;
}

//==============================================================================
int VyrDevice::getCurrentPresetIndex() const
{
    const juce::ScopedLock lock (presetLock);
    return currentCell;
}

std::shared_ptr<VyrPresetData> VyrDevice::getEditPreset() const
{
    const juce::ScopedLock lock (presetLock);
    return editPreset;
}

std::shared_ptr<VyrPresetData> VyrDevice::getEditPresetCopy() const
{
    const juce::ScopedLock lock (presetLock);
    return editPreset != nullptr ? editPreset->clone() : nullptr;
}

bool VyrDevice::selectPreset (int cell, ChangeSource source)
{
    if (! isCell (cell))
        return false;

    if (const juce::ScopedLock lock (presetLock); std::exchange (currentCell, cell) != cell)
    {
        setEditPreset (true, *getPresetCell (cell), source);
        rememberCurrentCell();
    }

    return true;
}

void VyrDevice::reselectPreset (int cell, ChangeSource source)
{
    const juce::ScopedLock lock (presetLock);

    if (isCell (cell) && cell == currentCell)
        setEditPreset (true, *getPresetCell (cell), source);
    else
        selectPreset (cell, source);
}

void VyrDevice::rememberCurrentCell()
{
    auto& settings = cmn::AppServices::get().getSettings();

    if (currentCell != editSlot && settings.getIntValue (currentPresetKey) != currentCell)
        settings.setValue (currentPresetKey, currentCell);
}

void VyrDevice::setEditPreset (bool selected, const VyrPresetData& preset, ChangeSource source)
{
    constexpr auto inaudible = ChangeFlag::name | ChangeFlag::description | ChangeFlag::chainSelection;
    const juce::ScopedLock lock (presetLock);

    auto changes = findChanges (editPreset.get(), preset, selected);

    if (takeTempo (preset.getTempoMode(), preset.getTempo()))
        changes |= ChangeFlag::tempo;

    if ((changes & ~inaudible) != 0)
    {
        if (const auto previous = std::exchange (editPreset, preset.clone()); selected && previous != nullptr)
            applyControllerPositions (*editPreset);

        updateChain (selected);
    }
    else
    {
        editPreset = editPreset->clone();
        editPreset->setName (preset.getName());
        editPreset->setDescription (preset.getDescription());
        editPreset->setSelection (preset.getSelection());
    }

    notify (changes, source);
}

void VyrDevice::updateChain (bool forceRebuild)
{
    const auto pedals = getControllerPositions();
    const auto start =
        owner != nullptr && owner->isRestoring() ? ChainSwitch::Start::atOnce : ChainSwitch::Start::afterPrevious;
    builder.update ({ editPreset->clone(),
                      { {}, tempo.bpm, pedals.volumePedal, pedals.wahPedal, knobCounts },
                      forceRebuild,
                      start });
}

} // namespace vyr
