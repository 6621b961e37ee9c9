#pragma once

#include "ui/panels/VyrDisplayEffectEditor.h"

namespace vyr
{

/** A display that shows one name: the impulse's on the loader, whose buttons step through the library, or the chosen
    mode's on the chorus and the phaser.
*/
class VyrNameDisplayEditor final : public VyrDisplayEffectEditor
{
public:
    enum class Style
    {
        impulse, ///< In the upper half, over a line.
        mode     ///< Across the whole display.
    };

    VyrNameDisplayEditor (EffectPanelHost&, std::shared_ptr<VyrEffectInfo>, const panels::PanelLayout&,
                          const panels::PanelPicture&, Style);

private:
    juce::StringArray readTexts() override;
    void paintDisplay (juce::Graphics&, juce::Rectangle<int> area) const override;
    void updateFonts (int displayHeight) override;

    const Style style;
    juce::Font font;
};

} // namespace vyr
