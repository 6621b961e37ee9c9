#pragma once

#include "model/ImpulseSource.h"
#include "model/VyrFileWatchThread.h"

#include <array>

namespace vyr
{

/** The user's library of impulse responses: a file for each slot that is in use, and an index of their names.

    The first slots get their factory impulse back whenever they have no file. Every change is followed by a change
    message, and a slot outside the library is ignored. Any thread but the audio thread; delete it on the message
   thread.
*/
class VyrImpulseManager : public ImpulseSource, public juce::ChangeBroadcaster, private VyrFileWatchThread::Listener
{
public:
    VyrImpulseManager();

    SharedMemBlock getImpulse (int slot) const override;
    juce::String getImpulseName (int slot) const;
    bool isSlotEmpty (int slot) const;

    /** A block without data empties the slot. A failure, or a gain that is not finite, leaves it as it was. */
    bool setImpulse (int slot, const VyrNamedMemBlock&);
    void renameImpulse (int slot, const juce::String& name);
    void handleClearImpulse (int slot, bool ask);

    /** A failure changes neither slot. */
    bool swapImpulses (int slotA, int slotB);
    juce::Result restoreImpulse (int slot);

    /** For a backup: every slot's block. */
    std::vector<SharedMemBlock> getAllImpulses() const;

    /** From a backup that has been accepted. Slots without a block stay as they are. Returns whether all were stored.
     */
    bool setAllImpulses (std::span<const SharedMemBlock>);

    /** The factory impulse, or the empty block for a slot that has none. */
    static SharedMemBlock getDefaultImpulse (int slot);
    static SharedMemBlock makeEmptyImpulse();

    juce::File getSlotFile (int slot) const;
    juce::File getIndexFile() const { return folder.getChildFile ("impulses.idx"); }

    void setWatching (bool shouldWatch) { watch.setActive (shouldWatch); }

private:
    struct Entry
    {
        juce::String name;
        juce::int64 lastModifiedMs = 0, size = 0;

        bool operator== (const Entry&) const = default;
    };

    void watchedFileChanged (int) override;

    Entry& getEntry (int slot) const { return entries[static_cast<size_t> (slot)]; }
    bool refreshEntry (int slot) const;
    bool storeImpulse (int slot, const VyrNamedMemBlock&) const;
    bool exchangeSlots (int slotA, int slotB);
    void readIndex();
    bool saveEntries() const;
    void writeIndex() const;
    void finishChange();

    const juce::File folder;

    // The entries mirror the files, so even reading a slot brings them up to date. The watch's lock guards them.
    mutable std::array<Entry, numSlots> entries;
    mutable bool lastIndexWriteFailed = false;
    mutable VyrFileWatchThread watch { 1, *this };

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrImpulseManager)
};

} // namespace vyr
