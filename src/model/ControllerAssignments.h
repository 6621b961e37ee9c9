#pragma once

#include "model/BlobReader.h"

#include <mutex>
#include <optional>

namespace vyr
{

/** Every effect has two lists of assignments. */
enum class AssignmentList
{
    /** List A: the plug-in's automation knobs. */
    automation,

    /** List B: the MIDI Controls 1 to 8, as keys 0 to 7. */
    controller
};

/** Binds a knob or a Control to an effect's on/off switch or to one of its parameters. The defaults are what a
    missing entry reads as. */
struct ControllerAssignment
{
    static constexpr int onOffSlot = 0;

    int key = -1;

    /** The on/off switch, or the position of a parameter plus 1. */
    int slot = -1;

    /** The part of the parameter's range onto which the controller's travel is mapped. Within 0..1, unless a damaged
        preset says otherwise. */
    double minimum = 0.0;
    double maximum = 1.0;

    bool operator== (const ControllerAssignment&) const = default;
};

/** One ordered list of assignments. It has its own lock and may be used from any thread but the audio thread. */
class ControllerAssignments
{
public:
    ControllerAssignments() = default;
    ControllerAssignments (const ControllerAssignments& other) : entries (other.getAll()) {}
    ControllerAssignments& operator= (const ControllerAssignments& other);

    bool operator== (const ControllerAssignments& other) const { return getAll() == other.getAll(); }

    std::vector<ControllerAssignment> getAll() const;

    /** The first entry that matches. */
    std::optional<ControllerAssignment> findKey (int key) const;
    std::optional<ControllerAssignment> findSlot (int slot) const;

    /** Overwrites the entry of the slot. If there is none, the key is moved here from wherever else it was in the
        list. Returns whether anything changed. */
    bool set (const ControllerAssignment& assignment);

    void removeKey (int key);
    void clear() { replaceAll ({}); }

    void write (juce::OutputStream&) const;

    /** Drops entries that are cut off or whose range is not finite. */
    void read (BlobReader&);

private:
    std::optional<ControllerAssignment> find (int ControllerAssignment::*field, int wanted) const;
    void replaceAll (std::vector<ControllerAssignment> newEntries);

    mutable std::recursive_mutex mutex;
    std::vector<ControllerAssignment> entries;
};

} // namespace vyr
