#pragma once

#include "model/ChangeFlags.h"
#include "model/VyrParamInfo.h"
#include "models/EffectTypeId.h"

#include <juce_graphics/juce_graphics.h>

namespace vyr
{

class VyrEffectFactory;
class VyrGroupInfo;

/** Effects in chain order. No entry is empty. */
using EffectList = std::vector<std::shared_ptr<VyrEffectInfo>>;

/** An effect with its parameters, branches and controller assignments: an entry of the catalogue, or a clone of
    one in a preset.

    Always held by a shared pointer. It points into the catalogue, so the factory must outlive it. It is used by
    the thread that owns the preset; only the assignment lists are locked.
*/
class VyrEffectInfo : public std::enable_shared_from_this<VyrEffectInfo>
{
public:
    static constexpr int maxBranches = 4;
    static constexpr int maxRank = 9;

    /** A splitter's parameters start with bypass, pan and level for each branch. */
    static constexpr int paramsPerBranch = 3;

    /** In place of a parameter position: the on/off switch. */
    static constexpr int onOffPosition = -1;

    explicit VyrEffectInfo (const VyrGroupInfo* catalogueGroup = nullptr) : group (catalogueGroup) {}
    VyrEffectInfo& operator= (const VyrEffectInfo&) = delete;

    /** Reads an "effect" element. The effect is on and has its default values. */
    void loadFromXml (const juce::XmlElement&);

    /** A deep copy. */
    std::shared_ptr<VyrEffectInfo> clone() const;

    EffectTypeId getTypeId() const noexcept { return typeId; }
    const juce::String& getName() const noexcept { return name; }
    const juce::String& getDescription() const noexcept { return description; }
    const juce::String& getFileName() const noexcept { return fileName; }
    const juce::String& getFileVersion() const noexcept { return fileVersion; }
    int getVersion() const noexcept { return version; }
    int getFlags() const noexcept { return flags; }
    bool isStereo() const noexcept { return stereo; }
    bool isInstrument() const noexcept { return instrument; }

    const VyrGroupInfo* getGroup() const noexcept { return group; }
    juce::Colour getGroupColour() const noexcept;

    /** The catalogue entry that a clone descends from; null for the entry itself. */
    const VyrEffectInfo* getPrototype() const noexcept { return prototype; }

    /** Whether lists and menus offer this catalogue entry. An effect that is in a preset is always shown. */
    bool isVisible() const noexcept { return visible || prototype != nullptr; }

    /** A catalogue entry with a rank above 0 is a favourite. */
    int getRank() const noexcept { return rank.get(); }
    void setRank (int newRank) noexcept { rank = std::clamp (newRank, 0, maxRank); }

    bool isOn() const noexcept { return on; }
    void setOn (bool shouldBeOn) noexcept { on = shouldBeOn; }
    bool canBeSwitchedOff() const noexcept { return ! alwaysOn; }
    bool isSwitchable() const noexcept { return ! alwaysOn && typeId != EffectTypeId::none; }

    /** In the order of the editors. A position outside them gives no parameter and the value 0. */
    const std::vector<std::shared_ptr<VyrParamInfo>>& getParams() const noexcept { return params; }
    int getNumParams() const noexcept { return static_cast<int> (params.size()); }
    std::shared_ptr<VyrParamInfo> getParam (int position) const noexcept;
    int getParamValue (int position) const noexcept;
    void setParamValue (int position, int step) noexcept;
    void addParam (std::shared_ptr<VyrParamInfo>);

    /** -1 for a parameter of another effect. */
    int getParamPosition (const VyrParamInfo&) const noexcept;

    /** Switches the effect on and resets every parameter that is not a data block. */
    void resetToDefaults() noexcept;

    /** The parallel chains of a splitter. */
    int getSplitCount() const noexcept { return static_cast<int> (branches.size()); }
    std::span<EffectList> getBranches() noexcept { return branches; }
    std::span<const EffectList> getBranches() const noexcept { return branches; }

