#include "ui/editor/VyrPresetEffectsEditor.h"

#include "base/AppServices.h"
#include "res/Icons.h"
#include "ui/chain/VyrEffectPropertiesComp.h"
#include "ui/editor/PresetPageParts.h"
#include "ui/editor/VyrControlledLed.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/editor/VyrEffectOnOffButton.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "ui/mainwindow/VyrCommands.h"
#include "ui/mainwindow/VyrPopupMenus.h"
#include "ui/panels/EffectPanels.h"
#include "ui/params/ParamEditors.h"
#include "widgets/dialogs/CallOutDialog.h"

namespace vyr
{

namespace
{
constexpr double meterMaxDb = 6.0, meterMinDb = -100.0;

double toDb (double gain)
{
    return gain > 0.0 ? std::max (meterMinDb, 20.0 * std::log10 (gain)) : meterMinDb;
}
float toGain (float gainDb)
{
    return gainDb <= meterMinDb ? 0.0f : std::pow (10.0f, gainDb / 20.0f);
}

bool readBoolSetting (const char* key, bool fallback)
{
    auto* services = cmn::AppServices::peekInstance();
    return services != nullptr ? services->getSettings().getBoolValue (key, fallback) : fallback;
}

/** The input modes of the route menu, by item id. */
struct InputRoute
{
    int itemId;
    const char* text;
    InputMode mode;
};

constexpr InputRoute inputRoutes[] {
    { 1, "L:R->L:R", InputMode::both },
    { 2, "L->L:R", InputMode::left },
    { 3, "R->L:R", InputMode::right },
};

constexpr int audioSetupItemId = 1025;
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
      onOffButton (std::make_unique<VyrEffectOnOffButton>())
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
    const juce::ScopedValueSetter building (updating, true);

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

