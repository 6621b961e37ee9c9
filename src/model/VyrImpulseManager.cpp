#include "model/VyrImpulseManager.h"

#include "base/AppServices.h"
#include "base/BinResManager.h"
#include "base/SafeXml.h"
#include "model/StorageFolder.h"
#include "models/ImpulseData.h"
#include "platform/FileReplacement.h"
#include "res/Factory.h"

namespace vyr
{
namespace
{

using cmn::AppServices;

constexpr std::array factoryNames { "Cab IR Sample1", "Cab IR Sample2", "Cab IR Sample3",
                                    "Cab IR Sample4", "Rev IR Sample5", "Rev IR Sample6" };
static_assert (factoryNames.size() == res::factoryImpulses.size);

constexpr int indexWatchSlot = 0;
constexpr int indexLineLength = 200;

bool isSlot (int slot)
{
    return juce::isPositiveAndBelow (slot, ImpulseSource::numSlots);
}

juce::String getIndexTag (int slot)
{
    return juce::String::formatted ("cell%03d", slot);
}

juce::File getImpulseFolder()
{
    return AppServices::getSettingsFile (AppServices::getSettingsFileName(), AppServices::getSettingsFileExtension())
        .getSiblingFile ("impulses_vorda");
}

juce::int64 getLastModifiedMs (const juce::File& file)
{
    const auto time = platform::getModificationTime (file).value_or (platform::FileTime {});
    return std::chrono::duration_cast<std::chrono::milliseconds> (time.time_since_epoch()).count();
}

} // namespace

VyrImpulseManager::VyrImpulseManager() : folder (createStorageFolder (getImpulseFolder()))
{
    readIndex();
}

juce::File VyrImpulseManager::getSlotFile (int slot) const
{
    return folder.getChildFile (juce::String::formatted ("impulse_%02d.kvimp", slot));
}

SharedMemBlock VyrImpulseManager::makeEmptyImpulse()
{
    return std::make_shared<VyrNamedMemBlock> (juce::translate ("Empty"), juce::MemoryBlock());
}

SharedMemBlock VyrImpulseManager::getDefaultImpulse (int slot)
{
    juce::MemoryBlock bytes;

    if (! cmn::BinResManager::getResource (res::factoryImpulses[slot], bytes) || bytes.isEmpty())
        return makeEmptyImpulse();

    return std::make_shared<VyrNamedMemBlock> (factoryNames[static_cast<size_t> (slot)], std::move (bytes));
}

//==============================================================================
SharedMemBlock VyrImpulseManager::getImpulse (int slot) const
{
    if (! isSlot (slot))
        return nullptr;

    const juce::ScopedLock guard (watch.getLock());

    if (refreshEntry (slot))
        writeIndex();

    if (isSlotEmpty (slot))
        return makeEmptyImpulse();

    juce::MemoryBlock bytes;

    if (! getSlotFile (slot).loadFileAsData (bytes) || ImpulseData::isDamaged (bytes))
        return nullptr;

    return std::make_shared<VyrNamedMemBlock> (getEntry (slot).name, std::move (bytes));
}

juce::String VyrImpulseManager::getImpulseName (int slot) const
{
    const juce::ScopedLock guard (watch.getLock());
    return isSlot (slot) ? getEntry (slot).name : juce::String();
}

bool VyrImpulseManager::isSlotEmpty (int slot) const
{
    const juce::ScopedLock guard (watch.getLock());
    return ! isSlot (slot) || getEntry (slot).size == 0;
}

std::vector<SharedMemBlock> VyrImpulseManager::getAllImpulses() const
{
    std::vector<SharedMemBlock> impulses;

    for (int slot = 0; slot < numSlots; ++slot)
        impulses.push_back (getImpulse (slot));

    return impulses;
}

//==============================================================================
bool VyrImpulseManager::setImpulse (int slot, const VyrNamedMemBlock& impulse)
{
    const juce::ScopedLock guard (watch.getLock());

    if (! storeImpulse (slot, impulse))
        return false;

    finishChange();
    return true;
}

bool VyrImpulseManager::setAllImpulses (std::span<const SharedMemBlock> impulses)
{
    const juce::ScopedLock guard (watch.getLock());
    auto allStored = true;

    for (size_t slot = 0; slot < impulses.size(); ++slot)
        if (impulses[slot] != nullptr && ! storeImpulse (static_cast<int> (slot), *impulses[slot]))
            allStored = false;

    finishChange();
    return allStored;
}

void VyrImpulseManager::renameImpulse (int slot, const juce::String& name)
{
    if (! isSlot (slot))
        return;

    const juce::ScopedLock guard (watch.getLock());
    getEntry (slot).name = name;
    finishChange();
}

void VyrImpulseManager::handleClearImpulse (int slot, bool ask)
{
    if (! isSlot (slot))
        return;

    if (ask)
    {
        const auto answered = [self = juce::WeakReference<VyrImpulseManager> (this), slot] (int result)
        {
            if (result == 1 && self != nullptr)
                self->handleClearImpulse (slot, false);
        };

        AppServices::showMessageAsync (juce::translate ("Are you sure you want to delete the selected IRs?"), answered,
                                       juce::translate ("OK"));
    }
    else if (! setImpulse (slot, *makeEmptyImpulse()))
    {
        AppServices::showErrorMessageAsync (juce::translate ("Write error!"));
    }
}

juce::Result VyrImpulseManager::restoreImpulse (int slot)
{
    if (! isSlot (slot) || setImpulse (slot, *getDefaultImpulse (slot)))
        return juce::Result::ok();

    return juce::Result::fail (juce::translate ("Unable to restore impulse ") + juce::String (slot));
}

bool VyrImpulseManager::swapImpulses (int slotA, int slotB)
{
    const juce::ScopedLock guard (watch.getLock());

    if (slotA == slotB || ! isSlot (slotA) || ! isSlot (slotB) || ! exchangeSlots (slotA, slotB))
        return false;

    // Without the index, the files would have moved and their names not.
    if (! saveEntries())
    {
        exchangeSlots (slotA, slotB);
        return false;
    }

    finishChange();
    return true;
}

bool VyrImpulseManager::exchangeSlots (int slotA, int slotB)
{
    if (! platform::exchangeFiles (getSlotFile (slotA), getSlotFile (slotB)))
        return false;

    std::swap (getEntry (slotA), getEntry (slotB));
    return true;
}

bool VyrImpulseManager::storeImpulse (int slot, const VyrNamedMemBlock& impulse) const
{
    const auto& bytes = impulse.getData();

    if (! isSlot (slot) || ImpulseData::isDamaged (bytes))
        return false;

    const cmn::FileURL file (getSlotFile (slot));
    folder.createDirectory();

    if (bytes.isEmpty() ? ! file.deleteFile() : file.replaceWithData (bytes.getData(), bytes.getSize()).failed())
        return false;

    getEntry (slot).name = impulse.getName();
    return true;
}

void VyrImpulseManager::finishChange()
{
    writeIndex();
    sendChangeMessage();
}

//==============================================================================
/** Returns whether the entry has changed. */
bool VyrImpulseManager::refreshEntry (int slot) const
{
    const auto file = getSlotFile (slot);
    auto& entry = getEntry (slot);
    const auto previous = entry;

    if (! file.existsAsFile())
        storeImpulse (slot, *getDefaultImpulse (slot));

    if (! file.existsAsFile())
        entry = { makeEmptyImpulse()->getName() };
    else if (const auto name = entry.name.trim(); name.isNotEmpty())
        entry = { name, getLastModifiedMs (file), file.getSize() };
    else
        entry = { file.getFileNameWithoutExtension(), getLastModifiedMs (file), file.getSize() };

    return entry != previous;
}

void VyrImpulseManager::readIndex()
{
    const juce::ScopedLock guard (watch.getLock());
    watch.setFile (indexWatchSlot, getIndexFile());
    const auto text = cmn::SafeXml::readText (getIndexFile());
    const auto index = text.has_value() ? cmn::SafeXml::parse (*text) : nullptr;

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto* stored = index != nullptr ? index->getChildByName (getIndexTag (slot)) : nullptr;
        getEntry (slot) = { stored != nullptr ? stored->getStringAttribute ("name") : juce::String() };
        refreshEntry (slot);
    }

