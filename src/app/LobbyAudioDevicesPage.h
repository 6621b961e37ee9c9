#pragma once

#include "app/LobbyPageScrolled.h"
#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/LobbySwitchButton.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace cmn
{

/** The audio interface settings: technology, devices, channels, rate and buffer size of the shared device manager,
    with an input meter, a test tone and the driver's own panel. Built with the audio options hidden and the MIDI
    inputs shown, it is the list of active MIDI inputs. It follows every change of the device manager. Message thread.
*/
class LobbyAudioDevicesPage : public LobbyPageBase, private juce::ComboBox::Listener, private juce::ChangeListener
{
public:
    /** What the lists and the panel need to know of the page. */
    struct SetupDetails
    {
        juce::AudioDeviceManager* manager = nullptr;
        int minNumInputChannels = 1, maxNumInputChannels = 2;
        int minNumOutputChannels = 2, maxNumOutputChannels = 2;
        bool useStereoPairs = true;
    };

    class AudioDeviceSettingsPanel;
    class TickListBox;
    class ChannelSelectorListBox;
    class MidiInputSelectorComponentListBox;
    class DeviceManagerInputLevelMeter;
    struct RowLayout;

    LobbyAudioDevicesPage (const juce::String& name, int pageId, LobbyViewBase& view, juce::AudioDeviceManager&,
                           int minNumInputChannels, bool showAudioOptions, bool showMidiInputs);
    ~LobbyAudioDevicesPage() override;

    /** The warning for a device, rate, size or channels that would not open. Nothing for an empty error. */
    static void reportOpenError (const juce::String& error);

    /** Brings every control in line with the device manager. */
    void updateAllControls();

    AudioDeviceSettingsPanel* getSettingsPanel() const noexcept { return settingsPanel.get(); }
    juce::ComboBox* getDeviceTypeCombo() const noexcept { return deviceTypeCombo.get(); }
    juce::ListBox* getMidiInputsList() const noexcept;

    void resized() override;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { updateAllControls(); }

    juce::AudioDeviceManager& deviceManager;
    std::unique_ptr<AppLabel> technologyLabel;
    std::unique_ptr<AppComboBox> deviceTypeCombo;
    std::unique_ptr<LobbySwitchButton> connectionSwitch, backgroundSwitch;
    std::unique_ptr<AudioDeviceSettingsPanel> settingsPanel;
    std::unique_ptr<AppLabel> midiInputsLabel;
    std::unique_ptr<MidiInputSelectorComponentListBox> midiInputsList;
    juce::String panelType;
    SetupDetails details;
};

/** The "Audio" page: the audio devices page in a scrolled page. */
class AudioDevicesSetupPageScrolled : public LobbyPageScrolled
{
public:
    explicit AudioDevicesSetupPageScrolled (LobbyViewBase& view);

    LobbyAudioDevicesPage& getDevicesPage() const { return *static_cast<LobbyAudioDevicesPage*> (getContent()); }
};

} // namespace cmn
