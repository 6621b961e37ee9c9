#include "ui/chain/ChainItemSpacer.h"

#include "ui/chain/ChainEditor.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

ChainItemSpacer::ChainItemSpacer (ChainEditor& owner, ChainTypeCode type, ChainItemId id, float length, bool withBar)
    : ChainItemComp (owner, type, id, {}),
      fixedSize (length),
      drawBar (withBar)
{
}

ChainItemComp::Sizes ChainItemSpacer::getItemSizes (bool)
{
    constexpr int shortest = 4, longest = 32768;
    const auto unit = 2 * ChainEditor::getItemUnit();

    if (isFlexible())
        return { unit, 2 * unit, shortest, longest };

    const auto length = isOnPalette() ? unit / (drawBar ? 3 : 2) : juce::roundToInt ((float) unit * fixedSize);
    return { unit, length, drawBar ? length : std::min (shortest, length), length };
}

void ChainItemSpacer::paint (juce::Graphics& g)
{
    constexpr float inset = 2.0f;
    const auto vertical = getBranch() != nullptr && getBranch()->isVertical();
    const auto area = orient (getLocalBounds(), vertical).toFloat();

    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (getOrientingTransform (vertical));
    g.setColour (currentLookAndFeel().outlineColour);

    if (drawBar)
    {
        g.fillRect (area.getProportion<float> ({ 0.4f, 0.1f, 0.2f, 0.8f }));
    }
    else if (getDragMode() != ChainDragMode::fixed)
    {
        g.drawRect (area.reduced (inset));

        if (isFlexible())
            for (const auto& [start, end] :
                 { std::pair (0.4f, 2 * inset), std::pair (0.6f, area.getWidth() - 2 * inset) })
                g.drawArrow ({ area.getRelativePoint (start, 0.5f), { end, area.getCentreY() } }, 1.5f,
                             0.15f * area.getHeight(), 0.2f * area.getHeight());
    }
}

} // namespace cmn
