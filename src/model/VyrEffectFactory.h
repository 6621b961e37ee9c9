#pragma once

#include "model/ImpulseSource.h"
#include "model/PresetCells.h"
#include "model/VyrEffectProperties.h"
#include "model/VyrGroupInfo.h"

#include <map>

namespace vyr
{

/** A device's effect catalogue, with the user's favourites and recently used effects. Presets point into it, so it
    must outlive them.

    The catalogue and its pictures may be read from any thread. Ranks, the two personal lists and the listeners
    belong to the message thread.
*/
class VyrEffectFactory
{
public:
    /** Called on the message thread, some time after the change. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void favouritesChanged() {}
        virtual void recentlyUsedChanged() {}
    };

    /** What the factory uses of its device. Each may be left out; the pointers must outlive the factory. */
    struct Context
    {
        juce::File rankFile {};
        juce::File recentFile {};
        const ImpulseSource* impulses = nullptr;
        const PresetCells* cells = nullptr;
    };

    // The personal lists are offered as groups with these ids.
    static constexpr int favouritesGroupId = 1024;
    static constexpr int recentlyUsedGroupId = 1025;

    static constexpr size_t maxRecentlyUsed = 16;

    /** Loads the embedded catalogue. A group without a visible effect is left out, with all its entries. */
    explicit VyrEffectFactory (Context deviceContext);

    /** The catalogue entry of the type, else that of the fallback, else an empty pointer. */
    std::shared_ptr<VyrEffectInfo> getEffectInfo (EffectTypeId typeId,
                                                  EffectTypeId fallback = EffectTypeId::none) const;

    /** Every entry, hidden ones included. */
    const std::map<EffectTypeId, std::shared_ptr<VyrEffectInfo>>& getEntries() const noexcept { return entries; }

    /** See createEffectImageStrip(). Small and transparent for a type without a picture. */
    juce::Image getEffectImage (EffectTypeId) const;

    /** The personal lists that are not empty, then the catalogue's groups. */
    std::vector<int> getGroupIds() const;
    std::shared_ptr<VyrGroupInfo> getGroup (int groupId) const;
    juce::String getGroupName (int groupId) const;

    /** A personal list, or the visible effects of a catalogue group with the highest ranks first. */
    std::vector<EffectTypeId> getGroupItems (int groupId) const;

    /** A new effect for a preset, or an empty pointer. The id is a type id, or 1 to 128 for an "IR Processor"
        with the impulse of slot id - 1, as the items of the effects menu are numbered. */
    std::shared_ptr<VyrEffectInfo> createEffectInfo (int id) const;
    std::shared_ptr<VyrEffectInfo> createEffectInfo (EffectTypeId typeId) const;

    std::shared_ptr<VyrEffectProperties> createEffectProperties (const VyrEffectInfo&) const;

    /** A rank of 0 takes the effect out of the favourites. Returns whether anything changed. */
    bool setFavourite (EffectTypeId, int rank);
    void addToRecentlyUsed (EffectTypeId);

    // A file that is missing or damaged leaves its list empty. Every change is saved at once.
    void loadRanks();
    void loadRecentlyUsed();

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    void addGroup (std::shared_ptr<VyrGroupInfo>);
    std::shared_ptr<VyrEffectInfo> createImpulseLoader (int slot) const;
    std::vector<VyrEffectProperties::PresetUse> findUsages (EffectTypeId) const;
    std::shared_ptr<VyrEffectInfo> findStoredEntry (const juce::XmlElement&) const;
    void saveRanks() const;
    void saveRecentlyUsed() const;
    void post (void (Listener::*notification)());

    const Context context;
    std::vector<std::shared_ptr<VyrGroupInfo>> groups;
    std::map<EffectTypeId, std::shared_ptr<VyrEffectInfo>> entries;
    std::map<EffectTypeId, juce::Image> pictures;
    const juce::Image defaultPicture { juce::Image::ARGB, 16, 12, true };

    // Both newest first.
    std::vector<EffectTypeId> favourites, recentlyUsed;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrEffectFactory)
    JUCE_DECLARE_NON_COPYABLE (VyrEffectFactory)
};

juce::String getManageImpulsesText();

} // namespace vyr
