#pragma once

#include "ui/panels/EffectPanelHost.h"
#include "ui/panels/PanelLayout.h"

namespace vyr
{

/** The graphic panel of an effect: a picture of the unit with its controls laid over it at the places that its artwork
    was drawn around, so that the whole panel scales with the room it gets.

    It makes one editor for each parameter of the effect, in order, and hands each to the page, which gets every edit.
    A parameter that the picture shows no control for gets an editor of no size. The footswitch and the lamp follow the
    page's on/off switch and flip it. Message thread.
*/
class VyrEffectEditor : public juce::Component, private juce::ChangeListener
{
public:
    /** A button drawn from a film strip: frame 0 at rest, 1 while pressed or on. Only the panel sets its state. */
    class ImageStripeButton final : public juce::Button
    {
    public:
        ImageStripeButton (VyrEffectEditor& owner, const panels::ControlPlace&, const juce::String& name);

        const panels::ControlPlace& getPlace() const noexcept { return place; }
        void setShowTooltip (bool show) { setTooltip (show ? getName() : juce::String()); }
        bool hasImage() const noexcept { return strip.hasImage(); }

    private:
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        VyrEffectEditor& owner;
        const panels::ControlPlace& place;
        VyrControlImageStrip strip;
    };

    /** The picture is one of the layout's, for units that share their controls. */
    VyrEffectEditor (EffectPanelHost&, std::shared_ptr<VyrEffectInfo>, const panels::PanelLayout&,
                     const panels::PanelPicture&);
    ~VyrEffectEditor() override;

    /** Builds the buttons and the editors. Call it once, before the panel gets its bounds. */
    void createControls();

    /** The page calls it after it has set the editors from the device: what is not an editor follows them. */
    void refreshFromEditors();

    /** Of the editors and the buttons. The page calls it when its setting changes. */
    void setShowTooltips (bool);

    /** The size that the picture was drawn at; the page keeps the panel at its aspect ratio. A square without one. */
    juce::Rectangle<int> getPictureBounds() const noexcept;
    const panels::PanelLayout& getLayout() const noexcept { return layout; }
    const panels::PanelPicture& getPicture() const noexcept { return picture; }
    const std::vector<std::shared_ptr<VyrParamEditorBase>>& getEditors() const noexcept { return editors; }
    const std::vector<std::unique_ptr<ImageStripeButton>>& getButtons() const noexcept { return buttons; }

    /** The smallest whole-pixel rectangle that holds the fractions of a panel of this size. */
    static juce::Rectangle<int> placeOnPanel (double x, double y, double width, double height,
                                              juce::Rectangle<int> panel);

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    /** Per parameter, in order. By default a knob, or a switch for a parameter that is one. */
    virtual void createParamControls();

    /** After the base's buttons follow the effect, and after each edit in an editor that the panel listens to. */
    virtual void refreshParts() {}

    virtual int getButtonFrameIndex (const ImageStripeButton&, bool isDown, bool isOn) const;

    // Each makes the editor, dresses it with its parameter's strip, adds it and hands it to the page.
    std::shared_ptr<VyrParamEditorBase> createNumEditor (std::shared_ptr<VyrParamInfo>);
    std::shared_ptr<VyrParamEditorBase> createBoolEditor (std::shared_ptr<VyrParamInfo>);
    std::shared_ptr<VyrParamEditorBase> createEnumEditor (std::shared_ptr<VyrParamInfo>);
    std::shared_ptr<VyrParamEditorBase> createMemBlockEditor (std::shared_ptr<VyrParamInfo>);

    /** A button of the layout's, shown when its picture loads; null when the layout has no such place. The click is
        posted, so that the handler may rebuild the panel.
    */
    ImageStripeButton* addButton (const panels::ControlPlace*, const juce::String& name, std::function<void()> onClick);

    /** Whether a change message of this editor calls refreshParts(). */
    void listenTo (VyrParamEditorBase&);

    /** The page's switch when it has one, else the effect's record. */
    bool isEffectOn() const;

    /** A parameter's current step, through its editor, which the page keeps in step with the device; 0 without one. */
    int getStepAt (int position) const;
    int getStepOfIndex (int modelIndex) const;

    EffectPanelHost& host;
    const std::shared_ptr<VyrEffectInfo> effect;
    const panels::PanelLayout& layout;
    const panels::PanelPicture& picture;

private:
    std::shared_ptr<VyrParamEditorBase> addEditor (std::shared_ptr<VyrParamEditorBase>);
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void followEffectSwitch();
    void flipEffectSwitch();

    const cmn::ResourceImage image;
    std::vector<std::shared_ptr<VyrParamEditorBase>> editors;
    std::vector<std::unique_ptr<ImageStripeButton>> buttons;
    ImageStripeButton *onOffSwitch = nullptr, *onOffLamp = nullptr;
    juce::WeakReference<EffectOnOffSwitch> effectSwitch;
};

} // namespace vyr
