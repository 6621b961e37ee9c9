#pragma once

#include "model/ControllerAssignments.h"
#include "model/StepMap.h"
#include "models/VyrNamedMemBlock.h"

namespace vyr
{

class VyrEffectInfo;

/** The numbers are those of the catalogue and of stored presets. */
enum class ParamKind
{
    none = 0,
    number = 1,
    list = 2,
    toggle = 3,
    numberList = 4,
    time = 5,
    data = 12
};

/** One parameter of a catalogue entry or of a preset's effect: its description and its value.

    The value is a step from 0 to the maximum. The highest steps of a tempo-synced parameter are note lengths; the
    value of a data parameter is the hash of its block. Used by the thread that owns the preset.
*/
class VyrParamInfo
{
public:
    struct NamedValue
    {
        int step;
        juce::String label;
    };

    using StepRange = StepMap::Range;

    /** Reads a "param" element. The value becomes the default. */
    void loadFromXml (const juce::XmlElement&);

    /** A copy for another effect. A data block is shared. */
    std::shared_ptr<VyrParamInfo> clone (std::weak_ptr<VyrEffectInfo> newOwner) const;

    /** Empty once the effect has gone. */
    std::shared_ptr<VyrEffectInfo> getOwner() const noexcept { return owner.lock(); }
    void setOwner (std::weak_ptr<VyrEffectInfo> newOwner) noexcept { owner = std::move (newOwner); }

    /** The model's parameter index, which need not be the position in the effect. */
    int getIndex() const noexcept { return index; }
    ParamKind getKind() const noexcept { return kind; }
    const juce::String& getName() const noexcept { return name; }
    const juce::String& getDescription() const noexcept { return description; }
    int getDefault() const noexcept { return defaultStep; }
    int getMaximum() const noexcept { return maximum; }
    bool isInvisible() const noexcept { return invisible; }
    bool isAssignable() const noexcept { return assignable; }

    /** Whether an entry in that list of the owner targets this parameter. */
    bool isAssigned (AssignmentList) const;

    // How the value is shown: a step s is the number s x display step + display offset, followed by the unit.
    double getDisplayOffset() const noexcept { return displayOffset; }
    double getDisplayStep() const noexcept { return displayStep; }
    double getDisplayedNumber (int step) const noexcept { return step * displayStep + displayOffset; }
    const juce::String& getUnitLabel() const noexcept { return unitLabel; }
    const std::vector<NamedValue>& getNamedValues() const noexcept { return namedValues; }
    const juce::String& getNumberList() const noexcept { return numberList; }

    // Hints for the controls.
    bool isNoZero() const noexcept { return noZero; }
    bool isOffOn() const noexcept { return offOn; }
    bool hasBlackBackground() const noexcept { return blackBackground; }
    int getPictureIndex() const noexcept { return pictureIndex; }
    int getPictureCount() const noexcept { return pictureCount; }

    /** Fractional only after setNormalisedValue(). */
    double getValue() const noexcept { return value; }

    /** The value rounded, halves to even. */
    int getStep() const noexcept { return juce::roundToInt (value); }

    /** Clamped to the steps. A data parameter ignores this and follows its block. */
    void setValue (double newValue) noexcept;
    void resetToDefault() noexcept { setValue (defaultStep); }

    /** The region that holds the value: all steps, or either the milliseconds or the note lengths. */
    StepRange getStepRange() const noexcept;

    /** Sets a position 0..1 within getStepRange(), and returns whether the step changed. */
    bool setNormalisedValue (float position) noexcept;

    /** The inverse; 0 for a range of one step. */
    float getNormalisedValue() const noexcept;

    const SharedMemBlock& getData() const noexcept { return data; }
    void setData (SharedMemBlock block) noexcept;

    /** The number of note lengths, 16 or 20; 0 for a parameter that does not follow the tempo. */
    int getTempoKind() const noexcept { return tempoKind; }
    std::span<const int> getNoteTypes() const noexcept;

    /** Positions in getNoteTypes(), or -1. */
    int getTempoNoteIndex (int step) const noexcept;
    int getQuarterNoteIndex() const noexcept;

    /** The length of a note at a tempo in BPM, limited to the highest millisecond step. */
    int noteLengthToMs (int tempo, int noteType) const noexcept
    {
        return getStepMap().noteLengthToMs (tempo, noteType);
    }

    /** The step, or for a note step its noteLengthToMs(). */
    int getMilliseconds (int tempo) const noexcept;

    /** What the model is sent. A note step becomes the millisecond step that is displayed as the note's length, so
        the model need not know about tempo and a synced delay does not come late by the display offset. */
    int getModelStep (int tempo) const noexcept { return getStepMap().getModelStep (getStep(), tempo); }

    /** The steps and their note lengths, for another thread to keep. */
    StepMap getStepMap() const noexcept { return { getNoteTypes(), maximum, displayOffset, displayStep }; }

    void write (juce::OutputStream&) const;

    /** Reads a record. One of another kind is stepped over, except that a time takes a stored number. */
    void read (BlobReader&);

private:
    std::optional<int> getCurrentNoteType() const noexcept { return getStepMap().getNoteType (getStep()); }

    std::weak_ptr<VyrEffectInfo> owner;
    int index = 0;
    ParamKind kind = ParamKind::none;
    juce::String name, description, unitLabel, numberList;
    std::vector<NamedValue> namedValues;
    int defaultStep = 0, maximum = 0, tempoKind = 0;
    double displayOffset = 0.0, displayStep = 1.0;
    bool invisible = false, assignable = true, noZero = false, offOn = false, blackBackground = false;
    int pictureIndex = 0, pictureCount = 0;

    double value = 0.0;
    SharedMemBlock data;
};

} // namespace vyr