    setShowTooltips (readBoolSetting (showTooltipsKey, true), true);
}

//==============================================================================
juce::Rectangle<int> VyrPresetEffectsEditor::getContentArea() const
{
    return { 0, 0, getWidth(), juce::roundToInt (getHeight() / 2.5) };
}

juce::Rectangle<int> VyrPresetEffectsEditor::getParamsArea() const
{
    const auto chainHeight = getContentArea().getHeight();
    return { 0, chainHeight, getWidth(), getHeight() - chainHeight };
}

void VyrPresetEffectsEditor::resized()
{
    const juce::ScopedValueSetter building (updating, true);
    const auto g = presetpage::getGap();
    const auto chainHeight = getContentArea().getHeight();
    const auto width = getWidth(), height = getHeight();

    auto frame = getContentArea().withX (2 * g).withWidth (std::max (0, width - 4 * g));
    frame.removeFromTop (std::min (g, frame.getHeight()));
    frame.removeFromBottom (std::min (2 * g, frame.getHeight()));
    frame.removeFromTop (std::min (g, frame.getHeight()));

    const auto t = juce::roundToInt (1.8 * cmn::currentLookAndFeel().textHeight);
    const auto m = 3 * t / 2;

    if (chainEditor != nullptr)
    {
        const auto inset = std::min (m + 8, frame.getWidth() / 2);
        const cmn::ChainEditor::ViewPosition position (*chainEditor, false);
        chainEditor->setBounds (frame.reduced (inset, 0).expanded (0, g + 1));
        chainEditor->updateZoomToFit();
        position.restoreViewPosition();

        const auto gap = chainEditor->getX() - frame.getX();
        const auto s = std::min ({ 2 * frame.getHeight() / 3, gap, frame.getRight() - chainEditor->getRight() });
        const auto cellWidth = std::min (chainEditor->getWidth() / 3, m);
        const juce::Rectangle<int> left (chainEditor->getX() - 4 - s, frame.getY(), s, frame.getHeight());
        const juce::Rectangle<int> right (chainEditor->getRight() + 4, frame.getY(), s, frame.getHeight());
        layoutMeterColumn (left, inputRouteButton.get(), inputMeter.get(), cellWidth, m, t);
        layoutMeterColumn (right, dspMeter.get(), outputMeter.get(), cellWidth, m, t);

        if (audioInterfaceWarning != nullptr)
            audioInterfaceWarning->setTopLeftPosition (left.getRight(), left.getY() - 6);
    }

    juce::Rectangle<int> params (2 * g, 2 * g + chainHeight, std::max (0, width - 4 * g),
                                 std::max (0, height - chainHeight - 4 * g));

    if (readOnly)
        params.setWidth (std::max (0, width - 2 * g));

    paramsPanel->setBounds (params);
}

void VyrPresetEffectsEditor::layoutMeterColumn (juce::Rectangle<int> column, juce::Component* top,
                                                juce::Component* meter, int cellWidth, int buttonWidth, int rowHeight)
{
    if (column.isEmpty())
        return;

    auto cell = column.withSizeKeepingCentre (cellWidth, column.getHeight());
    const auto band = cell.removeFromTop (std::min (rowHeight, cell.getHeight()));

    if (top != nullptr)
        top->setBounds (band.withSizeKeepingCentre (buttonWidth, rowHeight));

    cell.removeFromTop (std::min (rowHeight / 6, cell.getHeight()));

    if (meter != nullptr)
        meter->setBounds (cell);
}

void VyrPresetEffectsEditor::paint (juce::Graphics& g)
{
    const auto& look = cmn::currentLookAndFeel();
    g.fillAll (look.windowBackgroundColour);
    presetpage::paintPanel (g, getContentArea().reduced (presetpage::getGap()));
}

void VyrPresetEffectsEditor::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        VyrPopupMenus::showPresetMenu (nullptr, true, ! deviceManager.isEditSlotCurrent());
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

//==============================================================================
void VyrPresetEffectsEditor::chainSelectionChanged (cmn::ChainEditor*)
{
    const auto before = selectedIndex;
    syncSelectionFromChain();

    if (before != getChainSelectedIndex() && ! updating && ! readOnly)
        listeners.call ([this] (Listener& l) { l.chainSelectionChanged (selectedIndex); });
}

void VyrPresetEffectsEditor::chainContentChanged (cmn::ChainEditor*)
{
    syncSelectionFromChain();

    if (! updating && ! readOnly)
        listeners.call ([this] (Listener& l) { l.chainChanged (selectedIndex); });

    sendChangeMessage();
}

void VyrPresetEffectsEditor::effectStateChanged (int effect, bool on)
{
    if (! readOnly)
        listeners.call ([&] (Listener& l) { l.effectStateChanged (effect, on); });
}

void VyrPresetEffectsEditor::effectParameterChanged (int effect, int param, int step)
{
    if (! readOnly)
        listeners.call ([&] (Listener& l) { l.paramValueChanged (effect, param, step); });
}

void VyrPresetEffectsEditor::resetEffectParameters (int effect)
{
    if (auto* view = findParentComponentOfClass<VyrEditorManager>(); view != nullptr && ! readOnly)
        view->resetEffectParams (effect);
}

void VyrPresetEffectsEditor::showEffectProperties (const VyrEffectInfo& effect, juce::Rectangle<int> area)
{
    if (device == nullptr)
        return;

    if (auto properties = device->getEffectFactory().createEffectProperties (effect))
        cmn::CallOutDialog::launch (TRANS ("\"_ENAME_\" properties").replace ("_ENAME_", effect.getName()),
                                    std::make_unique<VyrEffectPropertiesComp> (*this, properties), area);
}

//==============================================================================
int VyrPresetEffectsEditor::findEditor (const VyrParamEditorBase& editor) const
{
    const auto found = std::ranges::find (editors, &editor, &std::shared_ptr<VyrParamEditorBase>::get);
    return found != editors.end() ? (int) (found - editors.begin()) : -1;
}

void VyrPresetEffectsEditor::paramGestureBegin (VyrParamEditorBase& editor)
{
    if (const auto position = findEditor (editor); position >= 0 && ! readOnly)
    {
        gestureStartValue = editor.getIntValue();
        gestureEffect = selectedIndex;
        listeners.call ([&] (Listener& l) { l.paramGestureStarted (gestureEffect, position, gestureStartValue); });
    }
}

void VyrPresetEffectsEditor::paramGestureEnd (VyrParamEditorBase& editor)
{
    if (const auto position = findEditor (editor); position >= 0 && ! readOnly)
    {
        // The effect that the gesture began on, which the chain's selection may have left meanwhile.
        const auto value = editor.getIntValue();
        const auto effect = std::exchange (gestureEffect, -1);
        listeners.call ([&] (Listener& l)
                        { l.paramGestureEnded (effect, position, value, value != gestureStartValue); });
        gestureStartValue = -1;
    }
}

void VyrPresetEffectsEditor::paramValueChanged (VyrParamEditorBase& editor)
{
    const auto position = findEditor (editor);

    if (position < 0 || updating || readOnly)
        return;

    // The shown effect's index, which a gesture that ends as its editors go still names after the chain has moved on.
    const auto& param = editor.getParameter();
    const auto effect = selectedIndex;

    if (param->getKind() == ParamKind::data)
        listeners.call ([&] (Listener& l) { l.paramDataChanged (effect, position, param->getData()); });
    else
        listeners.call ([&] (Listener& l) { l.paramValueChanged (effect, position, editor.getIntValue()); });

    if (graphicPanel != nullptr)
        graphicPanel->refreshFromEditors();
}

void VyrPresetEffectsEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto* services = cmn::AppServices::peekInstance();