    /** A splitter cannot be off: one that is becomes one that is on with every branch bypassed. */
    void normaliseSplitter() noexcept;

    ControllerAssignments& getAssignments (AssignmentList list) noexcept
    {
        return assignments[static_cast<size_t> (list)];
    }
    const ControllerAssignments& getAssignments (AssignmentList list) const noexcept
    {
        return assignments[static_cast<size_t> (list)];
    }

    /** See ControllerAssignments::set(). The position may be onOffPosition. */
    bool setAssignment (AssignmentList, int position, int key, double minimum, double maximum);
    ControllerAssignment getAssignment (AssignmentList, int position) const;
    bool isAssigned (AssignmentList, int position) const;
    void removeAssignmentsForKey (AssignmentList list, int key) { getAssignments (list).removeKey (key); }
    void copyAssignmentsTo (VyrEffectInfo& target) const { target.assignments = assignments; }
    bool hasSameAssignments (const VyrEffectInfo& other) const { return assignments == other.assignments; }

    /** Applies a controller's value, 0..1, to whatever its key is bound to, and returns whether that changed. An
        automation knob switches the effect on from half-way; a Control toggles it with every value. */
    bool applyControllerValue (AssignmentList, int key, float value, bool ignoreOnOff);

    struct KnobValue
    {
        int key;
        float value;

        bool operator== (const KnobValue&) const = default;
    };

    /** For each automation knob that is bound here, the position that gives its target's present value: 0..1 within
        the bound range, beyond it when the target lies outside the range, and 0 for a range of no width. */
    std::vector<KnobValue> getKnobValues() const;

    /** Adds the ways in which the other effect differs. After ChangeFlag::structure nothing more is looked at. */
    void compare (const VyrEffectInfo& other, ChangeFlags& changes) const;
    bool isEqual (const VyrEffectInfo& other) const;

    /** The effect's record in a preset blob, followed by those of its branches. */
    void writeRecord (juce::OutputStream&) const;

    /** An id outside the catalogue gives its "Unknown Effect", or an empty pointer if it has none. `depth` is the
        number of splitters around the record; where it would exceed maxNesting, reading ends. `recordsLeft` counts
        down the records that the preset may still hold; where none is left, reading ends too. */
    static std::shared_ptr<VyrEffectInfo> readRecord (const VyrEffectFactory&, BlobReader&, int blobVersion, int depth,
                                                      int& recordsLeft);

    static constexpr int maxNesting = 32;

    /** Records in one preset, branches included: far more than anyone plays, and few enough to run in a block. */
    static constexpr int maxRecords = 128;

private:
    /** Shallow; clone() goes on from there. */
    VyrEffectInfo (const VyrEffectInfo&) = default;

    void compareParams (const VyrEffectInfo& other, ChangeFlags& changes) const;
    void writeParamBlock (juce::OutputStream&) const;
    void readParamBlock (BlobReader);

    const VyrGroupInfo* group;
    const VyrEffectInfo* prototype = nullptr;
    EffectTypeId typeId = EffectTypeId::none;
    juce::String name, description, fileName, fileVersion;
    int version = 0, flags = 0;
    juce::Atomic<int> rank; // Set on the message thread while others may clone the entry.
    bool visible = true, alwaysOn = false, stereo = false, instrument = false;

    bool on = false;
    std::vector<std::shared_ptr<VyrParamInfo>> params;
    std::vector<EffectList> branches;
    std::array<ControllerAssignments, 2> assignments;
};

// What VyrEffectInfo does for one effect, for a list of them.
EffectList cloneEffects (const EffectList&);
void compareEffects (const EffectList&, const EffectList& other, ChangeFlags& changes);
void writeEffects (juce::OutputStream&, const EffectList&);
EffectList readEffects (const VyrEffectFactory&, BlobReader&, int blobVersion);
EffectList readEffects (const VyrEffectFactory&, BlobReader&, int blobVersion, int depth, int& recordsLeft);

} // namespace vyr
