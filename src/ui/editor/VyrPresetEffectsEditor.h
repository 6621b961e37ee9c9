#pragma once

#include "ui/chain/VyrChainEditor.h"
#include "ui/chain/VyrDspMeter.h"
#include "ui/chain/VyrEffectPropertiesComp.h"
#include "ui/editor/EditorTransport.h"
#include "ui/panels/EffectPanelHost.h"
#include "ui/panels/VyrEffectEditor.h"
#include "widgets/controls/ContextMenuButton.h"
#include "widgets/meters/GainLevelMeter.h"

namespace vyr
{

class VyrBottomSideBar;
class VyrDeviceManager;
class VyrEffectOnOffButton;

/** The centre of the preset editor: the chain of the preset being edited, and the parameters of the effect selected in
    it, either as the effect's graphic panel or as a grid of generic editors.

    The page never changes a cell. It shows a deep copy of the device's edit preset, and turns each of the user's edits
    into one call on its Listener, which the editor view makes an undoable edit. What the device reports back reaches
    it through effectChanged() and refreshFromPreset(). With readOnly it shows and reports nothing. Message thread only.
*/
class VyrPresetEffectsEditor : public juce::Component,
                               public juce::ChangeBroadcaster,
                               public EffectPanelHost,
                               public VyrChainHost,
                               public VyrEffectPropertiesComp::Owner,
                               private VyrParamEditorBase::Listener,
                               private cmn::ChainEditorListener,
                               private juce::ChangeListener
{
public:
    /** Effects are counted in the flattened chain, parameters by their position in the effect, values in steps. */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The chain's content changed; makePresetFromChain() gives the cell's new content. */
        virtual void chainChanged (int effect) = 0;
        virtual void chainSelectionChanged (int effect) = 0;
        virtual void effectStateChanged (int effect, bool on) = 0;
        virtual void paramGestureStarted (int effect, int param, int startStep) = 0;
        /** Changed is whether the final step differs from the one at the start. */
        virtual void paramGestureEnded (int effect, int param, int finalStep, bool changed) = 0;
        virtual void paramDataChanged (int effect, int param, SharedMemBlock) = 0;
        virtual void paramValueChanged (int effect, int param, int step) = 0;
        virtual void paramsDockChanged (bool /*docked*/) {}
        virtual void paramsAreaChanged (juce::Rectangle<int> /*localBounds*/) {}
    };

    /** The transport is the standalone program's, and null in the plug-in: then there is no audio-interface notice. */
    VyrPresetEffectsEditor (VyrDeviceManager&, bool readOnly = false, EditorTransport* = nullptr);
    ~VyrPresetEffectsEditor() override;

    /** Once, right after construction: makes the chain editor and the parameters panel. */
    void buildControls();

    void addListener (Listener* l) { listeners.add (l); }
    void removeListener (Listener* l) { listeners.remove (l); }

    bool isReadOnly() const noexcept { return readOnly; }

    //==============================================================================
    /** The chain at the top of the page, and what is left below it for the parameters and the docked bar. */
    juce::Rectangle<int> getContentArea() const;
    juce::Rectangle<int> getParamsArea() const;

    /** Docked, the parameters panel is the content of the bottom side bar, which lies over the chain when it opens;
        the chain then takes the page down to the bar's tab strip. A page too short for the panel docks it by itself,
        on the next turn of the message loop, and undocks it again once it is tall enough. */
    void setParamsDocked (bool docked);
    bool isParamsDocked() const noexcept { return paramsDocked; }

    /** The bottom side bar's tab strip while the bar shows, else 0; and the height of the open bar. */
    int getDockThickness() const;
    static int getDockDefaultThickness();
    VyrBottomSideBar* getBottomSideBar() const noexcept { return bottomSideBar.get(); }

    VyrChainEditor* getChainEditor() const noexcept { return chainEditor.get(); }
    /** -1 without a chain editor or a selection. */
    int getChainSelectedIndex() const;
    const std::shared_ptr<VyrEffectInfo>& getSelectedEffect() const noexcept { return selectedEffect; }

    /** Selects the item as a click would, and scrolls it into view. */
    void selectChainItem (int index);

    /** A deep copy of the current cell's preset with the chain as shown; empty when the device has none. */
    std::shared_ptr<VyrPresetData> makePresetFromChain() const;

    /** After the device reported a new selection or structure. The preset is the page's own copy. */
    void effectChanged (std::shared_ptr<VyrPresetData>, ChangeFlags);

    /** After the device reported new states, values or controller assignments. */
    void refreshFromPreset (std::shared_ptr<VyrPresetData>, ChangeFlags);

    /** The editors of the shown effect, in parameter order: the grid's, or those of the graphic panel. */
    const std::vector<std::shared_ptr<VyrParamEditorBase>>& getEditors() const noexcept { return editors; }

    /** The shown effect's graphic panel, or null for the generic grid. */
    VyrEffectEditor* getGraphicPanel() const noexcept { return graphicPanel.get(); }

    /** Opens the controller assignment for the parameter; an empty one for the whole effect. */
    void showControllerAssignment (std::shared_ptr<VyrParamInfo>);

    /** Applies the tooltips setting to the switch, the chain and every editor. */
    void setShowTooltips (bool show, bool force);

    /** The input routes, and in the program, which has an audio page, a way there. */
    juce::PopupMenu makeInputRouteMenu() const;