    if (index == nullptr)
        saveEntries();
}

void VyrImpulseManager::writeIndex() const
{
    for (int slot = 0; slot < numSlots; ++slot)
        refreshEntry (slot);

    saveEntries();
}

bool VyrImpulseManager::saveEntries() const
{
    juce::XmlElement index ("impulses");

    for (int slot = 0; const auto& entry : entries)
    {
        auto& element = *index.createNewChildElement (getIndexTag (slot++));
        element.setAttribute ("name", entry.name);
        element.setAttribute ("lmd", juce::String::toHexString (entry.lastModifiedMs));
        element.setAttribute ("size", juce::String::toHexString (entry.size));
    }

    juce::XmlElement::TextFormat format;
    format.lineWrapLength = indexLineLength;
    const auto text = index.toString (format);
    const auto sizeWithZeroByte = text.getNumBytesAsUTF8() + 1;

    folder.createDirectory();
    const auto result = platform::replaceFileContent (getIndexFile(), text.toRawUTF8(), sizeWithZeroByte);
    watch.setFile (indexWatchSlot, getIndexFile());

    if (! std::exchange (lastIndexWriteFailed, result.failed()) && result.failed())
        AppServices::showErrorMessageAsync (result.getErrorMessage() + ": " + getIndexFile().getFullPathName());

    return result.wasOk();
}

void VyrImpulseManager::watchedFileChanged (int)
{
    readIndex();
    sendChangeMessage();
}

} // namespace vyr
