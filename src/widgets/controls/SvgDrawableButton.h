#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A button that shows a black SVG resource in the colours of the current look. */
class SvgDrawableButton : public juce::DrawableButton
{
public:
    SvgDrawableButton (int iconResourceId, int opacityPercent);

    /** The icon is inset by edgeProportion of the button's height. With fillWhenOn, a button that is toggled on shows
        a white icon on a filled face; without, an icon in the accent colour.
    */
    SvgDrawableButton (int iconResourceId, float edgeProportion, ButtonStyle, float opacity, bool fillWhenOn);

    virtual void setIcon (int iconResourceId);
    void setOpacity (float);

    /** Fills the face with this colour while toggled on. A transparent one stands for the accent. */
    void setToggledBackgroundColour (juce::Colour);

    /** Gives the icon the face of a push button. */
    void setToggleStyle (bool outlined);

    juce::Rectangle<float> getImageBounds() const override;
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    void lookAndFeelChanged() override;

protected:
    void clicked() override;
    using DrawableButton::clicked;

private:
    void rebuildImages();

    int iconResourceId;
    float opacity;
    const float edgeProportion;
    bool outlined = false, fillWhenOn;
    juce::Colour onFillColour;
};

} // namespace cmn
