#pragma once

#include "base/FileURL.h"
#include "model/VyrPresetInfo.h"

namespace vyr
{

/** What an exported preset, a patch file or a backup holds. docs/preset-format.md has the layout.

    The functions below keep no state and may run on any thread but the audio thread. The messages of failed results
    are meant for the user.
*/
struct PresetFile
{
    static constexpr int magic = 0x31445256; // "VRD1"

    std::vector<VyrPresetInfo> entries;

    /** A backup's impulse library by slot, with an empty pointer for a slot that could not be read. Reading a file
        never stores them: that is up to whoever has accepted the backup. */
    std::vector<SharedMemBlock> impulses {};

    /** The slots, from 0, whose records in a backup were damaged or cut off. They are left empty above. */
    std::vector<int> unreadableImpulses {};
};

/** "3, 41-100" for the slots 2 and 40 to 99: as the user counts them, runs shortened. */
juce::String describeSlots (const std::vector<int>& slots);

/** 140 for version 1.4.0. */
int getAppVersionCode();

/** The path may be empty; it serves only to check the extension and to name the file in a message. A failure leaves
    the content empty. */
juce::Result readPresetFile (juce::InputStream*, PresetFile& content, bool presetsOnly, const juce::String& path);
juce::Result loadPresetFile (const cmn::FileURL&, PresetFile& content, bool presetsOnly);

/** A failure keeps the old file. */
juce::Result writePresetFile (const cmn::FileURL&, const PresetFile& content);

} // namespace vyr
