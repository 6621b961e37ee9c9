#include "model/VyrEffectFactory.h"

#include "base/ResourceImage.h"
#include "base/SafeXml.h"
#include "base/SaveData.h"
#include "base/TextResource.h"
#include "base/VyrHashUtils.h"
#include "model/EffectPictures.h"
#include "res/Documents.h"

#include <juce_events/juce_events.h>

namespace vyr
{
namespace
{

constexpr auto usageRootTag = "known_values";

juce::XmlElement readUsageFile (const juce::File& file)
{
    const auto root = cmn::SafeXml::parse (file, usageRootTag);
    return root != nullptr ? std::move (*root) : juce::XmlElement (usageRootTag);
}

/** Fails silently: the lists are a convenience, and stay valid in memory. */
void writeUsageFile (const juce::File& file, const juce::XmlElement& root)
{
    if (file == juce::File() || file.getParentDirectory().createDirectory().failed())
        return;

    const auto text = root.toString();
    cmn::saveDataToFile (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::XmlElement& addUsageEntry (juce::XmlElement& root, const char* tag, EffectTypeId typeId)
{
    auto& child = *root.createNewChildElement (tag);
    child.setAttribute ("uid", VyrHashUtils::toHexString (static_cast<juce::uint32> (typeId)));
    return child;
}

} // namespace

VyrEffectFactory::VyrEffectFactory (Context deviceContext) : context (std::move (deviceContext))
{
    if (const auto root = juce::parseXML (cmn::loadTextResource (res::effectCatalogue)))
    {
        for (const auto* child : root->getChildWithTagNameIterator ("group"))
        {
            auto group = std::make_shared<VyrGroupInfo>();
            group->loadFromXml (*child);

            if (std::ranges::any_of (group->getEffects(), &VyrEffectInfo::isVisible))
                addGroup (std::move (group));
        }
    }
}

void VyrEffectFactory::addGroup (std::shared_ptr<VyrGroupInfo> group)
{
    for (const auto& entry : group->getEffects())
    {
        const auto typeId = entry->getTypeId();

        if (typeId == EffectTypeId::none)
            continue;

        entries[typeId] = entry;

        if (const auto picture = cmn::loadImageResource (getEffectImageResourceId (typeId)); picture.isValid())
            pictures[typeId] = createEffectImageStrip (picture);
    }

    groups.push_back (std::move (group));
}

std::shared_ptr<VyrEffectInfo> VyrEffectFactory::getEffectInfo (EffectTypeId typeId, EffectTypeId fallback) const
{
    for (const auto id : { typeId, fallback })
        if (const auto found = entries.find (id); found != entries.end())
            return found->second;

    return nullptr;
}

juce::Image VyrEffectFactory::getEffectImage (EffectTypeId typeId) const
{
    const auto found = pictures.find (typeId);
    return found != pictures.end() ? found->second : defaultPicture;
}

std::vector<int> VyrEffectFactory::getGroupIds() const
{
    std::vector<int> ids;

    if (! recentlyUsed.empty())
        ids.push_back (recentlyUsedGroupId);

    if (! favourites.empty())
        ids.push_back (favouritesGroupId);

    for (const auto& group : groups)
        if (group->getId() != 0)
            ids.push_back (group->getId());

    return ids;
}

std::shared_ptr<VyrGroupInfo> VyrEffectFactory::getGroup (int groupId) const
{
    const auto found = std::ranges::find (groups, groupId, &VyrGroupInfo::getId);
    return found != groups.end() ? *found : nullptr;
}

juce::String VyrEffectFactory::getGroupName (int groupId) const
{
    if (groupId == favouritesGroupId)
        return juce::translate ("Favorites");

    if (groupId == recentlyUsedGroupId)
        return juce::translate ("Recently used");

    const auto group = getGroup (groupId);
    return group != nullptr ? group->getName() : juce::String();
}

std::vector<EffectTypeId> VyrEffectFactory::getGroupItems (int groupId) const
{
    if (groupId == favouritesGroupId)
        return favourites;

    if (groupId == recentlyUsedGroupId)
        return recentlyUsed;

    const auto group = getGroup (groupId);
    auto effects = group != nullptr ? group->getEffects() : EffectList {};
    std::ranges::stable_sort (effects, std::greater {}, &VyrEffectInfo::getRank);

    std::vector<EffectTypeId> ids;

    for (const auto& effect : effects)
        if (effect->isVisible())
            ids.push_back (effect->getTypeId());

    return ids;
}

std::shared_ptr<VyrEffectInfo> VyrEffectFactory::createEffectInfo (int id) const
{
    constexpr int lastImpulseId = 128;
    return id >= 1 && id <= lastImpulseId ? createImpulseLoader (id - 1)
                                          : createEffectInfo (static_cast<EffectTypeId> (id));
}

std::shared_ptr<VyrEffectInfo> VyrEffectFactory::createEffectInfo (EffectTypeId typeId) const
{
    const auto entry = getEffectInfo (typeId);
    return entry != nullptr ? entry->clone() : nullptr;
}

std::shared_ptr<VyrEffectInfo> VyrEffectFactory::createImpulseLoader (int slot) const
{
    if (context.impulses == nullptr || slot >= ImpulseSource::numSlots)
        return nullptr;

    const auto impulse = context.impulses->getImpulse (slot);
    const auto loader = createEffectInfo (EffectTypeId::impulseResponse);

    if (impulse == nullptr || impulse->getData().isEmpty() || loader == nullptr)
        return nullptr;

    const auto param = std::ranges::find (loader->getParams(), ParamKind::data, &VyrParamInfo::getKind);

    if (param == loader->getParams().end())
        return nullptr;

    (*param)->setData (impulse);
    return loader;
}

std::shared_ptr<VyrEffectProperties> VyrEffectFactory::createEffectProperties (const VyrEffectInfo& effect) const
{
    const auto entry = getEffectInfo (effect.getTypeId());

    auto properties = std::make_shared<VyrEffectProperties>();
    properties->typeId = effect.getTypeId();
    properties->name = effect.getName();
    properties->description = effect.getDescription().removeCharacters ("\n\r\t");
    properties->category = effect.getGroup() != nullptr ? effect.getGroup()->getName() : juce::String();
    properties->processing = effect.isStereo() ? juce::translate ("Stereo") : juce::translate ("Mono");
    properties->favourite = entry != nullptr && entry->getRank() > 0 ? "yes" : "no";
    properties->usages = findUsages (effect.getTypeId());
    return properties;
}

std::vector<VyrEffectProperties::PresetUse> VyrEffectFactory::findUsages (EffectTypeId typeId) const
{
    std::vector<VyrEffectProperties::PresetUse> usages;

    for (int cell = 0; context.cells != nullptr && cell < PresetCells::numCells; ++cell)
        if (const auto preset = context.cells->getPresetCell (cell))
            if (std::ranges::count (preset->getEffects().getItems (true), typeId, &VyrEffectInfo::getTypeId) > 0)
                usages.push_back ({ cell, context.cells->getCellNumberText (cell), preset->getName() });

    return usages;
}

bool VyrEffectFactory::setFavourite (EffectTypeId typeId, int rank)
{
    const auto entry = getEffectInfo (typeId);

    if (entry == nullptr || entry->getRank() == rank)
        return false;

    entry->setRank (rank);
    std::erase (favourites, typeId);

    if (entry->getRank() > 0)
        favourites.insert (favourites.begin(), typeId);

    saveRanks();
    post (&Listener::favouritesChanged);
    return true;
}

void VyrEffectFactory::addToRecentlyUsed (EffectTypeId typeId)
{
    const auto entry = getEffectInfo (typeId);

    if (entry == nullptr || ! entry->isVisible() || (! recentlyUsed.empty() && recentlyUsed.front() == typeId))
        return;

    std::erase (recentlyUsed, typeId);
    recentlyUsed.insert (recentlyUsed.begin(), typeId);
    recentlyUsed.resize (std::min (recentlyUsed.size(), maxRecentlyUsed));

    saveRecentlyUsed();
    post (&Listener::recentlyUsedChanged);
}

std::shared_ptr<VyrEffectInfo> VyrEffectFactory::findStoredEntry (const juce::XmlElement& stored) const
{
    return getEffectInfo (static_cast<EffectTypeId> (stored.getStringAttribute ("uid").getHexValue32()));
}

void VyrEffectFactory::loadRanks()
{
    const auto root = readUsageFile (context.rankFile);
    favourites.clear();

    for (const auto* stored : root.getChildWithTagNameIterator ("rank"))
    {
        if (const auto entry = findStoredEntry (*stored))
        {
            entry->setRank (stored->getIntAttribute ("value"));

            if (entry->getRank() > 0)
                favourites.push_back (entry->getTypeId());
        }
    }
}

void VyrEffectFactory::loadRecentlyUsed()
{
    const auto root = readUsageFile (context.recentFile);
    recentlyUsed.clear();

    for (const auto* stored : root.getChildWithTagNameIterator ("recent"))
        if (const auto entry = findStoredEntry (*stored))
            recentlyUsed.push_back (entry->getTypeId());
}

void VyrEffectFactory::saveRanks() const
{
    juce::XmlElement root (usageRootTag);

    for (const auto& [typeId, entry] : entries)
        if (entry->getRank() > 0)
            addUsageEntry (root, "rank", typeId).setAttribute ("value", entry->getRank());

    writeUsageFile (context.rankFile, root);
}

void VyrEffectFactory::saveRecentlyUsed() const
{
    juce::XmlElement root (usageRootTag);

    for (const auto typeId : recentlyUsed)
        addUsageEntry (root, "recent", typeId);

    writeUsageFile (context.recentFile, root);
}

void VyrEffectFactory::post (void (Listener::*notification)())
{
    juce::MessageManager::callAsync (
        [factory = juce::WeakReference<VyrEffectFactory> (this), notification]
        {
            if (factory != nullptr)
                factory->listeners.call ([notification] (Listener& listener) { (listener.*notification)(); });
        });
}

juce::String getManageImpulsesText()
{
    return juce::translate ("Manage impulses");
}

} // namespace vyr
