#include "app/LobbyAudioDevicesPage.h"

#include "app/AppBase.h"
#include "app/LobbyAudioDeviceParts.h"
#include "base/AlertBoxes.h"
#include "platform/JackMessages.h"

namespace cmn
{

LobbyAudioDevicesPage::LobbyAudioDevicesPage (const juce::String& name, int pageId, LobbyViewBase& view,
                                              juce::AudioDeviceManager& manager, int minNumInputChannels,
                                              bool showAudioOptions, bool showMidiInputs)
    : LobbyPageBase (name, pageId, view),
      deviceManager (manager)
{
    details.manager = &manager;
    details.minNumInputChannels = minNumInputChannels;

    const auto& types = deviceManager.getAvailableDeviceTypes();

    if (! types.isEmpty() && showAudioOptions)
    {
        deviceTypeCombo = std::make_unique<AppComboBox>();
        deviceTypeCombo->setWantsKeyboardFocus (false);

        for (int i = 0; i < types.size(); ++i)
            if (const auto typeName = types.getUnchecked (i)->getTypeName(); typeName.isNotEmpty())
                deviceTypeCombo->addItem (typeName, i + 1);

        deviceTypeCombo->addListener (this);

        technologyLabel = std::make_unique<AppLabel> (juce::String(), TRANS ("Technology:"));
        technologyLabel->setJustificationType (juce::Justification::centredLeft);

        connectionSwitch =
            LobbySwitchButton::forSetting ("Check Audio Interface Connection", "check.ai.connection", true);
        backgroundSwitch =
            LobbySwitchButton::forSetting ("Release Audio in Background", "release.audio.in.background", false);

        addAndMakeVisible (*deviceTypeCombo);
        addAndMakeVisible (*technologyLabel);
        addAndMakeVisible (*connectionSwitch);
        addAndMakeVisible (*backgroundSwitch);
    }

    if (showMidiInputs)
    {
        midiInputsList = std::make_unique<MidiInputSelectorComponentListBox> (
            deviceManager, "(" + TRANS ("No MIDI inputs available") + ")");
        midiInputsLabel = std::make_unique<AppLabel> (juce::String(), TRANS ("Active MIDI inputs:"));
        midiInputsLabel->setJustificationType (juce::Justification::topLeft);
        addAndMakeVisible (*midiInputsList);
        addAndMakeVisible (*midiInputsLabel);
    }

    deviceManager.addChangeListener (this);
    updateAllControls();
}

LobbyAudioDevicesPage::~LobbyAudioDevicesPage()
{
    deviceManager.removeChangeListener (this);
}

juce::ListBox* LobbyAudioDevicesPage::getMidiInputsList() const noexcept
{
    return midiInputsList.get();
}

void LobbyAudioDevicesPage::reportOpenError (const juce::String& error)
{
    if (error.isNotEmpty())
        cmn::showAlertAsync (juce::MessageBoxOptions()
                                 .withIconType (juce::MessageBoxIconType::WarningIcon)
                                 .withTitle (TRANS ("Error when trying to open audio device!"))
                                 .withMessage (error)
                                 .withButton (TRANS ("OK")),
                             nullptr);
}

void LobbyAudioDevicesPage::updateAllControls()
{
    if (deviceTypeCombo != nullptr)
    {
        const auto currentType = deviceManager.getCurrentAudioDeviceType();
        deviceTypeCombo->setText (currentType, juce::dontSendNotification);

        if (settingsPanel == nullptr || panelType != currentType)
        {
            panelType = currentType;
            settingsPanel = nullptr;

            const auto& types = deviceManager.getAvailableDeviceTypes();

            if (auto* type = types[deviceTypeCombo->getSelectedId() - 1])
            {
                settingsPanel = std::make_unique<AudioDeviceSettingsPanel> (*type, details);
                addAndMakeVisible (*settingsPanel);
                settingsPanel->updateAllControls();
            }
        }
    }

    if (midiInputsList != nullptr)
    {
        midiInputsList->updateContent();
        midiInputsList->repaint();
    }

    resized();
}

void LobbyAudioDevicesPage::comboBoxChanged (juce::ComboBox* combo)
{
    juce::MouseCursor::showWaitCursor();

    if (combo == deviceTypeCombo.get())
    {
        const auto& types = deviceManager.getAvailableDeviceTypes();
        const auto id = deviceTypeCombo->getSelectedId();

        if (id >= 1 && id <= types.size() && types[id - 1] != nullptr)
        {
            settingsPanel = nullptr;
            platform::showJackMessages (types[id - 1]->getTypeName() == "JACK");
            deviceManager.setCurrentAudioDeviceType (types[id - 1]->getTypeName(), true);
            updateAllControls();
        }
    }

    juce::MouseCursor::hideWaitCursor();
}

void LobbyAudioDevicesPage::resized()
{
    const auto row = textHeightUnits (1.7f), gap = textHeightUnits (0.4f);
    const auto w = charWidthUnits (40.0f);
    RowLayout layout { w, row, gap, charWidthUnits (0.52f) };
    auto& y = layout.y;

    const auto placeRow = [&] (juce::Component* component, int afterGap)
    {
        if (component == nullptr)
            return;

        component->setBounds (0, y, w, layout.take (row));
        y += row;
        y += layout.take (afterGap);
    };

    placeRow (connectionSwitch.get(), 2 * gap);
    placeRow (backgroundSwitch.get(), 2 * gap);

    if (technologyLabel != nullptr && deviceTypeCombo != nullptr)
    {
        technologyLabel->setBounds (0, y, w, layout.take (row));
        deviceTypeCombo->setBounds (0, y + row, w, layout.take (row));
        y += 2 * row + layout.take (2 * gap);
    }

    if (settingsPanel != nullptr)
    {
        settingsPanel->setSize (w, settingsPanel->getHeight());
        settingsPanel->resized();
        const auto height = layout.take (settingsPanel->getHeight());
        settingsPanel->setBounds (0, y, w, height);
        y += height + layout.take (gap);
    }

    if (midiInputsLabel != nullptr && midiInputsList != nullptr)
    {
        const auto outline = midiInputsList->getOutlineThickness();
        const auto listRow = midiInputsList->getRowHeight();
        const auto rows = midiInputsList->getItems().size();
        const auto listHeight =
            juce::jmax (2 * outline + 2 * listRow, juce::jmin (2 * outline + rows * listRow, 8 * row));

        midiInputsLabel->setBounds (0, y, w, layout.take (row));
        midiInputsList->setBounds (0, y + row, w, layout.take (listHeight));
        y += row + listHeight + layout.take (gap);
    }

    setSize (layout.sideGap + w, y + gap);
}

//==============================================================================
AudioDevicesSetupPageScrolled::AudioDevicesSetupPageScrolled (LobbyViewBase& view)
    : LobbyPageScrolled (
        view, {},
        new LobbyAudioDevicesPage ({}, 1, view, AppBase::peekInstance()->getAudioDeviceManager(), 1, true, false))
{
}

} // namespace cmn
