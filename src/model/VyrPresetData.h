#pragma once

#include "model/Tempo.h"
#include "model/VyrEffectInfoSet.h"
#include "model/VyrRawPresetData.h"

namespace vyr
{

/** A preset: a chain of effects with its texts and tempo. It has no lock: a preset that other threads can see is
    left alone, and edits are made on a clone. Only its cell index, which is atomic, changes as it moves. */
class VyrPresetData
{
public:
    static constexpr int noCell = -1;

    /** An "Empty preset". */
    VyrPresetData();

    /** A blob that is rejected leaves the defaults; call readRawData() to find out. */
    VyrPresetData (const VyrEffectFactory&, const VyrRawPresetData&);

    VyrPresetData& operator= (const VyrPresetData&) = delete;

    static std::shared_ptr<VyrPresetData> createEmpty() { return std::make_shared<VyrPresetData>(); }

    /** A deep copy. */
    std::shared_ptr<VyrPresetData> clone() const;

    /** Resets the name, cell, selection and tempo. The other texts and the effects stay. */
    void reset();

    /** False, with nothing changed, for bytes that are no blob or one of a later version. A damaged blob gives
        whatever can be read from it, with every step in its range. The selection and the assignments' keys, slots and
        finite ranges stay as stored: whoever uses them checks them. */
    bool readRawData (const VyrEffectFactory&, const VyrRawPresetData&);
    std::shared_ptr<VyrRawPresetData> writeRawData() const;

    /** Ignores the cell, the selection, and the tempo of presets that follow the host. */
    bool isEqual (const VyrPresetData& other) const;

    /** Adds the ways in which the other preset differs, apart from its texts. */
    void compare (const VyrPresetData& other, ChangeFlags& changes) const;

    /** 0 to 127, 128 for the edit slot, or noCell. */
    int getCellIndex() const noexcept { return cellIndex; }
    void setCellIndex (int newIndex) noexcept { cellIndex = newIndex; }

    const juce::String& getName() const noexcept { return name; }
    void setName (const juce::String& newName) { name = newName; }
    const juce::String& getDescription() const noexcept { return description; }
    void setDescription (const juce::String& newDescription) { description = newDescription; }

    /** The chain editor's selected item, as an index into the flattened effects. It may lie outside them. */
    int getSelection() const noexcept { return selection; }

    /** Returns whether it changed. */
    bool setSelection (int newSelection) noexcept { return std::exchange (selection, newSelection) != newSelection; }

    // A mode or a tempo that does not exist is stored as the default.
    TempoMode getTempoMode() const noexcept { return tempoMode; }
    void setTempoMode (TempoMode mode) noexcept { tempoMode = mode == TempoMode::own ? mode : TempoMode::host; }
    int getTempo() const noexcept { return tempo; }
    void setTempo (int bpm) noexcept { tempo = bpm >= minTempo && bpm <= maxTempo ? bpm : defaultTempo; }

    VyrEffectInfoSet& getEffects() noexcept { return effects; }
    const VyrEffectInfoSet& getEffects() const noexcept { return effects; }

    // For every effect, those in branches included.
    void clearAssignmentsA() { clearAssignments (AssignmentList::automation); }
    void clearControllerAssignments() { clearAssignments (AssignmentList::controller); }

private:
    /** Shallow; clone() goes on from there. */
    VyrPresetData (const VyrPresetData&);

    void clearAssignments (AssignmentList);

    std::atomic<int> cellIndex;
    juce::String name, description, extraText;
    int selection;
    VyrEffectInfoSet effects;
    TempoMode tempoMode;
    int tempo;
};

/** The blob of a preset without effects, named "Empty Preset". */
std::shared_ptr<VyrRawPresetData> makeEmptyPresetRawData();

} // namespace vyr
