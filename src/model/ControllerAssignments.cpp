#include "model/ControllerAssignments.h"

namespace vyr
{
namespace
{

constexpr char entryMarker = 1;
constexpr size_t entrySize = 25;

} // namespace

ControllerAssignments& ControllerAssignments::operator= (const ControllerAssignments& other)
{
    replaceAll (other.getAll());
    return *this;
}

std::vector<ControllerAssignment> ControllerAssignments::getAll() const
{
    const std::scoped_lock lock (mutex);
    return entries;
}

void ControllerAssignments::replaceAll (std::vector<ControllerAssignment> newEntries)
{
    const std::scoped_lock lock (mutex);
    entries = std::move (newEntries);
}

std::optional<ControllerAssignment> ControllerAssignments::find (int ControllerAssignment::*field, int wanted) const
{
    const std::scoped_lock lock (mutex);
    const auto found = std::ranges::find (entries, wanted, field);
    return found != entries.end() ? std::optional (*found) : std::nullopt;
}

std::optional<ControllerAssignment> ControllerAssignments::findKey (int key) const
{
    return find (&ControllerAssignment::key, key);
}

std::optional<ControllerAssignment> ControllerAssignments::findSlot (int slot) const
{
    return find (&ControllerAssignment::slot, slot);
}

bool ControllerAssignments::set (const ControllerAssignment& assignment)
{
    const std::scoped_lock lock (mutex);

    if (const auto held = std::ranges::find (entries, assignment.slot, &ControllerAssignment::slot);
        held != entries.end())
        return std::exchange (*held, assignment) != assignment;

    removeKey (assignment.key);
    entries.push_back (assignment);
    return true;
}

void ControllerAssignments::removeKey (int key)
{
    const std::scoped_lock lock (mutex);
    std::erase_if (entries, [key] (const auto& entry) { return entry.key == key; });
}

void ControllerAssignments::write (juce::OutputStream& out) const
{
    const auto all = getAll();
    out.writeInt (static_cast<int> (all.size()));

    for (const auto& entry : all)
    {
        out.writeByte (entryMarker);
        out.writeInt (entry.key);
        out.writeInt (entry.slot);
        out.writeDouble (entry.minimum);
        out.writeDouble (entry.maximum);
    }
}

void ControllerAssignments::read (BlobReader& in)
{
    std::vector<ControllerAssignment> stored;

    const auto readEntry = [&] (int)
    {
        const auto isComplete = in.getNumBytesLeft() >= entrySize;
        in.readByte(); // the marker
        const ControllerAssignment entry { in.readInt(), in.readInt(), in.readDouble(), in.readDouble() };

        if (isComplete && std::isfinite (entry.maximum - entry.minimum))
            stored.push_back (entry);
    };

    in.readList (readEntry);
    replaceAll (std::move (stored));
}

} // namespace vyr
