#include "plugin/PluginState.h"

#include "model/BlobReader.h"

namespace vyr
{
namespace
{

constexpr int magic = 0x7866766B; // "kvfx"
constexpr int currentVersion = 3;
constexpr int firstVersionWithEditorSize = 2;
constexpr int firstVersionWithLevels = 3;
constexpr int knobsTag = 0x6E6B766B; // "kvkn"
constexpr size_t mostKnobs = 64;

} // namespace

PluginState PluginState::read (std::span<const std::uint8_t> chunk)
{
    BlobReader in (chunk);
    const auto isOurs = in.readInt() == magic;
    const auto version = in.readInt();
    PluginState state;

    if (! isOurs || version < 0 || version > currentVersion)
        return state;

    if (const auto length = in.readInt64(); length > 0)
    {
        const auto blob = in.readBytes (static_cast<size_t> (length));
        state.preset = std::make_shared<VyrRawPresetData> (blob.data(), blob.size());
    }

    if (version >= firstVersionWithEditorSize)
        state.editorSize = { in.readInt(), in.readInt() };

    if (version >= firstVersionWithLevels)
        state.levels = { toInputMode (in.readInt()), in.readFloat(), in.readFloat(), in.readFloat() };

    if (version >= firstVersionWithLevels && in.getNumBytesLeft() >= 8 && in.readInt() == knobsTag)
        in.readList (
            [&] (int index)
            {
                if (static_cast<size_t> (index) < mostKnobs && in.getNumBytesLeft() >= sizeof (float))
                    state.knobs.push_back (in.readFloat());
                else
                    in.skipToEnd();
            });

    return state;
}

void PluginState::appendTo (juce::MemoryBlock& chunk) const
{
    juce::MemoryOutputStream out (chunk, true);
    out.writeInt (magic);
    out.writeInt (currentVersion);
    out.writeInt64 (preset != nullptr ? preset->size() : 0);

    if (preset != nullptr)
        out.write (preset->data(), static_cast<size_t> (preset->size()));

    for (const auto number : { editorSize->width, editorSize->height, static_cast<int> (levels->inputMode) })
        out.writeInt (number);

    for (const auto number : { levels->inputGain, levels->outputGain, levels->balance })
        out.writeFloat (number);

    if (! knobs.empty())
    {
        out.writeInt (knobsTag);
        out.writeInt (static_cast<int> (knobs.size()));

        for (const auto value : knobs)
            out.writeFloat (value);
    }
}

} // namespace vyr
