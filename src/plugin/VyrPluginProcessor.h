#pragma once

#include "plugin/PluginState.h"
#include "plugin/VyrAutomationController.h"

namespace vyr
{

/** What a host adds to the audio processor: its MIDI, its automation, and a state to keep in its project.

    Hosts save and restore on threads of their own, so neither needs the message thread. Otherwise as the base class.
*/
class VyrPluginProcessor : public VyrDeviceManager
{
public:
    using EditorSize = PluginState::EditorSize;

    struct EditorSizeLimits
    {
        EditorSize minimum, byDefault;
    };

    /** Opens its device at once. */
    explicit VyrPluginProcessor (std::shared_ptr<VyrMidiCtrlManager>);

    /** The size with which the next editor opens. */
    EditorSize getEditorSize() const noexcept { return editorSize; }
    void setEditorSize (EditorSize size) noexcept { editorSize = size; }

    /** On a small screen the default is below the minimum. */
    static EditorSizeLimits getEditorSizeLimits (juce::Rectangle<int> screenArea) noexcept;

    /** For an editor that closes with unsaved changes: they play on, and reach the host's project, in the edit slot. */
    void keepEditsInEditSlot (bool edited);

    /** The product's main window content, made for this processor. */
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    const juce::String getName() const override { return "Korvane-Vorda"; }

    /** The one program is the preset that plays, under its name at the time of asking. */
    const juce::String getProgramName (int index) override;

    bool acceptsMidi() const override { return true; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;

    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

private:
    int getStartCell() const override;
    void blockStarted (const juce::MidiBuffer&) noexcept override;
    void applyHostChanges() override;

    void restoreEditorSize (EditorSize);
    void restoreLevels (const PluginState::Levels&);

    /** Read once, because only the message thread may look at the displays. */
    const juce::Rectangle<int> screenArea;
    std::atomic<EditorSize> editorSize;

    std::atomic<bool> skipsHostMidi { true }, hasAskedForDevice { false };
    VyrAutomationController automation { *this };
    cmn::WeakPoster poster;
};

} // namespace vyr
