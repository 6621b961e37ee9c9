// What a player does to the device live: foot switches, pedals, knobs, the tempo and the tuner.

#include "engine/VyrDevice.h"

namespace vyr
{
namespace
{

constexpr int bankSize = VyrPresetManager::cellsPerBank;

/** Offers every effect, those in branches too, to the function. Returns whether it has changed any. */
bool editEffects (VyrPresetData& preset, const std::function<bool (VyrEffectInfo&)>& edit)
{
    auto hasChanged = false;

    for (const auto& effect : preset.getEffects().getItems (true))
        hasChanged |= edit (*effect);

    return hasChanged;
}

} // namespace

void VyrDevice::handleMidiCommand (int commandId, int value, std::optional<std::uint32_t> count)
{
    // The count and the edit under one hold of the lock, so that no chain hears the one without the other.
    const juce::ScopedLock lock (presetLock);

    if (const auto slot = HostKnobs::findSlot (commandId); slot.has_value() && count.has_value())
        knobCounts[static_cast<size_t> (*slot)] = *count;

    if (commandId == MidiCommand::volumePedal)
        setPedalValue (volumePedalTarget, value);
    else if (commandId == MidiCommand::wahPedal)
        setPedalValue (wahPedalTarget, value);
    else if (commandId >= MidiCommand::firstControl && commandId <= MidiCommand::lastControl)
        setControlValue (commandId - MidiCommand::firstControl, value);
    else if (value > 0)
        navigate (commandId);
}

void VyrDevice::navigate (int commandId)
{
    const juce::ScopedLock lock (presetLock);
    const auto bankStart = currentCell / bankSize * bankSize;

    const auto stepTo = [this] (int cell)
    {
        if (cell < numCells)
            changePreset (cell);
    };

    if (commandId == MidiCommand::nextBank)
        stepTo (bankStart + bankSize);
    else if (commandId == MidiCommand::previousBank)
        stepTo (bankStart - bankSize);
    else if (commandId == MidiCommand::nextPreset)
        stepTo (currentCell + 1);
    else if (commandId == MidiCommand::previousPreset)
        stepTo (currentCell - 1);
    else if (commandId >= MidiCommand::bankPresetA && commandId <= MidiCommand::bankPresetD)
        selectBankPreset (commandId - MidiCommand::bankPresetA);
}

void VyrDevice::selectBankPreset (int position)
{
    const juce::ScopedLock lock (presetLock);
    changePreset (currentCell / bankSize * bankSize + position);
}

//==============================================================================
void VyrDevice::setControlValue (int control, int value)
{
    const auto position = midiValueToPosition (value);
    editPlayedEffects ([&] (auto& effect)
                       { return effect.applyControllerValue (AssignmentList::controller, control, position, false); });
}

void VyrDevice::setPedalValue (PedalTarget pedal, int value)
{
    editPlayedEffects ([&] (auto& effect) { return pedal.applyTo (effect, midiValueToPosition (value)); });
}

void VyrDevice::editPlayedEffects (const std::function<bool (VyrEffectInfo&)>& edit)
{
    const juce::ScopedLock lock (presetLock);

    if (const auto copy = getEditPresetCopy(); copy != nullptr && editEffects (*copy, edit))
        setPresetCell (currentCell, copy, nullptr, true);
}

void VyrDevice::setKnobValue (int knob, float position, ChangeSource source, std::optional<std::uint32_t> hostCount)
{
    const auto turnKnob = [&] (auto& effect)
    { return effect.applyControllerValue (AssignmentList::automation, knob, position, false); };

    const juce::ScopedLock lock (presetLock);

    if (hostCount.has_value() && juce::isPositiveAndBelow (knob, HostKnobs::numKnobs))
        knobCounts[static_cast<size_t> (knob)] = *hostCount;

    editPresetCell (currentCell, source, [&] (auto& preset) { return editEffects (preset, turnKnob); });
}

ControllerPositions VyrDevice::getControllerPositions() const
{
    return owner != nullptr ? owner->getControllerPositions() : ControllerPositions {};
}

/** A new preset starts where the player's feet and hands have left the controllers. Switches keep their stored state.
 */
void VyrDevice::applyControllerPositions (VyrPresetData& preset) const
{
    const auto positions = getControllerPositions();

    for (const auto& effect : preset.getEffects().getItems (true))
    {
        for (int control = 0; control < numControls; ++control)
            if (const auto position = positions.controls[static_cast<size_t> (control)])
                effect->applyControllerValue (AssignmentList::controller, control, *position, true);

        volumePedalTarget.applyTo (*effect, positions.volumePedal);
        wahPedalTarget.applyTo (*effect, positions.wahPedal);
    }
}

//==============================================================================
VyrDevice::Tempo VyrDevice::getTempo() const
{
    const juce::ScopedLock lock (presetLock);
    return tempo;
}

bool VyrDevice::takeTempo (TempoMode mode, int bpm)
{
    const Tempo wanted { mode, mode == TempoMode::host ? hostTempo.load() : std::clamp (bpm, minTempo, maxTempo) };
    ownTempo = mode == TempoMode::host ? 0 : wanted.bpm;
    return std::exchange (tempo, wanted) != wanted;
}

bool VyrDevice::setTempo (TempoMode mode, int bpm)
{
    const juce::ScopedLock lock (presetLock);

    if (! takeTempo (mode, bpm))
        return false;

    const auto storeTempo = [this] (VyrPresetData& preset)
    {
        preset.setTempoMode (tempo.mode);

        if (tempo.mode == TempoMode::own)
            preset.setTempo (tempo.bpm);
    };

    if (changeCellAndEditCopy (currentCell, storeTempo))
        updateChain (false);

    notify (ChangeFlag::tempo);
    return true;
}

void VyrDevice::followHostTempo()
{
    if (const juce::ScopedLock lock (presetLock); tempo.mode == TempoMode::host)
        setTempo (TempoMode::host, {});
}

//==============================================================================
void VyrDevice::showTunerPopup (bool show)
{
    const auto reopeningPause = juce::RelativeTime::milliseconds (500);
    juce::WeakReference<cmn::TunerInterface> closing;

    {
        const juce::ScopedLock lock (presetLock);

        if (show && (isTunerPopupShown() || juce::Time::getCurrentTime() - lastTunerPopupClose < reopeningPause))
            return;

        closing = std::exchange (tunerPopup, nullptr);
        tunerPopup = show && owner != nullptr ? owner->launchTunerPopup() : nullptr;
    }

    // Whoever hides the tuner without a click outside it, as a controller does, takes it off the screen too.
    if (auto* shown = closing.get(); ! show && shown != nullptr)
        shown->close();

    notify (ChangeFlag::tuner);
}

void VyrDevice::tunerPopupClosed()
{
    {
        const juce::ScopedLock lock (presetLock);
        lastTunerPopupClose = juce::Time::getCurrentTime();
        tunerPopup = nullptr;
    }

    notify (ChangeFlag::tuner);
}

} // namespace vyr
