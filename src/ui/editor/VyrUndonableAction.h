#pragma once

#include "ui/editor/VyrUndoHost.h"

namespace vyr
{

/** One undoable change of a preset cell: the only way in which the editor reaches the device's edit operations.

    Each action tells its editor what it changed on a later turn of the message loop, after the undo manager has
    recorded it. Once the editor has gone, an action does nothing and reports that it did nothing. Actions are never
    merged; every one counts 10 units. Message thread.
*/
class VyrUndonableAction : public juce::UndoableAction
{
public:
    explicit VyrUndonableAction (VyrUndoHost& owner) : owner (&owner) {}

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 10; }

protected:
    /** Returns whether anything was changed. */
    virtual bool apply (VyrUndoHost&, bool forward) = 0;

    void notifyEditor (ChangeFlags) const;

    /** Stores a copy of the data into the cell and makes the cell current. When that switches cells, the cell that was
        current gets a copy of the other preset, and the editor a new baseline: the cell as it was. */
    bool putPresetToCell (VyrUndoHost&, int cell, const std::shared_ptr<VyrPresetData>& data,
                          const std::shared_ptr<VyrPresetData>& other) const;

private:
    juce::WeakReference<VyrUndoHost> owner;
};

//==============================================================================
/** Which effect of a cell's chain is selected. */
class ChangeChainSelectionAction final : public VyrUndonableAction
{
public:
    ChangeChainSelectionAction (VyrUndoHost&, int cell, int newSelection);

private:
    bool apply (VyrUndoHost&, bool forward) override;

    const int cell, newSelection, oldSelection;
};

/** The name or the description of a preset. Nothing is recorded when the text stays exactly the same. */
class ChangePresetTextAction : public VyrUndonableAction
{
public:
    enum class Field
    {
        name,
        description
    };

    ChangePresetTextAction (VyrUndoHost&, Field, int cell, const juce::String& newText);

private:
    bool apply (VyrUndoHost&, bool forward) override;

    const Field field;
    const int cell;
    const juce::String newText, oldText;
};

struct ChangePresetNameAction final : ChangePresetTextAction
{
    ChangePresetNameAction (VyrUndoHost& host, int cell, const juce::String& name)
        : ChangePresetTextAction (host, Field::name, cell, name)
    {
    }
};

struct ChangePresetDescrAction final : ChangePresetTextAction
{
    ChangePresetDescrAction (VyrUndoHost& host, int cell, const juce::String& description)
        : ChangePresetTextAction (host, Field::description, cell, description)
    {
    }
};

/** Switches an effect on or off. */
class ChangeEffectStateAction final : public VyrUndonableAction
{
public:
    /** The effect is counted in the flattened chain. */
    ChangeEffectStateAction (VyrUndoHost&, int cell, int effect, bool newState);

private:
    bool apply (VyrUndoHost&, bool forward) override;

    const int cell, effect;
    const bool newState, oldState;
};

/** The step of one parameter of an effect. */
class ChangeEffectParamAction final : public VyrUndonableAction
{
public:
    /** An old step below 0 is read from the cell. */
    ChangeEffectParamAction (VyrUndoHost&, int cell, int effect, int param, int newStep, int oldStep);

    /** The step of the cell's parameter, or -1 when there is none. */
    static int getCurrentStep (const VyrDeviceManager&, int cell, int effect, int param);

private:
    bool apply (VyrUndoHost&, bool forward) override;

    const int cell, effect, param, newStep;
    int oldStep;
    ChangeFlags flags = ChangeFlag::value;
};

/** The block of data that a parameter of an effect holds in place of a step. */
class ChangeEffectParamMemBlockAction final : public VyrUndonableAction
{
public:
    /** An empty old block is read from the cell. */
    ChangeEffectParamMemBlockAction (VyrUndoHost&, int cell, int effect, int param, SharedMemBlock newBlock,
                                     SharedMemBlock oldBlock);

private:
    bool apply (VyrUndoHost&, bool forward) override;

    const int cell, effect, param;
    const SharedMemBlock newBlock;
    SharedMemBlock oldBlock;
};

/** The device's tempo, which belongs to the current preset. */
class ChangeBpmValuesAction final : public VyrUndonableAction
{
public:
    ChangeBpmValuesAction (VyrUndoHost&, VyrDevice::Tempo newTempo);

private:
    bool apply (VyrUndoHost&, bool forward) override;

    const VyrDevice::Tempo newTempo, oldTempo;
};

/** Replaces the whole preset of a cell; the kinds differ only in what they put there. Nothing is recorded when either
    preset is missing: a cell without one, or an empty preset while no device is open. */
class CellDataAction : public VyrUndonableAction
{
protected:
    CellDataAction (VyrUndoHost&, int cell, std::shared_ptr<VyrPresetData> newPreset);

    /** The empty preset of the device's catalogue; none while no device is open. */
    static std::shared_ptr<VyrPresetData> makeEmptyPreset (const VyrDeviceManager&);

private:
    bool apply (VyrUndoHost&, bool forward) override;

    const int cell;
    const std::shared_ptr<VyrPresetData> newPreset, oldPreset;
};

struct ChangeCellDataAction final : CellDataAction
{
    /** Stores a copy of the preset, whose selection is brought into its effects. */
    ChangeCellDataAction (VyrUndoHost&, int cell, const std::shared_ptr<VyrPresetData>&);
};

struct CutCellDataAction final : CellDataAction
{
    /** Copies the cell first, as the editor's copy does. */
    CutCellDataAction (VyrUndoHost&, int cell);
};

struct ClearCellDataAction final : CellDataAction
{
    ClearCellDataAction (VyrUndoHost&, int cell);
};

struct PasteCellDataAction final : CellDataAction
{
    /** Takes the preset as it is: the caller passes a copy of the paste buffer. */
    PasteCellDataAction (VyrUndoHost&, int cell, std::shared_ptr<VyrPresetData>);
};

/** Puts a preset into a cell and makes that cell current; undo goes back to the cell that was current. */
class SetPresetDataToCellForEditingAction final : public VyrUndonableAction
{
public:
    SetPresetDataToCellForEditingAction (VyrUndoHost&, int cell, const std::shared_ptr<VyrPresetData>&);

private:
    bool apply (VyrUndoHost&, bool forward) override;

    const int targetCell, previousCell;
    const std::shared_ptr<VyrPresetData> newPreset, previousPreset, targetOldPreset;
};

/** Brings a preset's selection into its flattened effects: past the end is the last one, and none is the first. */
void clampSelection (VyrPresetData&, bool selectFirstForNone);

} // namespace vyr
