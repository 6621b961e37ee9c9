#pragma once

#include "app/LobbyAudioDevicesPage.h"

namespace cmn
{

/** Rows laid out down the page or its panel, in pixels. Every height is taken from a budget, which runs out rather
    than goes below zero, so that a page asked to be absurdly tall stays in the range of a component. */
struct LobbyAudioDevicesPage::RowLayout
{
    static constexpr int budgetHeight = 2048;

    const int width, row, gap, sideGap;
    int y = 0, budget = budgetHeight;

    int take (int wanted)
    {
        const auto given = juce::jmin (wanted, budget);
        budget -= given;
        return given;
    }
};

/** The devices, channels, rate and buffer size of one device type. */
class LobbyAudioDevicesPage::AudioDeviceSettingsPanel : public juce::Component,
                                                        private juce::ChangeListener,
                                                        private juce::ComboBox::Listener,
                                                        private juce::Button::Listener
{
public:
    AudioDeviceSettingsPanel (juce::AudioIODeviceType&, const SetupDetails&);
    ~AudioDeviceSettingsPanel() override;

    void updateAllControls();

    /** The rates offered, in the device's order: whole hertz, ending before the first above 96 kHz. */
    static juce::Array<int> offeredSampleRates (const juce::Array<double>& available);

    /** "256 samples (5.3 ms)"; a rate of 0 counts as 48 kHz. */
    static juce::String bufferSizeText (int samples, double sampleRate);

    juce::ComboBox* getOutputCombo() const noexcept { return outputDeviceDropDown.get(); }
    juce::ComboBox* getInputCombo() const noexcept { return inputDeviceDropDown.get(); }
    juce::ComboBox* getSampleRateCombo() const noexcept { return sampleRateDropDown.get(); }
    juce::ComboBox* getBufferSizeCombo() const noexcept { return bufferSizeDropDown.get(); }
    juce::Button* getTestButton() const noexcept { return testButton.get(); }
    ChannelSelectorListBox* getInputChannelList() const noexcept { return inputChanList.get(); }
    ChannelSelectorListBox* getOutputChannelList() const noexcept { return outputChanList.get(); }

    void resized() override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { updateAllControls(); }
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;

    void updateOutputsRow();
    void updateInputsRow();
    void updateControlPanelButton();
    void updateResetButton();
    void updateChannelList (bool isInput);
    void updateSampleRateRow (juce::AudioIODevice&);
    void updateBufferSizeRow (juce::AudioIODevice&);
    void fillDeviceNames (juce::ComboBox&, bool isInput);
    void showCurrentDevice (juce::ComboBox*, bool isInput);
    void showControlPanel (juce::AudioIODevice&);
    juce::String apply (const juce::AudioDeviceManager::AudioDeviceSetup&);

    /** Opens the devices that the two lists show, with their default channels for the list that changed, and shows
        what is open. Returns the error of the devices chosen. */
    juce::String openChosenDevices (juce::AudioDeviceManager::AudioDeviceSetup, bool inputChanged);

    // The rows of resized(), top to bottom. The output row gives the test button's width, 0 without one; the button
    // row gives the panel's height.
    int layoutOutputRow (RowLayout&);
    void layoutInputRow (RowLayout&, int meterWidth);
    void layoutChannelLists (RowLayout&, int meterWidth);
    void layoutRateAndBufferRows (RowLayout&);
    int layoutButtonRow (RowLayout&);

    juce::AudioIODeviceType& type;
    const SetupDetails setup;

    std::unique_ptr<AppComboBox> outputDeviceDropDown, inputDeviceDropDown, sampleRateDropDown, bufferSizeDropDown;
    std::unique_ptr<AppLabel> outputDeviceLabel, inputDeviceLabel, sampleRateLabel, bufferSizeLabel;
    std::unique_ptr<AppLabel> inputChanLabel, outputChanLabel;
    std::unique_ptr<ChannelSelectorListBox> inputChanList, outputChanList;
    std::unique_ptr<juce::TextButton> testButton;
    std::unique_ptr<juce::Component> inputLevelMeter;
    std::unique_ptr<juce::TextButton> showUIButton, resetDeviceButton;
};

/** The input or output channels of the open device, in stereo pairs, each with a tick box. */
/** Names, each with a tick box that switches it on or off; a click on the tick, a double click or Return flips it. The
    subclass fills the names and says what a tick means. Message thread. */
class LobbyAudioDevicesPage::TickListBox : public juce::ListBox, protected juce::ListBoxModel
{
public:
    explicit TickListBox (const juce::String& noItemsMessage);

    const juce::StringArray& getItems() const noexcept { return items; }

    virtual void flipEnablement (int row) = 0;

    void paint (juce::Graphics&) override;

    /** The frame and the message go over the list's viewport, which is opaque. */
    void paintOverChildren (juce::Graphics&) override;

protected:
    virtual bool isRowActive (int row) const = 0;
    virtual int getTickX() const = 0;
    int getNumRows() override { return items.size(); }

    juce::StringArray items;

private:
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override { flipEnablement (row); }
    void returnKeyPressed (int row) override { flipEnablement (row); }

    const juce::String noItemsMessage;
    bool firstPaint = true;
};

class LobbyAudioDevicesPage::ChannelSelectorListBox final : public TickListBox
{
public:
    enum Kind
    {
        inputChannels = 0,
        outputChannels = 1
    };

    ChannelSelectorListBox (const SetupDetails&, Kind, const juce::String& noItemsMessage);

    /** Reads the channel names of the open device again. */
    void refresh();

    int getBestHeight (int maxHeight);

    /** Switches the channel or pair on or off in the device manager, within the page's limits. */
    void flipEnablement (int row) override;

    /** "Input 1 + 2" from "Input 1" and "Input 2". */
    static juce::String getNameForChannelPair (const juce::String& a, const juce::String& b);

    /** Flips a bit, keeping between least and most bits set: a bit is cleared only above the least, and at the most
        the lowest set bit below it, else the highest, makes room.
    */
    static void flipBit (juce::BigInteger& bits, int bit, int least, int most);

private:
    bool isRowActive (int row) const override;
    int getTickX() const override { return getRowHeight() + 5; }

    const SetupDetails setup;
    const Kind kind;
};

/** The MIDI input devices, each with a tick box that enables it in the device manager. Names are read once. */
class LobbyAudioDevicesPage::MidiInputSelectorComponentListBox final : public TickListBox
{
public:
    MidiInputSelectorComponentListBox (juce::AudioDeviceManager&, const juce::String& noItemsMessage);

    void flipEnablement (int row) override;

private:
    bool isRowActive (int row) const override;
    int getTickX() const override;

    juce::AudioDeviceManager& deviceManager;
    juce::Array<juce::MidiDeviceInfo> devices;
};

/** The input level of the device manager as a bar, with a clip light that stays on for 3 s after a peak. */
class LobbyAudioDevicesPage::DeviceManagerInputLevelMeter : public juce::Component, private juce::Timer
{
public:
    explicit DeviceManagerInputLevelMeter (juce::AudioDeviceManager&);

    double getLevel() const noexcept { return level; }
    bool isClipped() const noexcept { return clipped; }

    /** One tick of the 50 ms timer, with the time of now. */
    void update (juce::int64 nowMs);

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override { update (juce::Time::currentTimeMillis()); }

    juce::AudioDeviceManager& manager;
    juce::AudioDeviceManager::LevelMeter::Ptr levelGetter;
    double level = 0.0;
    bool clipped = false;
    juce::int64 lastClipMs = std::numeric_limits<juce::int64>::min() / 2;
};

} // namespace cmn
