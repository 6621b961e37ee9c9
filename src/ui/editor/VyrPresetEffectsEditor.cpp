#include "ui/editor/VyrPresetEffectsEditor.h"

#include "base/AppServices.h"
#include "base/VyrCommands.h"
#include "res/Icons.h"
#include "ui/chain/VyrEffectPropertiesComp.h"
#include "ui/editor/PresetPageParts.h"
#include "ui/editor/VyrBottomSideBar.h"
#include "ui/editor/VyrControlledLed.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/editor/VyrEffectOnOffButton.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "ui/panels/EffectPanels.h"
#include "ui/params/ParamEditors.h"
#include "widgets/dialogs/CallOutDialog.h"

namespace vyr
{

namespace
{
using namespace presetpage;

} // namespace

/** Forwards the transport's start of a device to the page's check. */
class VyrPresetEffectsEditor::TransportWatch final : public EditorTransport::Listener
{
public:
    TransportWatch (VyrPresetEffectsEditor& pageToTell, EditorTransport& transportToWatch)
        : page (pageToTell),
          transport (transportToWatch)
    {
        transport.addListener (this);
    }

    ~TransportWatch() override { transport.removeListener (this); }

    void audioDeviceStarted() override { page.checkAudioInterface(); }

private:
    VyrPresetEffectsEditor& page;
    EditorTransport& transport;
};

/** The meters' faders set the gains, through the main window where there is one. */
class PageMeterListener final : public cmn::LevelWatcher::MeterCompBase::Listener
{
public:
    explicit PageMeterListener (std::function<void (cmn::LevelWatcher::MeterCompBase*, float)> applyToUse)
        : apply (std::move (applyToUse))
    {
    }

    void meterGainChanged (cmn::LevelWatcher::MeterCompBase* meter, float gainDb) override { apply (meter, gainDb); }
    void meterGainDragEnded (cmn::LevelWatcher::MeterCompBase* meter, float, float endDb) override
    {
        apply (meter, endDb);
    }

private:
    std::function<void (cmn::LevelWatcher::MeterCompBase*, float)> apply;
};

/** The device manager's gains move the faders back. */
class PageGainListener final : public VyrDeviceManagerListener
{
public:
    explicit PageGainListener (std::function<void (bool input, double gain)> showToUse) : show (std::move (showToUse))
    {
    }

