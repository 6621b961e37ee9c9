#pragma once

#include "tools/looper/VyrLooperLayer.h"
#include "widgets/controls/PanSlider.h"
#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/meters/GainLevelMeter.h"

namespace vyr
{

class VyrLooperEditor;

/** The upright strip of one looper layer: its icon and name with a remove button, its meter with the level fader,
    mute and solo, and its pan knob. Every control writes straight into the layer; the strip keeps nothing of its own
    but what the controls show, and does not follow the layer. The looper panel makes the strips anew whenever the
    looper's layers change. Message thread.
*/
class VyrLayerComp : public juce::Component,
                     public cmn::LevelWatcher::MeterCompBase::Listener,
                     public cmn::PanSlider::Listener,
                     public juce::Button::Listener
{
public:
    VyrLayerComp (VyrLooperEditor&, std::shared_ptr<VyrLooperLayer>);
    ~VyrLayerComp() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void meterGainChanged (cmn::LevelWatcher::MeterCompBase*, float gainDb) override;
    void panSliderValueChanged (cmn::PanSlider*, float value) override;
    void buttonClicked (juce::Button*) override;

    /** The strip's width for its pan knob. */
    static int getStripWidth() { return juce::roundToInt (2.4 * panSize); }

    const std::shared_ptr<VyrLooperLayer>& getLayer() const noexcept { return layer; }
    juce::Button& getRemoveButton() noexcept { return *removeButton; }
    juce::Button& getMuteButton() noexcept { return *muteButton; }
    juce::Button& getSoloButton() noexcept { return *soloButton; }
    cmn::GainLevelMeter* getLevelMeter() noexcept { return levelMeter.get(); }
    cmn::PanSlider* getPanKnob() noexcept { return panKnob.get(); }

    static constexpr int panSize = 42; ///< pixels: the pan knob's width and largest height
    static constexpr int meterGap = 8; ///< pixels between the meter and the pan knob

private:
    void showMuteAndSolo();

    VyrLooperEditor& ownerPanel;
    std::shared_ptr<VyrLooperLayer> layer;
    juce::Rectangle<int> headerArea, iconArea;
    std::unique_ptr<juce::Drawable> icon;
    std::unique_ptr<cmn::SvgDrawableButton> removeButton, muteButton, soloButton;
    std::shared_ptr<cmn::LevelWatcher> levelWatcher;
    std::unique_ptr<cmn::GainLevelMeter> levelMeter;
    std::unique_ptr<cmn::PanSlider> panKnob;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrLayerComp)
    JUCE_DECLARE_NON_COPYABLE (VyrLayerComp)
};

} // namespace vyr
