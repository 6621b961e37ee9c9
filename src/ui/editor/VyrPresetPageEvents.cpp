#include "ui/editor/VyrPresetEffectsEditor.h"

#include "base/AppServices.h"
#include "base/Deliverable.h"
#include "base/VyrCommands.h"
#include "ui/chain/VyrEffectPropertiesComp.h"
#include "ui/editor/PresetPageParts.h"
#include "ui/editor/VyrControlledLed.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/editor/VyrEffectOnOffButton.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "widgets/dialogs/CallOutDialog.h"

// What the page makes of the user's gestures on the chain, the editors, the meters and the route menu.

namespace vyr
{

namespace
{
using namespace presetpage;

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

void VyrPresetEffectsEditor::toggleEffectState (int effect)
{
    if (auto* view = findParentComponentOfClass<VyrEditorManager>(); view != nullptr && ! readOnly)
        view->toggleEffectState (effect);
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

void VyrPresetEffectsEditor::goToPreset (int cell)
{
    // As a choice in the preset list, with the question about unsaved changes.
    if (auto* view = findParentComponentOfClass<VyrEditorManager>())
        view->presetCellSelected (cell);
}

void VyrPresetEffectsEditor::toggleFavourite (EffectTypeId typeId)
{
    if (auto* view = findParentComponentOfClass<VyrEditorManager>())
        view->toggleFavouriteEffect (typeId);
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

std::unique_ptr<ControllerLed> VyrPresetEffectsEditor::createAutomationLed (std::shared_ptr<VyrEffectInfo> effect,
                                                                            int paramPosition)
{
    // The program keeps the knobs' bindings with its presets but has no knobs.
    if (! cmn::linkedDeliverable.isPlugIn || effect == nullptr
        || ! VyrControlledLed::isControlled (*effect, paramPosition, false))
        return nullptr;

    return std::make_unique<VyrControlledLed> (std::move (effect), paramPosition, false);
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

juce::PopupMenu VyrPresetEffectsEditor::makeInputRouteMenu() const
{
    juce::PopupMenu menu;
    const auto current = deviceManager.getInputMode();

    for (const auto& route : inputRoutes)
        menu.addItem (route.itemId, TRANS (route.text), true, route.mode == current);

    // The host owns the plug-in's audio.
    if (! cmn::linkedDeliverable.isPlugIn)
    {
        menu.addSeparator();
        menu.addItem (audioSetupItemId, TRANS ("Audio I/O setup..."));
    }

    return menu;
}

void VyrPresetEffectsEditor::showInputRouteMenu()
{
    makeInputRouteMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (inputRouteButton.get()),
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
