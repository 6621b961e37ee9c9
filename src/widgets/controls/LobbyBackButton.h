#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** The icon button that leaves the settings page shown. A transparent colour lets the icon follow the
    look-and-feel's text colour, so it changes with the light and dark looks. Message thread.
*/
class LobbyBackButton : public juce::DrawableButton
{
public:
    explicit LobbyBackButton (juce::Colour iconColour);

    /** Builds the icon again in the colour of now. Without the icon resource the button paints nothing. */
    void updateIcon();

    juce::Colour getIconColour() const noexcept { return effectiveColour; }
    const juce::Drawable* getIcon() const noexcept { return icon.get(); }

    /** Where the icon goes in a button of this size: an eighth of each side is left free. */
    static juce::Rectangle<int> iconArea (int width, int height);

    void lookAndFeelChanged() override;
    void paintButton (juce::Graphics&, bool mouseOver, bool pressed) override;

private:
    std::unique_ptr<juce::Drawable> icon;
    const juce::Colour iconColour;
    juce::Colour effectiveColour;
};

} // namespace cmn
