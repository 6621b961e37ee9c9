#pragma once

#include "ui/editor/VyrUndonableAction.h"

namespace vyr
{

/** The one road by which the screens change a preset cell: each operation checks that the cell may be edited and that
    the edit changes something, then begins a transaction of its own and performs one action in it.

    Effects are counted in the flattened chain, as the device counts them. An operation returns whether an action was
    recorded. Message thread.
*/
class VyrUndoManager : public juce::UndoManager
{
public:
    /** The owner outlives the undo manager. */
    explicit VyrUndoManager (VyrUndoHost& owner) : owner (owner) {}

    /** The 128 cells and the edit slot, while a device is open. */
    bool isEditableCell (int cell) const;

    bool setPresetDataToCellForEditing (int cell, const std::shared_ptr<VyrPresetData>&, const juce::String& name = {});
    bool setPresetName (int cell, const juce::String& newName, const juce::String& name = {});
    bool setPresetDescription (int cell, const juce::String& newDescription, const juce::String& name = {});

    /** Brings the preset's own selection into its effects first. */
    bool changeCellData (int cell, const std::shared_ptr<VyrPresetData>&, const juce::String& name = {});

    /** Recorded under selectionChangeActionId, which hasChanges() does not count. */
    bool changeChainSelection (int cell, int selection);

    bool changeEffectState (int cell, int effect, bool on, const juce::String& name = {});

    /** From the old step, as at the end of a drag that has taken the device there already. */
    bool changeEffectParam (int cell, int effect, int param, int newStep, int oldStep, const juce::String& name);

    /** From the step that the cell holds now. */
    bool changeEffectParam (int cell, int effect, int param, int newStep, const juce::String& name = {});

    bool changeEffectParamData (int cell, int effect, int param, SharedMemBlock, const juce::String& name = {});

    /** The current preset's tempo. Refused while the device knows no tempo. */
    bool changeBpmValues (TempoMode, int bpm, const juce::String& name = {});

    /** Whether anything but selections can be undone. */
    bool hasChanges() const;

    /** Copy keeps the preset in the owner's paste buffer and puts its report on the clipboard. */
    bool cut (int cell, const juce::String& name = {});
    bool copy (int cell);
    bool paste (int cell, const juce::String& name = {});
    bool clear (int cell, const juce::String& name = {});

    /** Takes the effect out of the list or branch that holds it, and keeps the rest of the chain. */
    bool removeEffect (int cell, int effect, const juce::String& name = {});
    bool resetEffectParams (int cell, int effect, const juce::String& name = {});

    VyrUndoHost& getOwner() const noexcept { return owner; }

private:
    VyrDeviceManager& getDevice() const { return owner.getDeviceManager(); }
    bool performNew (std::unique_ptr<VyrUndonableAction>, const juce::String& name);

    /** A copy of the cell's preset after the edit, which returns false to refuse. */
    bool changeEffectInCopy (int cell, int effect, const juce::String& name,
                             const std::function<bool (EffectList& holder, size_t position)>& edit);

    VyrUndoHost& owner;
};

} // namespace vyr