    if (services != nullptr && source == &services->getSettings())
    {
        setShowTooltips (readBoolSetting (showTooltipsKey, true), false);

        if (const auto check = readBoolSetting (checkAudioInterfaceKey, true);
            transport != nullptr && std::exchange (checkAudioInterfaceSetting, check) != check)
            checkAudioInterface();

        return;
    }

    sendChangeMessage();
}

void VyrPresetEffectsEditor::setShowTooltips (bool show, bool force)
{
    if (show == showTooltips && ! force)
        return;

    showTooltips = show;
    onOffButton->setSwitchTooltip (show ? TRANS ("Turning On/Off the effect processing") : juce::String());

    if (chainEditor != nullptr)
        chainEditor->setShowEffectTooltips (show);

    for (const auto& editor : editors)
        editor->setShowTooltip (show, force);

    if (graphicPanel != nullptr)
        graphicPanel->setShowTooltips (show);
}

//==============================================================================
std::unique_ptr<ControllerLed> VyrPresetEffectsEditor::createControllerLed (std::shared_ptr<VyrEffectInfo> effect,
                                                                            int paramPosition)
{
    if (effect == nullptr || ! VyrControlledLed::isControlled (*effect, paramPosition))
        return nullptr;

    return std::make_unique<VyrControlledLed> (std::move (effect), paramPosition);
}

const VyrImpulseManager* VyrPresetEffectsEditor::getImpulseLibrary()
{
    return device != nullptr ? &device->getImpulseManager() : nullptr;
}

void VyrPresetEffectsEditor::showEffectMenu (juce::Component& button)
{
    if (chainEditor != nullptr)
        chainEditor->showItemMenu (nullptr, &button);
}

void VyrPresetEffectsEditor::showInputRouteMenu()
{
    juce::PopupMenu menu;
    const auto current = deviceManager.getInputMode();

    for (const auto& route : inputRoutes)
        menu.addItem (route.itemId, TRANS (route.text), true, route.mode == current);

    menu.addSeparator();
    menu.addItem (audioSetupItemId, TRANS ("Audio I/O setup..."));
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (inputRouteButton.get()),
                        [page = juce::Component::SafePointer (this)] (int result)
                        {
                            if (page == nullptr || result == 0)
                                return;

                            if (result == audioSetupItemId)
                                return (void) cmn::postCommandAsync (commands::audioDevices);

                            for (const auto& route : inputRoutes)
                                if (route.itemId == result)
                                    if (auto* window = page->findParentComponentOfClass<VyrClientWnd>();
                                        window != nullptr && window->onInputMode)
                                        window->onInputMode ((int) route.mode);
                        });
}

void VyrPresetEffectsEditor::applyMeterGain (cmn::LevelWatcher::MeterCompBase* meter, float gainDb)
{
    const auto input = meter == inputMeter.get();

    if (! input && meter != outputMeter.get())
        return;

    if (auto* window = findParentComponentOfClass<VyrClientWnd>())
        if (auto& handler = input ? window->onInputLevel : window->onOutputLevel)
            return handler (gainDb);

    if (input)
        deviceManager.setInputGain (toGain (gainDb), true);
    else
        deviceManager.setOutputGain (toGain (gainDb), true);
}

void VyrPresetEffectsEditor::showGain (cmn::GainLevelMeter* meter, double gain)
{
    if (meter != nullptr)
    {
        meter->setGain ((float) toDb (gain), juce::dontSendNotification);
        meter->repaint();
    }
}

} // namespace vyr