    void inputGainChanged (VyrDeviceManager&, double gain) override { show (true, gain); }
    void outputGainChanged (VyrDeviceManager&, double gain) override { show (false, gain); }

private:
    std::function<void (bool, double)> show;
};

//==============================================================================
VyrPresetEffectsEditor::VyrPresetEffectsEditor (VyrDeviceManager& manager, bool isReadOnly,
                                                EditorTransport* transportToWatch)
    : deviceManager (manager),
      device (manager.getDevice()),
      readOnly (isReadOnly),
      transport (transportToWatch),
      onOffButton (std::make_unique<VyrEffectOnOffButton> (*this))
{
    showTooltips = readBoolSetting (showTooltipsKey, true);

    if (auto* services = cmn::AppServices::peekInstance())
        services->getSettings().addChangeListener (this);

    contextMenuButton.onClick = [this]
    {
        if (chainEditor != nullptr)
            chainEditor->showItemMenu (nullptr, &contextMenuButton);
    };

    inputRouteButton = std::make_unique<cmn::SvgDrawableButton> (
        res::iconInputRoute, 0.2f, cmn::SvgDrawableButton::ButtonStyle::ImageFitted, 0.75f, false);
    inputRouteButton->setTooltip (TRANS ("Input channel route"));
    inputRouteButton->onClick = [this] { showInputRouteMenu(); };
    addAndMakeVisible (*inputRouteButton);

    dspMeter = std::make_unique<VyrDspMeter> (deviceManager);
    addAndMakeVisible (*dspMeter);

    createLevelMeters();

    if (transport != nullptr)
    {
        checkAudioInterfaceSetting = readBoolSetting (checkAudioInterfaceKey, true);
        audioInterfaceWarning = std::make_unique<ConnectAudioInterfaceWarning>();
        addChildComponent (*audioInterfaceWarning);
        transportWatch = std::make_unique<TransportWatch> (*this, *transport);
        juce::MessageManager::callAsync (
            [page = juce::Component::SafePointer (this)]
            {
                if (page != nullptr)
                    page->checkAudioInterface();
            });
    }

    setWantsKeyboardFocus (true);
}

void VyrPresetEffectsEditor::createLevelMeters()
{
    meterListener =
        std::make_unique<PageMeterListener> ([this] (auto* meter, float gainDb) { applyMeterGain (meter, gainDb); });
    const auto background = cmn::currentLookAndFeel().windowBackgroundColour;

    for (auto [meter, watcher, gain] :
         { std::tuple (&inputMeter, &deviceManager.getInputMeter(), deviceManager.getInputGain()),
           std::tuple (&outputMeter, &deviceManager.getOutputMeter(), deviceManager.getOutputGain()) })
    {
        if (watcher->getNumChannels() < 1)
            continue;

        *meter = std::make_unique<cmn::GainLevelMeter> (watcher->getNumChannels(), background,
                                                        cmn::FaderTaper { meterMaxDb, meterMinDb });
        (*meter)->setLevelWatcher (watcher);
        (*meter)->setWantsKeyboardFocus (false);
        (*meter)->setShowSlider (true);
        (*meter)->setGain ((float) toDb (gain), juce::dontSendNotification);
        (*meter)->addListener (meterListener.get());
        (*meter)->setSliderPopupDisplay (true, true, this, 2000);
        addAndMakeVisible (**meter);
    }

    gainListener = std::make_unique<PageGainListener> (
        [this] (bool input, double gain) { showGain (input ? inputMeter.get() : outputMeter.get(), gain); });
    deviceManager.addListener (gainListener.get());
}

VyrPresetEffectsEditor::~VyrPresetEffectsEditor()
{
    if (chainEditor != nullptr)
        chainEditor->removeListener (this);

    deviceManager.removeListener (gainListener.get());

    if (auto* services = cmn::AppServices::peekInstance())
        services->getSettings().removeChangeListener (this);

    clearChainSelection();
    clearEffectView();
    transportWatch.reset();

    for (auto* meter : { inputMeter.get(), outputMeter.get() })
        if (meter != nullptr)
            meter->setLevelWatcher (nullptr);
}

void VyrPresetEffectsEditor::buildControls()
{
    const juce::ScopedValueSetter buildingNow (building, true);
    const juce::ScopedValueSetter updatingNow (updating, true);

    if (device != nullptr)
    {
        chainEditor = std::make_shared<VyrChainEditor> (*device, readOnly);
        chainEditor->setVerticalLayout (false);
        chainEditor->buildChainView();
        addAndMakeVisible (*chainEditor);
        chainEditor->addListener (this);
    }

    paramsPanel = std::make_unique<ParamsPanel> (*this);
    midiAutoAssignButton = std::make_unique<MidiAutoAssignButton> (*this);
    paramsPanel->addChildComponent (*midiAutoAssignButton);
    paramsPanel->addChildComponent (contextMenuButton);
    effectTitle.setInterceptsMouseClicks (false, false);
    effectTitle.setMinimumHorizontalScale (1.0f);
    effectTitle.setJustificationType (juce::Justification::centredTop);
    paramsPanel->addAndMakeVisible (effectTitle);
    paramsPanel->addChildComponent (*onOffButton);
    onOffButton->changeAction = [this] { onOffChanged(); };
    addAndMakeVisible (*paramsPanel);

    // It opens over the chain and closes again when the focus leaves it.
    bottomSideBar = std::make_shared<VyrBottomSideBar> (*this, "Parameters");
    bottomSideBar->restoreState (cmn::BaseDockingPanel::Side::bottom);
    bottomSideBar->setAutoHide (true);
    bottomSideBar->setState (cmn::BaseDockingPanel::stateCollapsed, false, false);
    setParamsDocked (false);

    setShowTooltips (readBoolSetting (showTooltipsKey, true), true);
}

//==============================================================================
int VyrPresetEffectsEditor::getChainSelectedIndex() const
{
    return chainEditor != nullptr ? chainEditor->getSelectedIndex() : -1;
}

void VyrPresetEffectsEditor::selectChainItem (int index)
{
    if (chainEditor == nullptr)
        return;

    chainEditor->setSelectedIndex (index, juce::sendNotificationAsync);
    chainEditor->scrollToSelectedItem();
}

std::shared_ptr<VyrPresetData> VyrPresetEffectsEditor::makePresetFromChain() const
{
    const auto current = deviceManager.getPresetData (deviceManager.getCurrentPresetIndex());

    if (current == nullptr)
        return {};

    auto preset = current->clone();

    if (chainEditor != nullptr)
        chainEditor->fillEffectList (*preset);

    return preset;
}

void VyrPresetEffectsEditor::effectChanged (std::shared_ptr<VyrPresetData> preset, ChangeFlags flags)
{
    if (preset == nullptr || chainEditor == nullptr)
        return;

    const juce::ScopedValueSetter update (updating, true);

    if ((flags & ChangeFlag::structure) != 0)
    {
        rebuildChain (preset);
        return;
    }

    chainEditor->updateRecords (*preset);
    const auto count = (int) preset->getEffects().getItems (true).size();
    chainEditor->setSelectedIndex (std::clamp (preset->getSelection(), 0, std::max (0, count - 1)),
                                   juce::dontSendNotification);
    syncSelectionFromChain();
}

void VyrPresetEffectsEditor::rebuildChain (const std::shared_ptr<VyrPresetData>& preset)
{
    const auto newCell = preset->getCellIndex() != lastShownCell;
    lastShownCell = preset->getCellIndex();
    const cmn::ChainEditor::ViewPosition position (*chainEditor, newCell);

    clearChainSelection();
    clearEffectView();
    chainEditor->buildChain (preset);
    syncSelectionFromChain();
    resized();
    position.restoreViewPosition();
}

void VyrPresetEffectsEditor::refreshFromPreset (std::shared_ptr<VyrPresetData> preset, ChangeFlags flags)
{
    if (preset == nullptr || chainEditor == nullptr)
        return;

    const juce::ScopedValueSetter update (updating, true);

    // The chain's tiles show their own copies of the records: switches, splitters and values alike.
    chainEditor->updateRecords (*preset);
    chainEditor->repaint();

    const auto records = preset->getEffects().getItems (true);

    if (selectedIndex < 0 || selectedIndex >= (int) records.size() || selectedEffect == nullptr)
        return;

    const auto& record = records[(size_t) selectedIndex];

    if ((flags & (ChangeFlag::onOff | ChangeFlag::value)) != 0)
    {
        selectedEffect->setOn (record->isOn());

        for (size_t i = 0; i < editors.size(); ++i)
            if (const auto param = record->getParam ((int) i))
                if (editors[i]->getParameter() != param)
                    editors[i]->setParameter (param);

        if (graphicPanel != nullptr)
            graphicPanel->refreshFromEditors();

        updateHeader();
    }

    if ((flags & ChangeFlag::assignments) != 0)
    {
        record->copyAssignmentsTo (*selectedEffect);
        onOffButton->updateControllerLed();

        for (const auto& editor : editors)
            editor->updateControllerLed();
    }

    repaint();
}

//==============================================================================
void VyrPresetEffectsEditor::syncSelectionFromChain()
{
    const auto index = getChainSelectedIndex();
    const auto comps = chainEditor != nullptr ? chainEditor->getEffectComps() : std::vector<VyrEffectComp*>();

    if (index < 0 || index >= (int) comps.size() || comps[(size_t) index]->getEffect() == nullptr)
    {
        clearEffectView();
        return;
    }

    const auto& effect = comps[(size_t) index]->getEffect();

    if (index == selectedIndex && effect == selectedEffect)
    {
        updateHeader();
        return;
    }

    clearEffectView();
    selectedIndex = index;
    showEffect (effect);
}

void VyrPresetEffectsEditor::clearChainSelection()
{
    selectedIndex = -1;
    selectedEffect.reset();
}

void VyrPresetEffectsEditor::clearEffectView()
{
    // A drag that is under way ends here, so that it becomes an edit before its editor goes.
    for (const auto& editor : editors)
        editor->endGesture();

    if (graphicPanel != nullptr)
        paramsPanel->removeChildComponent (graphicPanel.get());

    for (const auto& editor : editors)
    {
        editor->removeListener (this);
        editor->removeChangeListener (this);

        if (graphicPanel == nullptr && paramsPanel != nullptr)
            paramsPanel->removeChildComponent (editor.get());
    }

    graphicPanel.reset();
    editors.clear();
    selectedEffect.reset();
    selectedIndex = -1;

    if (paramsPanel != nullptr)
    {
        paramsPanel->setPicture ({});
        updateHeader();
    }
}

void VyrPresetEffectsEditor::showEffect (std::shared_ptr<VyrEffectInfo> effect)
{
    const auto index = selectedIndex;
    selectedEffect = std::move (effect);
    paramsPanel->setPicture (device != nullptr ? device->getEffectFactory().getEffectImage (selectedEffect->getTypeId())
                                               : juce::Image());

    if (! selectedEffect->isVisible())
    {
        clearEffectView();
        return;
    }

    selectedIndex = index;

    if ((graphicPanel = createEffectEditor (*this, selectedEffect)) != nullptr)
    {
        graphicPanel->createControls();
        paramsPanel->addAndMakeVisible (*graphicPanel);
        graphicPanel->toBack();
        graphicPanel->setShowTooltips (showTooltips);
    }
    else
    {
        for (const auto& param : selectedEffect->getParams())
            addParamEditor (param);
    }

    updateHeader();
}

void VyrPresetEffectsEditor::addParamEditor (std::shared_ptr<VyrParamInfo> param)
{
    auto editor = createParamEditor (param);

    if (editor == nullptr)
        return;

    editor->setShowTooltip (showTooltips);
    paramsPanel->addChildComponent (*editor);
    editor->setVisible (! param->isInvisible());
    addPanelEditor (std::move (editor));
}

void VyrPresetEffectsEditor::addPanelEditor (std::shared_ptr<VyrParamEditorBase> editor)
{
    editor->setHost (this);
    editor->addListener (this);
    editor->addChangeListener (this);
    editors.push_back (std::move (editor));
}

void VyrPresetEffectsEditor::updateHeader()
{
    const auto& effect = selectedEffect;
    const auto wasOn = onOffButton->isOn();

    if (effect != nullptr && effect->isVisible())
    {
        onOffButton->setEffect (effect);
        // The panel's footswitch stands in for the page's switch, which then takes no room.
        onOffButton->setVisible (effect->isSwitchable() && graphicPanel == nullptr);
        onOffButton->setOn (effect->isOn(), juce::dontSendNotification);
        onOffButton->updateControllerLed();
        effectTitle.setText (effect->getTypeId() != EffectTypeId::none
                                 ? effect->getName() + ":  " + effect->getDescription()
                                 : juce::String(),
                             juce::dontSendNotification);
        effectTitle.setVisible (graphicPanel == nullptr);
    }
    else
    {
        onOffButton->setEffect (nullptr);
        onOffButton->setVisible (false);
        effectTitle.setVisible (false);
    }

    if (wasOn != onOffButton->isOn() && chainEditor != nullptr)
        chainEditor->repaint();

    midiAutoAssignButton->setVisible (false);
    contextMenuButton.setVisible (false);
    updateDockTab();
    paramsPanel->resized();
    paramsPanel->repaint();
}

void VyrPresetEffectsEditor::onOffChanged()
{
    if (selectedEffect != nullptr)
    {
        selectedEffect->setOn (onOffButton->isOn());

        if (chainEditor != nullptr)
        {
            if (const auto comps = chainEditor->getEffectComps(); selectedIndex < (int) comps.size())
                comps[(size_t) selectedIndex]->getItem().repaint();

            chainEditor->repaint();
        }

        sendChangeMessage();
        const auto index = getChainSelectedIndex();

        if (! updating && ! readOnly && chainEditor != nullptr && index >= 0
            && index < (int) chainEditor->getEffectComps().size())
            listeners.call ([&] (Listener& l) { l.effectStateChanged (index, onOffButton->isOn()); });
    }

    paramsPanel->repaint();
}

EffectOnOffSwitch* VyrPresetEffectsEditor::getEffectSwitch()
{
    return onOffButton.get();
}

} // namespace vyr
