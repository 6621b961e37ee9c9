// The processor's operations on presets, which the screens call whether or not a device is open.

#include "engine/VyrDeviceManager.h"

namespace vyr
{
namespace
{

std::shared_ptr<VyrEffectInfo> getEffect (const VyrPresetData* preset, int index)
{
    const auto effects = preset != nullptr ? preset->getEffects().getItems (true) : EffectList {};
    return index >= 0 && index < std::ssize (effects) ? effects[static_cast<size_t> (index)] : nullptr;
}

} // namespace

int VyrDeviceManager::getCurrentPresetIndex() const
{
    const auto open = getDevice();
    return open != nullptr ? open->getCurrentPresetIndex() : -1;
}

int VyrDeviceManager::selectPreset (int cell, ChangeSource source)
{
    if (const auto open = getDevice())
        open->selectPreset (cell, source);

    return getCurrentPresetIndex();
}

bool VyrDeviceManager::loadPresetToCell (int cell, const std::shared_ptr<VyrPresetData>& preset)
{
    const auto open = getDevice();

    if (open == nullptr)
        return false;

    const auto target = cell < 0 ? VyrDevice::editSlot : cell;
    const juce::ScopedLock lock (open->getPresetLock());

    if (preset == nullptr)
        return open->changePreset (target), true;

    open->setPresetCell (target, preset->clone(), nullptr, false);
    open->reselectPreset (target, nullptr);
    return true;
}

bool VyrDeviceManager::restorePresetToCell (int cell, const std::shared_ptr<VyrPresetData>& preset)
{
    const auto open = getDevice();

    if (open == nullptr)
        return false;

    // Under the lock, so that no other selection sees the flag.
    const juce::ScopedLock lock (open->getPresetLock());
    const juce::ScopedValueSetter flag (restoring, true);
    return loadPresetToCell (cell, preset);
}

void VyrDeviceManager::setPresetCellData (int cell, std::shared_ptr<VyrPresetData> preset, ChangeSource source,
                                          bool reload)
{
    if (const auto open = getDevice())
        open->setPresetCell (cell, std::move (preset), source, reload);
}

std::shared_ptr<VyrPresetData> VyrDeviceManager::getPresetData (int cell) const
{
    const auto open = getDevice();
    return open != nullptr ? open->getPresetData (cell) : nullptr;
}

std::shared_ptr<VyrPresetData> VyrDeviceManager::getEditPreset() const
{
    const auto open = getDevice();
    return open != nullptr ? open->getEditPreset() : nullptr;
}

juce::String VyrDeviceManager::getPresetName (int cell) const
{
    const auto open = getDevice();
    return open != nullptr ? open->getPresetName (cell) : juce::String();
}

void VyrDeviceManager::setPresetName (int cell, const juce::String& name)
{
    if (const auto open = getDevice())
        open->setPresetName (cell, name);
}

juce::String VyrDeviceManager::getPresetDescription (int cell) const
{
    const auto open = getDevice();
    return open != nullptr ? open->getPresetDescription (cell) : juce::String();
}

void VyrDeviceManager::setPresetDescription (int cell, const juce::String& description)
{
    if (const auto open = getDevice())
        open->setPresetDescription (cell, description);
}

int VyrDeviceManager::getChainSelection (int cell) const
{
    const auto open = getDevice();
    return open != nullptr ? open->getChainSelection (cell) : -1;
}

int VyrDeviceManager::setChainSelection (int cell, int selection, ChangeSource source)
{
    const auto open = getDevice();
    return open != nullptr ? open->setChainSelection (cell, selection, source) : -1;
}

juce::String VyrDeviceManager::getPresetCellTitle (int cell) const
{
    return juce::isPositiveAndBelow (cell, getNumPresetCells()) ? VyrPresetManager::getCellNumberText (cell) : "";
}

VyrDevice::Tempo VyrDeviceManager::getTempo() const
{
    const auto open = getDevice();
    return open != nullptr ? open->getTempo() : VyrDevice::Tempo {};
}

std::shared_ptr<VyrEffectFactory> VyrDeviceManager::getEffectFactory() const
{
    const auto open = getDevice();
    return { open, open != nullptr ? &open->getEffectFactory() : nullptr };
}

const juce::CriticalSection& VyrDeviceManager::getPresetLock() const
{
    static const juce::CriticalSection lockOfNoDevice;

    const auto open = getDevice();
    return open != nullptr ? open->getPresetLock() : lockOfNoDevice;
}

//==============================================================================
std::shared_ptr<VyrParamInfo> VyrDeviceManager::getEffectParam (int cell, int effect, int param) const
{
    const auto found = getEffect (getPresetData (cell).get(), effect);
    return found != nullptr ? found->getParam (param) : nullptr;
}

std::optional<bool> VyrDeviceManager::isEffectEnabled (int cell, int effect) const
{
    const auto found = getEffect (getPresetData (cell).get(), effect);
    return found != nullptr ? std::optional (found->isOn()) : std::nullopt;
}

void VyrDeviceManager::setEffectParamStep (int cell, int effect, int param, int step, ChangeSource source)
{
    editEffect (cell, effect, source,
                [&] (VyrEffectInfo& copy)
                {
                    const auto previous = copy.getParamValue (param);
                    copy.setParamValue (param, step);
                    return copy.getParamValue (param) != previous;
                });
}

void VyrDeviceManager::setEffectParamData (int cell, int effect, int param, SharedMemBlock block, ChangeSource source)
{
    editEffect (cell, effect, source,
                [&] (VyrEffectInfo& copy)
                {
                    const auto target = copy.getParam (param);

                    if (target == nullptr || target->getKind() != ParamKind::data
                        || getHashOrZero (target->getData()) == getHashOrZero (block))
                        return false;

                    target->setData (block);
                    return true;
                });
}

void VyrDeviceManager::setEffectEnabled (int cell, int effect, bool on, ChangeSource source)
{
    editEffect (cell, effect, source,
                [on] (VyrEffectInfo& copy)
                {
                    const auto wasOn = copy.isOn();
                    copy.setOn (on);
                    return on != wasOn;
                });
}

void VyrDeviceManager::editEffect (int cell, int effect, ChangeSource source,
                                   const std::function<bool (VyrEffectInfo&)>& edit)
{
    const auto editPreset = [&] (VyrPresetData& copy)
    {
        const auto found = getEffect (&copy, effect);
        return found != nullptr && edit (*found);
    };

    if (const auto open = getDevice())
        open->editPresetCell (cell, source, editPreset);
}

} // namespace vyr
