#include "ui/editor/VyrUndoManager.h"

#include "base/ProductConstants.h"
#include "ui/editor/PresetReport.h"

namespace vyr
{
namespace
{

struct EffectPlace
{
    EffectList* holder = nullptr;
    size_t position = 0;
};

/** Where the effect with this index of the flattened chain sits: in the top list or in a splitter's branch. */
EffectPlace findEffect (EffectList& effects, int& index)
{
    for (size_t position = 0; position < effects.size(); ++position)
    {
        if (index-- == 0)
            return { &effects, position };

        if (effects[position] == nullptr)
            continue;

        for (auto& branch : effects[position]->getBranches())
            if (const auto place = findEffect (branch, index); place.holder != nullptr)
                return place;
    }

    return {};
}

} // namespace

bool VyrUndoManager::isEditableCell (int cell) const
{
    const auto& device = getDevice();

    if (! device.isDeviceOpen())
        return false;

    {
        // Waits for a cell switch on another thread to finish.
        const juce::ScopedLock barrier (device.getPresetLock());
    }

    return cell >= 0 && cell <= VyrDevice::editSlot;
}

bool VyrUndoManager::performNew (std::unique_ptr<VyrUndonableAction> action, const juce::String& name)
{
    beginNewTransaction (name);
    return perform (action.release());
}

bool VyrUndoManager::setPresetDataToCellForEditing (int cell, const std::shared_ptr<VyrPresetData>& preset,
                                                    const juce::String& name)
{
    return isEditableCell (cell) && preset != nullptr
           && performNew (std::make_unique<SetPresetDataToCellForEditingAction> (owner, cell, preset), name);
}

bool VyrUndoManager::setPresetName (int cell, const juce::String& newName, const juce::String& name)
{
    return isEditableCell (cell) && performNew (std::make_unique<ChangePresetNameAction> (owner, cell, newName), name);
}

bool VyrUndoManager::setPresetDescription (int cell, const juce::String& newDescription, const juce::String& name)
{
    return isEditableCell (cell)
           && performNew (std::make_unique<ChangePresetDescrAction> (owner, cell, newDescription), name);
}

bool VyrUndoManager::changeCellData (int cell, const std::shared_ptr<VyrPresetData>& preset, const juce::String& name)
{
    if (! isEditableCell (cell) || preset == nullptr)
        return false;

    clampSelection (*preset, false);

    {
        const juce::ScopedLock lock (getDevice().getPresetLock());
        const auto current = getDevice().getPresetData (cell);

        if (current != nullptr && current->isEqual (*preset))
            return false;
    }

    return performNew (std::make_unique<ChangeCellDataAction> (owner, cell, preset), name);
}

bool VyrUndoManager::changeChainSelection (int cell, int selection)
{
    return isEditableCell (cell)
           && performNew (std::make_unique<ChangeChainSelectionAction> (owner, cell, selection),
                          selectionChangeActionId);
}

bool VyrUndoManager::changeEffectState (int cell, int effect, bool on, const juce::String& name)
{
    if (! isEditableCell (cell))
        return false;

    if (const auto state = getDevice().isEffectEnabled (cell, effect); ! state.has_value() || *state == on)
        return false;

    return performNew (std::make_unique<ChangeEffectStateAction> (owner, cell, effect, on), name);
}

bool VyrUndoManager::changeEffectParam (int cell, int effect, int param, int newStep, int oldStep,
                                        const juce::String& name)
{
    if (! isEditableCell (cell) || ChangeEffectParamAction::getCurrentStep (getDevice(), cell, effect, param) < 0
        || newStep == oldStep)
        return false;

    return performNew (std::make_unique<ChangeEffectParamAction> (owner, cell, effect, param, newStep, oldStep), name);
}

bool VyrUndoManager::changeEffectParam (int cell, int effect, int param, int newStep, const juce::String& name)
{
    if (! isEditableCell (cell))
        return false;

    const auto current = ChangeEffectParamAction::getCurrentStep (getDevice(), cell, effect, param);

    return current >= 0 && current != newStep
           && performNew (std::make_unique<ChangeEffectParamAction> (owner, cell, effect, param, newStep, current),
                          name);
}

bool VyrUndoManager::changeEffectParamData (int cell, int effect, int param, SharedMemBlock block,
                                            const juce::String& name)
{
    if (! isEditableCell (cell))
        return false;

    const auto record = getDevice().getEffectParam (cell, effect, param);
    const auto current = record != nullptr ? record->getData() : nullptr;

    if ((current == nullptr && block == nullptr)
        || (current != nullptr && block != nullptr && current->getHash() == block->getHash()))
        return false;

    return performNew (
        std::make_unique<ChangeEffectParamMemBlockAction> (owner, cell, effect, param, std::move (block), nullptr),
        name);
}

bool VyrUndoManager::changeBpmValues (TempoMode mode, int bpm, const juce::String& name)
{
    if (! isEditableCell (0))
        return false;

    const auto current = getDevice().getTempo();

    if (current.bpm == 0 || (current.mode == mode && current.bpm == bpm))
        return false;

    return performNew (std::make_unique<ChangeBpmValuesAction> (owner, VyrDevice::Tempo { mode, bpm }), name);
}

bool VyrUndoManager::hasChanges() const
{
    const auto names = getUndoDescriptions();
    return std::any_of (names.begin(), names.end(),
                        [] (const juce::String& name) { return name != selectionChangeActionId; });
}

bool VyrUndoManager::cut (int cell, const juce::String& name)
{
    return isEditableCell (cell) && performNew (std::make_unique<CutCellDataAction> (owner, cell), name);
}

bool VyrUndoManager::copy (int cell)
{
    return isEditableCell (cell) && copyPresetReportToClipboard (cell, owner);
}

bool VyrUndoManager::paste (int cell, const juce::String& name)
{
    const auto buffer = owner.getPasteBuffer();

    return isEditableCell (cell) && buffer != nullptr
           && performNew (std::make_unique<PasteCellDataAction> (owner, cell, buffer->clone()), name);
}

bool VyrUndoManager::clear (int cell, const juce::String& name)
{
    return isEditableCell (cell) && performNew (std::make_unique<ClearCellDataAction> (owner, cell), name);
}

bool VyrUndoManager::changeEffectInCopy (int cell, int effect, const juce::String& name,
                                         const std::function<bool (EffectList&, size_t)>& edit)
{
    if (! isEditableCell (cell))
        return false;

    std::shared_ptr<VyrPresetData> copy;

    {
        const juce::ScopedLock lock (getDevice().getPresetLock());

        if (const auto current = getDevice().getPresetData (cell))
            copy = current->clone();
    }

    if (copy == nullptr)
        return false;

    auto index = effect;
    const auto place = effect >= 0 ? findEffect (copy->getEffects().items, index) : EffectPlace {};

    if (place.holder == nullptr || (*place.holder)[place.position] == nullptr || ! edit (*place.holder, place.position))
        return false;

    return performNew (std::make_unique<ChangeCellDataAction> (owner, cell, copy), name);
}

bool VyrUndoManager::removeEffect (int cell, int effect, const juce::String& name)
{
    return changeEffectInCopy (cell, effect, name,
                               [] (EffectList& holder, size_t position)
                               {
                                   holder.erase (holder.begin() + static_cast<std::ptrdiff_t> (position));
                                   return true;
                               });
}

bool VyrUndoManager::resetEffectParams (int cell, int effect, const juce::String& name)
{
    return changeEffectInCopy (cell, effect, name,
                               [] (EffectList& holder, size_t position)
                               {
                                   holder[position]->resetToDefaults();
                                   return true;
                               });
}

} // namespace vyr
