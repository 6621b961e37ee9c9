#pragma once

#include "support/HeadlessEngine.h"
#include "support/Presets.h"
#include "support/Screen.h"
#include "ui/panels/EffectPanels.h"

#include <gmock/gmock.h>

namespace test
{

/** Stands where the preset page does, over a real device: it shows one effect in the edit slot, sends every edit the
    panel reports to the device, and writes the reports down.
*/
class PanelPage : public TestWindow,
                  public vyr::EffectPanelHost,
                  public vyr::EffectOnOffSwitch,
                  private vyr::VyrParamEditorBase::Listener
{
public:
    static constexpr int cell = vyr::VyrDevice::editSlot;

    explicit PanelPage (HeadlessEngine& headless) : TestWindow ({ 20, 40, 1500, 900 }), engine (headless) {}
    ~PanelPage() override { clear(); }

    /** The panel of a new effect of this type, at this size, or at its picture's. */
    vyr::VyrEffectEditor& show (vyr::EffectTypeId typeId, juce::Rectangle<int> bounds = {})
    {
        return show (makeEffect (typeId), bounds);
    }

    vyr::VyrEffectEditor& show (std::shared_ptr<vyr::VyrEffectInfo> effect, juce::Rectangle<int> bounds = {})
    {
        clear();
        engine.load (makePreset ({ std::move (effect) }));
        panel = vyr::createEffectEditor (*this, readEffect());
        wasOn = isOn();

        if (panel == nullptr)
            throw std::runtime_error ("That type has no panel");

        panel->createControls();
        setSize (std::max (getWidth(), bounds.getRight()), std::max (getHeight(), bounds.getBottom()));
        add (*panel, bounds.isEmpty() ? panel->getPictureBounds() : bounds);
        handleScreenEvents();
        return *panel;
    }

    /** As the page does after undo or MIDI: the editors get the device's new records, then the panel follows. */
    void refreshFromDevice()
    {
        const auto effect = readEffect();

        for (size_t i = 0; i < editors.size(); ++i)
            editors[i]->setParameter (effect->getParam ((int) i));

        panel->refreshFromEditors();

        // As the page's button, which tells only of a change of its state.
        if (std::exchange (wasOn, isOn()) != isOn())
            sendSynchronousChangeMessage();

        handleScreenEvents();
    }

    /** The device's steps of the shown effect. */
    std::vector<int> readSteps() const
    {
        std::vector<int> steps;
        const auto effect = readEffect();

        for (const auto& param : effect->getParams())
            steps.push_back (param->getStep());

        return steps;
    }

    void setStepBehindTheBack (int position, int step)
    {
        engine->setEffectParamStep (cell, 0, position, step, nullptr);
        engine.settle();
    }

    juce::String takeReports()
    {
        handleScreenEvents();
        engine.settle();
        return std::exchange (reports, {}).trim();
    }

    bool isOn() const override { return engine->isEffectEnabled (cell, 0).value_or (false); }

    /** The position of the parameter with this model index. */
    int findPosition (int modelIndex) const
    {
        for (size_t i = 0; i < editors.size(); ++i)
            if (editors[i]->getParameter()->getIndex() == modelIndex)
                return (int) i;

        throw std::runtime_error ("No such parameter");
    }

    vyr::VyrParamEditorBase& editorAt (int position) const { return *editors.at ((size_t) position); }

    vyr::VyrEffectEditor::ImageStripeButton* findButton (vyr::panels::PlaceRole role) const
    {
        for (const auto& button : panel->getButtons())
            if (button->getPlace().role == role)
                return button.get();

        return nullptr;
    }

    HeadlessEngine& engine;
    std::shared_ptr<vyr::VyrEffectEditor> panel;

    /** A switch other than the page's own, for the panels shown from now on. */
    vyr::EffectOnOffSwitch* otherSwitch = nullptr;
    std::vector<std::shared_ptr<vyr::VyrParamEditorBase>> editors;
    juce::String reports;
    bool tooltipsShown = true;
    bool wasOn = false;

    /** Whether the editors of an assigned parameter get its lamps: a controller's, and in the plug-in a host knob's. */
    bool showsLamps = false, isPlugIn = false;

private:
    /** A lamp of the page's size, drawn plainly, for the snapshots. */
    struct Lamp final : vyr::ControllerLed
    {
        explicit Lamp (const juce::String& letter) : ControllerLed (letter) {}
        void updateState() override {}
        void paintButton (juce::Graphics& g, bool, bool) override
        {
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
            g.setColour (juce::Colour (getName() == "C" ? 0xff90ee90 : 0xffffa07a));
            g.drawFittedText (getName() + "1", getLocalBounds(), juce::Justification::centred, 1);
        }
    };

    /** A copy, as the page holds: the panel's editors change only their own records. */
    std::shared_ptr<vyr::VyrEffectInfo> readEffect() const
    {
        return engine->getEffectParam (cell, 0, 0)->getOwner()->clone();
    }

    void clear()
    {
        for (const auto& editor : editors)
            editor->endGesture();

        if (panel != nullptr)
            removeChildComponent (panel.get());

        panel.reset();
        editors.clear();
    }

    int positionOf (const vyr::VyrParamEditorBase& editor) const
    {
        const auto found = std::ranges::find (editors, &editor, &std::shared_ptr<vyr::VyrParamEditorBase>::get);
        return (int) (found - editors.begin());
    }

    // The page.
    void addPanelEditor (std::shared_ptr<vyr::VyrParamEditorBase> editor) override
    {
        editor->setHost (this);
        editor->addListener (this);
        editors.push_back (std::move (editor));
    }

    vyr::EffectOnOffSwitch* getEffectSwitch() override { return otherSwitch != nullptr ? otherSwitch : this; }
    bool areEffectTooltipsShown() const override { return tooltipsShown; }
    void showEffectMenu (juce::Component&) override { reports << "menu "; }
    juce::Component* getValuePopupParent() override { return this; }

    void showParamMenu (std::shared_ptr<vyr::VyrParamInfo> param) override { reports << "menu:" << param->getName(); }
    std::unique_ptr<vyr::ControllerLed> createControllerLed (std::shared_ptr<vyr::VyrEffectInfo>, int) override
    {
        return showsLamps ? std::make_unique<Lamp> ("C") : nullptr;
    }
    std::unique_ptr<vyr::ControllerLed> createAutomationLed (std::shared_ptr<vyr::VyrEffectInfo>, int) override
    {
        return showsLamps && isPlugIn ? std::make_unique<Lamp> ("A") : nullptr;
    }
    const vyr::VyrImpulseManager* getImpulseLibrary() override { return &engine.getDevice().getImpulseManager(); }

    void paramGestureBegin (vyr::VyrParamEditorBase&) override { reports << "( "; }
    void paramGestureEnd (vyr::VyrParamEditorBase&) override { reports << ") "; }
    void paramValueChanged (vyr::VyrParamEditorBase& editor) override
    {
        const auto position = positionOf (editor);
        engine->setEffectParamStep (cell, 0, position, editor.getParameter()->getStep(), nullptr);
        reports << position << "=" << editor.getParameter()->getStep() << " ";
    }

    void flipByUser() override
    {
        engine->setEffectEnabled (cell, 0, ! isOn(), nullptr);
        wasOn = isOn();
        reports << (isOn() ? "on " : "off ");
        sendChangeMessage();
    }
};

} // namespace test