    //==============================================================================
    // EffectPanelHost
    void addPanelEditor (std::shared_ptr<VyrParamEditorBase>) override;
    EffectOnOffSwitch* getEffectSwitch() override;
    bool areEffectTooltipsShown() const override { return showTooltips; }
    void showEffectMenu (juce::Component& button) override;
    juce::Component* getValuePopupParent() override { return this; }
    void showParamMenu (std::shared_ptr<VyrParamInfo>) override;
    std::unique_ptr<ControllerLed> createControllerLed (std::shared_ptr<VyrEffectInfo>, int paramPosition) override;
    std::unique_ptr<ControllerLed> createAutomationLed (std::shared_ptr<VyrEffectInfo>, int paramPosition) override;
    const VyrImpulseManager* getImpulseLibrary() override;

    // VyrChainHost
    bool isEditorPageShown() const override { return true; }
    void effectStateChanged (int effect, bool on) override;
    void toggleEffectState (int effect) override;
    void effectParameterChanged (int effect, int param, int step) override;
    void resetEffectParameters (int effect) override;
    void showEffectProperties (const VyrEffectInfo&, juce::Rectangle<int> area) override;

    // VyrEffectPropertiesComp::Owner, for the properties page that the chain's items open
    void goToPreset (int cell) override;
    void toggleFavourite (EffectTypeId) override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void childBoundsChanged (juce::Component*) override;
    void lookAndFeelChanged() override;
    void mouseDown (const juce::MouseEvent&) override;

    /** Whether the audio-interface notice is shown now. */
    bool isAudioInterfaceNoticeShown() const;

    /** Looks at the input again: shows the notice and switches the output off while it is a microphone. */
    void checkAudioInterface();

    /** The settings keys of the tooltips of effects and their controls, and of the check of the input. */
    static constexpr auto showTooltipsKey = "vyr.show.effect.tooltips";
    static constexpr auto checkAudioInterfaceKey = "check.ai.connection";

    /** The panel that holds the header band and the editors; it lays them out through the page. */
    class ParamsPanel;
    ParamsPanel& getParamsPanel() const noexcept { return *paramsPanel; }

    /** The small "MIDI" button of the header band, which opens the controller assignment. */
    class MidiAutoAssignButton;

    /** The speech bubble beside the input meter, and the explanation that a click on it opens. */
    class ConnectAudioInterfaceWarning;
    class AboutAudioInterfaceMessage;

private:
    class TransportWatch;

    void paramGestureBegin (VyrParamEditorBase&) override;
    void paramGestureEnd (VyrParamEditorBase&) override;
    void paramValueChanged (VyrParamEditorBase&) override;
    void chainSelectionChanged (cmn::ChainEditor*) override;
    void chainContentChanged (cmn::ChainEditor*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    void layoutParamsArea (juce::Rectangle<int>);
    int getChainHeight() const;
    void layoutChain (juce::Rectangle<int> frame);
    bool requestDockingFor (int height);
    void updateDockTab();
    void layoutMeterColumn (juce::Rectangle<int> column, juce::Component* top, juce::Component* meter, int cellWidth,
                            int buttonWidth, int rowHeight);
    void addParamEditor (std::shared_ptr<VyrParamInfo>);
    void resetParamToDefault (const std::shared_ptr<VyrParamInfo>&);
    void showInputRouteMenu();

    /** The input and output meters with their gain sliders, for the channels that the device has. */
    void createLevelMeters();
    void applyMeterGain (cmn::LevelWatcher::MeterCompBase*, float gainDb);
    void showGain (cmn::GainLevelMeter*, double gain);
    void rebuildChain (const std::shared_ptr<VyrPresetData>&);
    void syncSelectionFromChain();
    void clearChainSelection();
    void clearEffectView();
    void showEffect (std::shared_ptr<VyrEffectInfo>);
    void updateHeader();
    void onOffChanged();
    int findEditor (const VyrParamEditorBase&) const;

    VyrDeviceManager& deviceManager;
    const std::shared_ptr<VyrDevice> device;
    const bool readOnly;
    EditorTransport* const transport;
    std::shared_ptr<VyrChainEditor> chainEditor;
    std::vector<std::shared_ptr<VyrParamEditorBase>> editors;
    std::shared_ptr<VyrEffectEditor> graphicPanel;
    std::shared_ptr<VyrEffectInfo> selectedEffect;
    std::unique_ptr<ParamsPanel> paramsPanel;
    std::unique_ptr<VyrEffectOnOffButton> onOffButton;
    juce::Label effectTitle;
    std::unique_ptr<MidiAutoAssignButton> midiAutoAssignButton;
    cmn::ContextMenuButton contextMenuButton;
    std::unique_ptr<cmn::SvgDrawableButton> inputRouteButton;
    std::unique_ptr<cmn::GainLevelMeter> inputMeter, outputMeter;
    std::unique_ptr<VyrDspMeter> dspMeter;
    std::unique_ptr<ConnectAudioInterfaceWarning> audioInterfaceWarning;
    std::unique_ptr<TransportWatch> transportWatch;
    std::shared_ptr<VyrBottomSideBar> bottomSideBar;
    std::unique_ptr<cmn::LevelWatcher::MeterCompBase::Listener> meterListener;
    std::unique_ptr<VyrDeviceManagerListener> gainListener;
    bool checkAudioInterfaceSetting = true;
    int selectedIndex = -1, lastShownCell = -1, gestureStartValue = -1, gestureEffect = -1;
    bool showTooltips = true, updating = false, paramsDocked = false, building = false, followingBar = false;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrPresetEffectsEditor)
};

} // namespace vyr
