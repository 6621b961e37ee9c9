#include "plugin/VyrPluginProcessor.h"

#include "base/ScreenArea.h"
#include "plugin/VyrPluginEditor.h"
#include "tools/tuner/VyrTunerPopup.h"

namespace vyr
{
namespace
{

/** A cell that holds the preset already, so that a project reopens on the cell that it was saved on. */
int findCellFor (const VyrPresetData& preset, const VyrDevice& device)
{
    for (int cell = 0; cell < VyrDevice::numCells; ++cell)
        if (device.getPresetCell (cell)->isEqual (preset))
            return cell;

    return VyrDevice::editSlot;
}

} // namespace

VyrPluginProcessor::VyrPluginProcessor (std::shared_ptr<VyrMidiCtrlManager> midiManager)
    : VyrDeviceManager (std::move (midiManager)),
      screenArea (cmn::getMainScreenArea()),
      editorSize (getEditorSizeLimits (screenArea).byDefault)
{
    tunerPopupLauncher = &VyrTunerPopup::launch;
    openDevice (false);
}

int VyrPluginProcessor::getStartCell() const
{
    // A validator restores no project, and would test nothing but an empty chain.
    const auto host = juce::File::getSpecialLocation (juce::File::hostApplicationPath);
    return host.getFileName().containsIgnoreCase ("pluginval") ? VyrDeviceManager::getStartCell() : VyrDevice::editSlot;
}

VyrPluginProcessor::EditorSizeLimits VyrPluginProcessor::getEditorSizeLimits (juce::Rectangle<int> area) noexcept
{
    constexpr EditorSize minimum { 880, 420 }, largestDefault { 1200, 656 };
    return { minimum,
             { std::min (largestDefault.width, area.getWidth() * 3 / 4),
               std::min (largestDefault.height, area.getHeight() * 5 / 6) } };
}

void VyrPluginProcessor::keepEditsInEditSlot (bool edited)
{
    if (edited && ! isEditSlotCurrent())
        loadPresetToCell (VyrDevice::editSlot, getEditPreset());
}

const juce::String VyrPluginProcessor::getProgramName (int index)
{
    const auto open = getDevice();
    juce::String name;

    if (index == 0 && open != nullptr)
    {
        const juce::ScopedLock lock (open->getPresetLock());

        if (const auto preset = open->getEditPreset())
            name = preset->getName();
    }

    return name.isNotEmpty() ? name : getName();
}

juce::AudioProcessorEditor* VyrPluginProcessor::createEditor()
{
    return new VyrPluginEditor (*this);
}

//==============================================================================
void VyrPluginProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    skipsHostMidi = true;
    VyrDeviceManager::prepareToPlay (sampleRate, maximumBlockSize);

    if (! isDeviceOpen() && ! hasAskedForDevice.exchange (true))
        poster.post ([this] { openDevice(); });
}

void VyrPluginProcessor::blockStarted (const juce::MidiBuffer& midi) noexcept
{
    // Hosts may open playback with a burst of controller values, which must not step through the presets.
    if (! skipsHostMidi.exchange (false))
        getMidiConnection().pushHostMessages (midi);
}

void VyrPluginProcessor::applyHostChanges()
{
    automation.applyHostChanges();
    VyrDeviceManager::applyHostChanges();
}

//==============================================================================
void VyrPluginProcessor::getStateInformation (juce::MemoryBlock& chunk)
{
    const auto open = getDevice();

    if (open == nullptr)
        return;

    automation.applyHostChanges();

    const PluginState state { open->getEditPresetCopy()->writeRawData(),
                              getEditorSize(),
                              { { getInputMode(), getInputGain(), getOutputGain(), getBalance() } },
                              automation.getKnobs() };
    state.appendTo (chunk);
}

void VyrPluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto open = getDevice();

    if (open == nullptr || data == nullptr || sizeInBytes <= 0)
        return;

    // What the host has set before must not overwrite the state a moment later.
    automation.applyHostChanges();

    const auto state =
        PluginState::read ({ static_cast<const std::uint8_t*> (data), static_cast<size_t> (sizeInBytes) });

    automation.restore (
        [&]
        {
            if (state.editorSize.has_value())
                restoreEditorSize (*state.editorSize);

            if (state.levels.has_value())
                restoreLevels (*state.levels);

            {
                const auto preset = open->createPresetData (state.preset.get());
                const juce::ScopedLock lock (open->getPresetLock());
                restorePresetToCell (findCellFor (*preset, *open), preset);
            }

            // The host reads the parameters back as soon as this returns. Where the preset binds a knob, it decides.
            automation.restoreKnobs (state.knobs);
            automation.updateHost();
        });

    // A host may render at once, as an export does, and must hear the whole state from its next block on, however
    // busy the machine is. A restore is no real-time operation for the host, so its thread may wait for the build;
    // unprepared, there is nothing to wait for, as preparing builds the chain before it returns.
    constexpr int longestBuildMs = 5000;
    open->waitUntilChainIsHandedOver (longestBuildMs);
}

void VyrPluginProcessor::restoreEditorSize (EditorSize stored)
{
    constexpr int screenMargin = 20;

    const auto fit = [] (int length, int minimum, int available)
    { return length < minimum ? minimum : std::min (length, available - screenMargin); };

    const auto minimum = getEditorSizeLimits (screenArea).minimum;
    setEditorSize ({ fit (stored.width, minimum.width, screenArea.getWidth()),
                     fit (stored.height, minimum.height, screenArea.getHeight()) });
}

void VyrPluginProcessor::restoreLevels (const PluginState::Levels& levels)
{
    setInputMode (levels.inputMode);
    setInputGain (levels.inputGain, true);
    setBalance (levels.balance);
    setOutputGain (levels.outputGain, true);
}

} // namespace vyr
