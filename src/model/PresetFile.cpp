#include "model/PresetFile.h"

#include "base/Version.h"
#include "model/ImpulseSource.h"
#include "models/ImpulseData.h"

namespace vyr
{
namespace
{

constexpr int versionCodeShift = 8;
constexpr int hasImpulsesBit = 1;

juce::String withPath (const juce::String& text, const juce::String& path)
{
    return path.isEmpty() ? text : text + ": " + path.quoted();
}

bool hasAcceptedExtension (const juce::String& path)
{
    const auto fileName = path.fromLastOccurrenceOf ("/", false, false);
    const auto extension = fileName.fromLastOccurrenceOf (".", false, false).trim();

    return ! fileName.containsChar ('.') || extension.isEmpty()
           || extension.equalsIgnoreCase (DeviceIdentity::presetExtension)
           || extension.equalsIgnoreCase (DeviceIdentity::backupExtension);
}

bool readEntries (BlobReader& in, std::vector<VyrPresetInfo>& entries)
{
    in.readInt(); // the magic; a foreign file fails at the end of its first entry
    const auto versionCode = in.readInt() >> versionCodeShift;

    for (auto count = in.readInt(); count > 0; --count)
    {
        auto& entry = entries.emplace_back();
        entry.versionCode = versionCode;

        if (! entry.readEntry (in))
            return false;
    }

    return true;
}

enum class SlotRecord
{
    absent,
    read,
    damaged, ///< whole, but its impulse is not one
    cutShort
};

SlotRecord readImpulse (BlobReader& in, SharedMemBlock& impulse)
{
    if (in.getNumBytesLeft() < sizeof (std::int32_t))
        return SlotRecord::cutShort;

    if (const auto isPresent = in.readInt() >= 1; ! isPresent)
        return SlotRecord::absent;

    const auto name = in.readString();
    const auto hasSize = in.getNumBytesLeft() >= sizeof (std::int64_t);
    const auto size = static_cast<size_t> (std::max<std::int64_t> (in.readInt64(), 0));

    if (! hasSize || size > in.getNumBytesLeft())
        return SlotRecord::cutShort;

    juce::MemoryBlock bytes;
    bytes.append (in.readBytes (size).data(), size);

    if (ImpulseData::isDamaged (bytes))
        return SlotRecord::damaged;

    impulse = std::make_shared<VyrNamedMemBlock> (name, std::move (bytes));
    return SlotRecord::read;
}

/** A damaged record is left out, and a cut one ends the section: the presets before it are still good. */
void readImpulses (BlobReader& in, PresetFile& content)
{
    auto& impulses = content.impulses;
    impulses.resize (static_cast<size_t> (std::clamp (in.readInt(), 0, ImpulseSource::numSlots)));

    for (int slot = 0; slot < std::ssize (impulses); ++slot)
    {
        const auto record = readImpulse (in, impulses[(size_t) slot]);

        if (record == SlotRecord::damaged)
            content.unreadableImpulses.push_back (slot);

        if (record == SlotRecord::cutShort)
        {
            for (auto rest = slot; rest < std::ssize (impulses); ++rest)
                content.unreadableImpulses.push_back (rest);

            return;
        }
    }
}

void writeImpulses (juce::OutputStream& out, const std::vector<SharedMemBlock>& impulses)
{
    out.writeInt (static_cast<int> (impulses.size()));

    for (const auto& impulse : impulses)
    {
        out.writeInt (impulse != nullptr ? 1 : 0);

        if (impulse != nullptr)
        {
            out.writeString (impulse->getName());
            out.writeInt64 (static_cast<juce::int64> (impulse->getData().getSize()));
            out << impulse->getData();
        }
    }
}

} // namespace

juce::String describeSlots (const std::vector<int>& slots)
{
    juce::StringArray runs;

    for (size_t first = 0; first < slots.size();)
    {
        auto last = first;

        while (last + 1 < slots.size() && slots[last + 1] == slots[last] + 1)
            ++last;

        runs.add (last == first ? juce::String (slots[first] + 1)
                                : juce::String (slots[first] + 1) + "-" + juce::String (slots[last] + 1));
        first = last + 1;
    }

    return runs.joinIntoString (", ");
}

int getAppVersionCode()
{
    const cmn::Version version;
    return version.major * 100 + version.minor * 10 + (version.build < 10 ? version.build : version.build / 10);
}

juce::Result readPresetFile (juce::InputStream* stream, PresetFile& content, bool presetsOnly, const juce::String& path)
{
    content = {};

    if (stream == nullptr)
        return juce::Result::fail (withPath (juce::translate ("Unable to read the file"), path));

    if (! hasAcceptedExtension (path))
        return juce::Result::fail (withPath (juce::translate ("Unsupported file format"), path));

    juce::MemoryBlock bytes;
    stream->readIntoMemoryBlock (bytes, std::numeric_limits<int>::max());
    BlobReader in ({ static_cast<const std::uint8_t*> (bytes.getData()), bytes.getSize() });

    if (readEntries (in, content.entries))
    {
        if (! presetsOnly)
            readImpulses (in, content);

        return juce::Result::ok();
    }

    content = {};
    return juce::Result::fail (juce::translate ("The preset data is corrupt."));
}

juce::Result loadPresetFile (const cmn::FileURL& file, PresetFile& content, bool presetsOnly)
{
    content = {};

    std::unique_ptr<juce::InputStream> stream;
    const auto opened = file.openForReading (stream);
    return opened.wasOk() ? readPresetFile (stream.get(), content, presetsOnly, file.toDisplayString()) : opened;
}

juce::Result writePresetFile (const cmn::FileURL& file, const PresetFile& content)
{
    const auto hasImpulses = ! content.impulses.empty();

    juce::MemoryOutputStream out;
    out.writeInt (PresetFile::magic);
    out.writeInt ((getAppVersionCode() << versionCodeShift) | (hasImpulses ? hasImpulsesBit : 0));
    out.writeInt (static_cast<int> (content.entries.size()));

    for (const auto& entry : content.entries)
        entry.writeEntry (out);

    if (hasImpulses)
        writeImpulses (out, content.impulses);

    if (const auto written = file.replaceWithData (out.getData(), out.getDataSize()); written.failed())
        return juce::Result::fail (
            withPath (juce::translate ("Write error!") + " " + written.getErrorMessage(), file.toDisplayString()));

    return juce::Result::ok();
}

} // namespace vyr
