#include "widgets/look/SvgButtonImages.h"

#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"

namespace cmn
{

SvgButtonImages createSvgButtonImages (int resourceId, float opacity, bool whiteWhenOn, juce::Colour colourWhenOn)
{
    const auto& look = currentLookAndFeel();

    if (whiteWhenOn)
        colourWhenOn = juce::Colours::white;
    else if (colourWhenOn.isTransparent())
        colourWhenOn = look.accentColour;

    const auto svg = loadSvgResource (resourceId);
    const auto alpha = juce::jlimit (0.0f, 1.0f, opacity);

    return { createRecolouredDrawable (svg.get(), look.textColour.withAlpha (alpha)),
             createRecolouredDrawable (svg.get(), colourWhenOn.withAlpha (alpha)) };
}

} // namespace cmn
