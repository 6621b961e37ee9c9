#include "app/LobbyAudioDeviceParts.h"

#include "app/AppBase.h"

namespace cmn
{

using Panel = LobbyAudioDevicesPage::AudioDeviceSettingsPanel;

namespace
{
constexpr int noDeviceId = -1;
constexpr double highestOfferedRate = 96000.0;

std::unique_ptr<juce::TextButton> makeButton (const juce::String& text, const juce::String& tooltip,
                                              juce::Button::Listener& listener, juce::Component& parent)
{
    auto button = std::make_unique<juce::TextButton> (text, tooltip);
    button->setWantsKeyboardFocus (false);
    button->addListener (&listener);
    parent.addAndMakeVisible (*button);
    return button;
}

void makeRow (std::unique_ptr<AppComboBox>& combo, std::unique_ptr<AppLabel>& label, const juce::String& text,
              juce::ComboBox::Listener& listener, juce::Component& parent)
{
    if (combo != nullptr)
    {
        combo->clear (juce::dontSendNotification);
        return;
    }

    combo = std::make_unique<AppComboBox>();
    combo->setWantsKeyboardFocus (false);
    combo->addListener (&listener);
    parent.addAndMakeVisible (*combo);
    label = std::make_unique<AppLabel> (juce::String(), text);
    parent.addAndMakeVisible (*label);
}

int fittedWidth (juce::TextButton& button, int height)
{
    button.changeWidthToFitText (height);
    return button.getWidth();
}
} // namespace

Panel::AudioDeviceSettingsPanel (juce::AudioIODeviceType& deviceType, const SetupDetails& details)
    : type (deviceType),
      setup (details)
{
    type.scanForDevices();
    setup.manager->addChangeListener (this);
}

Panel::~AudioDeviceSettingsPanel()
{
    setup.manager->removeChangeListener (this);
}

juce::Array<int> Panel::offeredSampleRates (const juce::Array<double>& available)
{
    juce::Array<int> rates;

    for (auto rate : available)
    {
        const auto whole = juce::roundToInt (rate);

        if (whole > highestOfferedRate)
            break;

        rates.add (whole);
    }

    return rates;
}

juce::String Panel::bufferSizeText (int samples, double sampleRate)
{
    const auto rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    return juce::String (samples) + " samples (" + juce::String (samples * 1000.0 / rate, 1) + " ms)";
}

//==============================================================================
void Panel::updateAllControls()
{
    updateOutputsRow();
    updateInputsRow();
    updateControlPanelButton();
    updateResetButton();

    if (auto* device = setup.manager->getCurrentAudioDevice())
    {
        updateChannelList (false);
        updateChannelList (true);
        updateSampleRateRow (*device);
        updateBufferSizeRow (*device);
    }
    else
    {
        sampleRateLabel = nullptr;
        sampleRateDropDown = nullptr;
        bufferSizeLabel = nullptr;
        bufferSizeDropDown = nullptr;

        for (auto* combo : { outputDeviceDropDown.get(), inputDeviceDropDown.get() })
            if (combo != nullptr)
                combo->setSelectedId (noDeviceId, juce::dontSendNotification);
    }

    sendLookAndFeelChange();
    resized();

    auto bottom = 0;

    for (auto* child : getChildren())
        bottom = juce::jmax (bottom, child->getBottom());

    setSize (getWidth(), bottom + 4);
}

void Panel::updateOutputsRow()
{
    const auto separate = type.hasSeparateInputsAndOutputs();

    if (setup.maxNumOutputChannels <= 0 && separate)
        return;

    if (outputDeviceDropDown == nullptr)
    {
        outputDeviceDropDown = std::make_unique<AppComboBox>();
        outputDeviceDropDown->setWantsKeyboardFocus (false);
        outputDeviceDropDown->addListener (this);
        addAndMakeVisible (*outputDeviceDropDown);
        outputDeviceLabel =
            std::make_unique<AppLabel> (juce::String(), separate ? TRANS ("Output:") : TRANS ("Device:"));
        addAndMakeVisible (*outputDeviceLabel);

        if (setup.maxNumOutputChannels > 0)
            testButton = makeButton (TRANS ("Test output"), TRANS ("Plays a test tone"), *this, *this);
    }

    fillDeviceNames (*outputDeviceDropDown, false);
    showCurrentDevice (outputDeviceDropDown.get(), false);
}

void Panel::updateInputsRow()
{
    if (setup.maxNumInputChannels > 0 && type.hasSeparateInputsAndOutputs())
    {
        if (inputDeviceDropDown == nullptr)
        {
            inputDeviceDropDown = std::make_unique<AppComboBox>();
            inputDeviceDropDown->setWantsKeyboardFocus (false);
            inputDeviceDropDown->addListener (this);
            addAndMakeVisible (*inputDeviceDropDown);
            inputDeviceLabel = std::make_unique<AppLabel> (juce::String(), TRANS ("Input:"));
            addAndMakeVisible (*inputDeviceLabel);
        }

        fillDeviceNames (*inputDeviceDropDown, true);
    }

    inputLevelMeter = std::make_unique<DeviceManagerInputLevelMeter> (*setup.manager);
    addAndMakeVisible (*inputLevelMeter);
    showCurrentDevice (inputDeviceDropDown.get(), true);
}

void Panel::updateControlPanelButton()
{
    showUIButton = nullptr;
    auto* device = setup.manager->getCurrentAudioDevice();

    if (device != nullptr && device->hasControlPanel())
        showUIButton =
            makeButton (TRANS ("Control panel"), TRANS ("Opens the device's own control panel"), *this, *this);

    resized();
}

void Panel::updateResetButton()
{
    auto* device = setup.manager->getCurrentAudioDevice();

    if (device == nullptr || ! device->hasControlPanel())
    {
        resetDeviceButton = nullptr;
        return;
    }

    if (resetDeviceButton == nullptr)
    {
        resetDeviceButton = makeButton (TRANS ("Reset device"),
                                        TRANS ("Resets the audio interface - sometimes needed after changing a "
                                               "device's properties in its custom control panel"),
                                        *this, *this);
        resized();
    }
}

void Panel::updateChannelList (bool isInput)
{
    auto* device = setup.manager->getCurrentAudioDevice();
    auto& list = isInput ? inputChanList : outputChanList;
    auto& label = isInput ? inputChanLabel : outputChanLabel;
    const auto least = isInput ? setup.minNumInputChannels : setup.minNumOutputChannels;
    const auto most = isInput ? setup.maxNumInputChannels : setup.maxNumOutputChannels;
    const auto names = isInput ? device->getInputChannelNames() : device->getOutputChannelNames();

    if (most > 0 && names.size() >= least)
    {
        if (list == nullptr)
        {
            list = std::make_unique<ChannelSelectorListBox> (
                setup, isInput ? ChannelSelectorListBox::inputChannels : ChannelSelectorListBox::outputChannels,
                isInput ? TRANS ("(no audio input channels found)") : TRANS ("(no audio output channels found)"));
            addAndMakeVisible (*list);
            label = std::make_unique<AppLabel> (juce::String(), isInput ? TRANS ("Active audio input channels:")
                                                                        : TRANS ("Active audio output channels:"));
            label->setJustificationType (juce::Justification::centredLeft);
            addAndMakeVisible (*label);
        }

        list->refresh();
    }
    else
    {
        list = nullptr;
        label = nullptr;
    }
}

void Panel::updateSampleRateRow (juce::AudioIODevice& device)
{
    makeRow (sampleRateDropDown, sampleRateLabel, TRANS ("Sample rate:"), *this, *this);

    for (auto rate : offeredSampleRates (device.getAvailableSampleRates()))
        sampleRateDropDown->addItem (juce::String (rate) + " Hz", rate);

    sampleRateDropDown->setSelectedId (juce::roundToInt (device.getCurrentSampleRate()), juce::dontSendNotification);
}

void Panel::updateBufferSizeRow (juce::AudioIODevice& device)
{
    makeRow (bufferSizeDropDown, bufferSizeLabel, TRANS ("Audio buffer size:"), *this, *this);

    for (auto size : device.getAvailableBufferSizes())
        bufferSizeDropDown->addItem (bufferSizeText (size, device.getCurrentSampleRate()), size);

    bufferSizeDropDown->setSelectedId (device.getCurrentBufferSizeSamples(), juce::dontSendNotification);
}

void Panel::fillDeviceNames (juce::ComboBox& combo, bool isInput)
{
    combo.clear (juce::dontSendNotification);
    const auto names = type.getDeviceNames (isInput);

    for (int i = 0; i < names.size(); ++i)
        if (names[i].isNotEmpty())
            combo.addItem (names[i], i + 1);

    combo.addItem ("< " + TRANS ("none") + " >", noDeviceId);
    combo.setSelectedId (noDeviceId, juce::dontSendNotification);
}

void Panel::showCurrentDevice (juce::ComboBox* combo, bool isInput)
{
    if (combo == nullptr)
        return;

    const auto index = type.getIndexOfDevice (setup.manager->getCurrentAudioDevice(), isInput);
    combo->setSelectedId (index + 1, juce::dontSendNotification);

    if (! isInput && testButton != nullptr)
        testButton->setEnabled (index >= 0);
}

//==============================================================================
juce::String Panel::apply (const juce::AudioDeviceManager::AudioDeviceSetup& changed)
{
    return setup.manager->setAudioDeviceSetup (changed, true);
}

void Panel::comboBoxChanged (juce::ComboBox* combo)
{
    auto config = setup.manager->getAudioDeviceSetup();
    juce::String error;

    if (combo == outputDeviceDropDown.get() || combo == inputDeviceDropDown.get())
    {
        error = openChosenDevices (config, combo == inputDeviceDropDown.get());
    }
    else if (combo == sampleRateDropDown.get())
    {
        if (combo->getSelectedId() > 0)
        {
            config.sampleRate = combo->getSelectedId();
            error = apply (config);
        }
    }
    else if (combo == bufferSizeDropDown.get())
    {
        if (combo->getSelectedId() > 0)
        {
            config.bufferSize = combo->getSelectedId();
            error = apply (config);
        }
    }

    LobbyAudioDevicesPage::reportOpenError (error);
}

juce::String Panel::openChosenDevices (juce::AudioDeviceManager::AudioDeviceSetup config, bool inputChanged)
{
    const auto nameIn = [] (juce::ComboBox& box) { return box.getSelectedId() < 0 ? juce::String() : box.getText(); };

    if (outputDeviceDropDown != nullptr)
        config.outputDeviceName = nameIn (*outputDeviceDropDown);

    if (inputDeviceDropDown != nullptr)
        config.inputDeviceName = nameIn (*inputDeviceDropDown);

    if (! type.hasSeparateInputsAndOutputs())
        config.inputDeviceName = config.outputDeviceName;

    if (inputChanged)
        config.useDefaultInputChannels = true;
    else
        config.useDefaultOutputChannels = true;

    const auto error = apply (config);

    // A rate or size that failed before would keep every device shut; the device's own defaults may open it.
    // The user still hears of the change that failed, and the page then shows what is open.
    if (error.isNotEmpty() && (config.sampleRate > 0 || config.bufferSize > 0))
    {
        config.sampleRate = 0;
        config.bufferSize = 0;
        apply (config);
    }

    showCurrentDevice (outputDeviceDropDown.get(), false);
    showCurrentDevice (inputDeviceDropDown.get(), true);
    updateControlPanelButton();
    resized();
    return error;
}

void Panel::buttonClicked (juce::Button* button)
{
    auto* device = setup.manager->getCurrentAudioDevice();

    if (button == testButton.get())
        setup.manager->playTestSound();
    else if (button == showUIButton.get() && device != nullptr)
        showControlPanel (*device);
    else if (button == resetDeviceButton.get())
    {
        setup.manager->closeAudioDevice();
        setup.manager->restartLastAudioDevice();
    }
}

void Panel::showControlPanel (juce::AudioIODevice& device)
{
    // The driver's panel blocks; nothing else of ours takes input meanwhile.
    juce::Component blocker;
    blocker.setOpaque (true);
    blocker.addToDesktop (0);
    blocker.enterModalState();

    if (device.showControlPanel())
    {
        setup.manager->closeAudioDevice();
        setup.manager->restartLastAudioDevice();

        if (auto* top = getTopLevelComponent())
            top->toFront (true);
    }
}

//==============================================================================
void Panel::resized()
{
    if (findParentComponentOfClass<LobbyAudioDevicesPage>() == nullptr)
        return;

    RowLayout layout { juce::jmin (charWidthUnits (40.0f), getWidth()), textHeightUnits (1.7f), textHeightUnits (0.4f),
                       charWidthUnits (0.52f) };

    const auto testWidth = layoutOutputRow (layout);
    const auto meterWidth = juce::jmin (layout.width, testButton != nullptr ? testWidth : layout.width / 6);
    layoutInputRow (layout, meterWidth);
    layoutChannelLists (layout, meterWidth);
    layoutRateAndBufferRows (layout);
    const auto height = layoutButtonRow (layout);

    if (height != getHeight())
        setSize (getWidth(), height);
}

int Panel::layoutOutputRow (RowLayout& l)
{
    if (outputDeviceDropDown == nullptr)
        return 0;

    const auto m = l.width, row = l.row, y = l.y;
    auto testWidth = 0;
    outputDeviceLabel->setBounds (0, y, m, l.take (row));

    if (testButton != nullptr)
    {
        testWidth = juce::jmin (m, fittedWidth (*testButton, row));
        testButton->setBounds (m - testWidth, y + row, testWidth, row);
        outputDeviceDropDown->setBounds (0, y + row, m - testWidth - juce::jmin (m - testWidth, l.sideGap),
                                         l.take (row));
    }
    else
        outputDeviceDropDown->setBounds (0, y + row, m, l.take (row));

    l.y += 2 * row + l.take (l.gap);
    return testWidth;
}

void Panel::layoutInputRow (RowLayout& l, int meterWidth)
{
    if (inputDeviceDropDown == nullptr)
        return;

    const auto m = l.width, row = l.row, y = l.y;
    inputDeviceLabel->setBounds (0, y, m, l.take (row));

    if (inputLevelMeter != nullptr)
        inputLevelMeter->setBounds (m - meterWidth, y + row, meterWidth, row);

    inputDeviceDropDown->setBounds (0, y + row, juce::jmax (0, m - meterWidth - l.sideGap), l.take (row));
    l.y += 2 * row + l.take (l.gap);
}

void Panel::layoutChannelLists (RowLayout& l, int meterWidth)
{
    const auto m = l.width, row = l.row;
    const auto listLimit = textHeightUnits (5.0f);

    if (inputChanList != nullptr)
    {
        const auto y = l.y;
        inputChanLabel->setBounds (0, y, m, l.take (row));
        const auto height = l.take (inputChanList->getBestHeight (listLimit));

        if (inputLevelMeter != nullptr)
        {
            inputLevelMeter->setBounds (m - meterWidth, y + row, meterWidth, inputChanList->getRowHeight());
            inputChanList->setBounds (0, y + row, juce::jmax (0, m - meterWidth - l.sideGap), height);
        }
        else
            inputChanList->setBounds (0, y + row, m, height);

        l.y += row + height + l.take (l.gap);
    }

    if (outputChanList != nullptr)
    {
        const auto y = l.y;
        outputChanLabel->setBounds (0, y, m, l.take (row));
        const auto height = l.take (outputChanList->getBestHeight (listLimit));
        outputChanList->setBounds (0, y + row, m, height);
        l.y += row + height + l.take (l.gap);
    }
}

void Panel::layoutRateAndBufferRows (RowLayout& l)
{
    l.y += l.take (2 * l.gap);

    for (auto [label, combo] : { std::pair { sampleRateLabel.get(), sampleRateDropDown.get() },
                                 std::pair { bufferSizeLabel.get(), bufferSizeDropDown.get() } })
        if (combo != nullptr)
        {
            label->setBounds (0, l.y, l.width, l.take (l.row));
            combo->setBounds (0, l.y + l.row, l.width, l.take (l.row));
            l.y += 2 * l.row + l.take (l.gap);
        }
}

int Panel::layoutButtonRow (RowLayout& l)
{
    l.y += l.take (l.gap);
    const auto m = l.width, row = l.row, y = l.y;
    auto x = 0;

    if (showUIButton != nullptr)
    {
        showUIButton->setBounds (0, y, juce::jmin (m, fittedWidth (*showUIButton, row)), row);
        x = showUIButton->getRight() + l.sideGap;
    }

    if (resetDeviceButton != nullptr)
        resetDeviceButton->setBounds (x, y, juce::jmin (juce::jmax (0, m - x), fittedWidth (*resetDeviceButton, row)),
                                      row);

    return showUIButton == nullptr && resetDeviceButton == nullptr ? y : y + row + juce::jmin (l.budget, l.gap);
}

} // namespace cmn
