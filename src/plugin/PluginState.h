#pragma once

#include "engine/SignalPath.h"
#include "model/VyrRawPresetData.h"

namespace vyr
{

/** What a host keeps of the plug-in in its project. docs/preset-format.md has the layout. */
struct PluginState
{
    struct EditorSize
    {
        int width, height;

        bool operator== (const EditorSize&) const = default;
    };

    struct Levels
    {
        InputMode inputMode;
        float inputGain, outputGain, balance;
    };

    /** A foreign chunk, or one of a later version, gives nothing at all. Numbers that are cut off read as 0. */
    static PluginState read (std::span<const std::uint8_t> chunk);

    /** Everything but the preset must be there. */
    void appendTo (juce::MemoryBlock&) const;

    std::shared_ptr<const VyrRawPresetData> preset;

    // Older versions lack these.
    std::optional<EditorSize> editorSize;
    std::optional<Levels> levels;

    /** The host's knobs, from 0 to 1, as they were whether or not the preset binds them; older states lack them.
        They follow the levels, where readers of the version before look no further. */
    std::vector<float> knobs {};
};

} // namespace vyr
