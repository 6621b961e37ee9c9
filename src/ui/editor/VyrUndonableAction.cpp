#include "ui/editor/VyrUndonableAction.h"

#include "ui/editor/PresetReport.h"

namespace vyr
{
namespace
{

std::shared_ptr<VyrPresetData> cloneOrNone (const std::shared_ptr<VyrPresetData>& preset)
{
    return preset != nullptr ? preset->clone() : nullptr;
}

std::shared_ptr<VyrPresetData> copyCell (const VyrDeviceManager& device, int cell)
{
    const juce::ScopedLock lock (device.getPresetLock());
    return cloneOrNone (device.getPresetData (cell));
}

int countEffects (const VyrPresetData& preset)
{
    return static_cast<int> (preset.getEffects().getItems (true).size());
}

bool isSplitterLayoutParam (const VyrDeviceManager& device, int cell, int effect, int param)
{
    constexpr int firstBranchBypass = 0, secondBranchBypass = VyrEffectInfo::paramsPerBranch;
    const auto open = device.getDevice();
    const auto stored = open != nullptr ? open->getPresetCell (cell) : nullptr;
    const auto effects = stored != nullptr ? stored->getEffects().getItems (true) : EffectList {};

    return juce::isPositiveAndBelow (effect, std::ssize (effects))
           && effects[static_cast<size_t> (effect)]->getTypeId() == EffectTypeId::splitter2
           && (param == firstBranchBypass || param == secondBranchBypass);
}

} // namespace

void clampSelection (VyrPresetData& preset, bool selectFirstForNone)
{
    const auto count = countEffects (preset);

    if (preset.getSelection() >= count)
        preset.setSelection (count - 1);
    else if (selectFirstForNone && preset.getSelection() < 0 && count > 0)
        preset.setSelection (0);
}

//==============================================================================
bool VyrUndonableAction::perform()
{
    const auto host = owner.get();
    return host != nullptr && apply (*host, true);
}

bool VyrUndonableAction::undo()
{
    const auto host = owner.get();
    return host != nullptr && apply (*host, false);
}

void VyrUndonableAction::notifyEditor (ChangeFlags flags) const
{
    if (owner == nullptr)
        return;

    juce::MessageManager::callAsync (
        [target = owner, flags]
        {
            if (auto* host = target.get())
                host->presetEdited (flags);
        });
}

bool VyrUndonableAction::putPresetToCell (VyrUndoHost& host, int cell, const std::shared_ptr<VyrPresetData>& data,
                                          const std::shared_ptr<VyrPresetData>& other) const
{
    if (data == nullptr)
        return false;

    auto& device = host.getDeviceManager();
    const auto source = host.getChangeSource();
    const juce::ScopedLock lock (device.getPresetLock());
    const auto current = device.getCurrentPresetIndex();
    const auto held = device.getPresetData (cell);

    if (cell == current)
    {
        device.setPresetCellData (cell, data->clone(), source, true);
    }
    else
    {
        device.setPresetCellData (cell, data->clone(), source, false);
        device.selectPreset (cell, source);

        // The baseline changes only with the cell, so that discarding after an undone import keeps the cell as loaded.
        if (held != nullptr)
        {
            auto baseline = held->clone();
            baseline->setCellIndex (cell);
            host.setBaseline (std::move (baseline));
        }

        if (other != nullptr)
            device.setPresetCellData (current, other->clone(), source, false);
    }

    notifyEditor (ChangeFlag::everything);
    return true;
}

//==============================================================================
ChangeChainSelectionAction::ChangeChainSelectionAction (VyrUndoHost& host, int cellIndex, int selection)
    : VyrUndonableAction (host),
      cell (cellIndex),
      newSelection (selection),
      oldSelection (host.getDeviceManager().getChainSelection (cellIndex))
{
}

bool ChangeChainSelectionAction::apply (VyrUndoHost& host, bool forward)
{
    if (forward && newSelection == oldSelection)
        return false;

    host.getDeviceManager().setChainSelection (cell, forward ? newSelection : oldSelection, host.getChangeSource());
    notifyEditor (ChangeFlag::chainSelection);
    return true;
}

//==============================================================================
namespace
{

juce::String readText (const VyrDeviceManager& device, ChangePresetTextAction::Field field, int cell)
{
    const juce::ScopedLock lock (device.getPresetLock());
    return field == ChangePresetTextAction::Field::name ? device.getPresetName (cell)
                                                        : device.getPresetDescription (cell);
}

} // namespace

ChangePresetTextAction::ChangePresetTextAction (VyrUndoHost& host, Field textField, int cellIndex,
                                                const juce::String& text)
    : VyrUndonableAction (host),
      field (textField),
      cell (cellIndex),
      newText (text),
      oldText (readText (host.getDeviceManager(), textField, cellIndex))
{
}

bool ChangePresetTextAction::apply (VyrUndoHost& host, bool forward)
{
    if (forward && newText == oldText)
        return false;

    auto& device = host.getDeviceManager();
    const auto& text = forward ? newText : oldText;

    if (field == Field::name)
        device.setPresetName (cell, text);
    else
        device.setPresetDescription (cell, text);

    notifyEditor (field == Field::name ? ChangeFlag::name : ChangeFlag::description);
    return true;
}

//==============================================================================
namespace
{

bool readState (const VyrDeviceManager& device, int cell, int effect)
{
    const juce::ScopedLock lock (device.getPresetLock());
    return device.isEffectEnabled (cell, effect).value_or (false);
}

} // namespace

ChangeEffectStateAction::ChangeEffectStateAction (VyrUndoHost& host, int cellIndex, int effectIndex, bool state)
    : VyrUndonableAction (host),
      cell (cellIndex),
      effect (effectIndex),
      newState (state),
      oldState (readState (host.getDeviceManager(), cellIndex, effectIndex))
{
}

bool ChangeEffectStateAction::apply (VyrUndoHost& host, bool forward)
{
    auto& device = host.getDeviceManager();

    {
        const juce::ScopedLock lock (device.getPresetLock());
        device.setEffectEnabled (cell, effect, forward ? newState : oldState, host.getChangeSource());
    }

    notifyEditor (ChangeFlag::onOff);
    return true;
}

//==============================================================================
ChangeEffectParamAction::ChangeEffectParamAction (VyrUndoHost& host, int cellIndex, int effectIndex, int paramIndex,
                                                  int step, int previousStep)
    : VyrUndonableAction (host),
      cell (cellIndex),
      effect (effectIndex),
      param (paramIndex),
      newStep (step),
      oldStep (previousStep)
{
    const auto& device = host.getDeviceManager();
    const juce::ScopedLock lock (device.getPresetLock());

    if (isSplitterLayoutParam (device, cell, effect, param))
        flags |= ChangeFlag::chainAppearance;

    if (oldStep < 0)
        oldStep = getCurrentStep (device, cell, effect, param);
}

int ChangeEffectParamAction::getCurrentStep (const VyrDeviceManager& device, int cell, int effect, int param)
{
    const auto record = device.getEffectParam (cell, effect, param);
    return record != nullptr ? juce::roundToInt (record->getValue()) : -1;
}

bool ChangeEffectParamAction::apply (VyrUndoHost& host, bool forward)
{
    auto& device = host.getDeviceManager();

    {
        const juce::ScopedLock lock (device.getPresetLock());

        // After a drag the device holds the final step already.
        if (! forward || getCurrentStep (device, cell, effect, param) != newStep)
            device.setEffectParamStep (cell, effect, param, forward ? newStep : oldStep, host.getChangeSource());
    }

    notifyEditor (flags);
    return true;
}

//==============================================================================
ChangeEffectParamMemBlockAction::ChangeEffectParamMemBlockAction (VyrUndoHost& host, int cellIndex, int effectIndex,
                                                                  int paramIndex, SharedMemBlock block,
                                                                  SharedMemBlock previousBlock)
    : VyrUndonableAction (host),
      cell (cellIndex),
      effect (effectIndex),
      param (paramIndex),
      newBlock (std::move (block)),
      oldBlock (std::move (previousBlock))
{
    if (oldBlock == nullptr)
    {
        const auto& device = host.getDeviceManager();
        const juce::ScopedLock lock (device.getPresetLock());

        if (const auto record = device.getEffectParam (cell, effect, param))
            oldBlock = record->getData();
    }
}

bool ChangeEffectParamMemBlockAction::apply (VyrUndoHost& host, bool forward)
{
    auto& device = host.getDeviceManager();

    {
        const juce::ScopedLock lock (device.getPresetLock());
        device.setEffectParamData (cell, effect, param, forward ? newBlock : oldBlock, host.getChangeSource());
    }

    notifyEditor (ChangeFlag::value);
    return true;
}

//==============================================================================
namespace
{

VyrDevice::Tempo readTempo (const VyrDeviceManager& device)
{
    const juce::ScopedLock lock (device.getPresetLock());
    return device.getTempo();
}

} // namespace

ChangeBpmValuesAction::ChangeBpmValuesAction (VyrUndoHost& host, VyrDevice::Tempo tempo)
    : VyrUndonableAction (host),
      newTempo (tempo),
      oldTempo (readTempo (host.getDeviceManager()))
{
}

bool ChangeBpmValuesAction::apply (VyrUndoHost& host, bool forward)
{
    const auto& tempo = forward ? newTempo : oldTempo;

    if (const auto device = host.getDeviceManager().getDevice())
        device->setTempo (tempo.mode, tempo.bpm);

    notifyEditor (ChangeFlag::tempo);
    return true;
}

//==============================================================================
CellDataAction::CellDataAction (VyrUndoHost& host, int cellIndex, std::shared_ptr<VyrPresetData> preset)
    : VyrUndonableAction (host),
      cell (cellIndex),
      newPreset (std::move (preset)),
      oldPreset (copyCell (host.getDeviceManager(), cellIndex))
{
}

std::shared_ptr<VyrPresetData> CellDataAction::makeEmptyPreset (const VyrDeviceManager& device)
{
    const auto open = device.getDevice();
    return open != nullptr ? open->createPresetData (makeEmptyPresetRawData().get()) : nullptr;
}

bool CellDataAction::apply (VyrUndoHost& host, bool forward)
{
    if (oldPreset == nullptr || (forward && newPreset == nullptr))
        return false;

    host.getDeviceManager().setPresetCellData (cell, (forward ? newPreset : oldPreset)->clone(), host.getChangeSource(),
                                               true);
    notifyEditor (ChangeFlag::everything);
    return true;
}

namespace
{

std::shared_ptr<VyrPresetData> copyWithClampedSelection (const std::shared_ptr<VyrPresetData>& preset)
{
    auto copy = cloneOrNone (preset);

    if (copy != nullptr)
        clampSelection (*copy, true);

    return copy;
}

} // namespace

ChangeCellDataAction::ChangeCellDataAction (VyrUndoHost& host, int cell, const std::shared_ptr<VyrPresetData>& preset)
    : CellDataAction (host, cell, copyWithClampedSelection (preset))
{
}

CutCellDataAction::CutCellDataAction (VyrUndoHost& host, int cell)
    : CellDataAction (host, cell, makeEmptyPreset (host.getDeviceManager()))
{
    copyPresetReportToClipboard (cell, host);
}

ClearCellDataAction::ClearCellDataAction (VyrUndoHost& host, int cell)
    : CellDataAction (host, cell, makeEmptyPreset (host.getDeviceManager()))
{
}

PasteCellDataAction::PasteCellDataAction (VyrUndoHost& host, int cell, std::shared_ptr<VyrPresetData> preset)
    : CellDataAction (host, cell, std::move (preset))
{
}

//==============================================================================
SetPresetDataToCellForEditingAction::SetPresetDataToCellForEditingAction (VyrUndoHost& host, int cell,
                                                                          const std::shared_ptr<VyrPresetData>& preset)
    : VyrUndonableAction (host),
      targetCell (cell),
      previousCell (host.getDeviceManager().getCurrentPresetIndex()),
      newPreset (cloneOrNone (preset)),
      previousPreset (copyCell (host.getDeviceManager(), previousCell)),
      targetOldPreset (copyCell (host.getDeviceManager(), cell))
{
}

bool SetPresetDataToCellForEditingAction::apply (VyrUndoHost& host, bool forward)
{
    return forward ? putPresetToCell (host, targetCell, newPreset, previousPreset)
                   : putPresetToCell (host, previousCell, previousPreset, targetOldPreset);
}

} // namespace vyr
