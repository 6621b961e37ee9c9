#include "ui/panels/VyrNameDisplayEditor.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

VyrNameDisplayEditor::VyrNameDisplayEditor (EffectPanelHost& page, std::shared_ptr<VyrEffectInfo> shown,
                                            const panels::PanelLayout& table, const panels::PanelPicture& unit,
                                            Style displayStyle)
    : VyrDisplayEffectEditor (page, std::move (shown), table, unit),
      style (displayStyle)
{
}

juce::StringArray VyrNameDisplayEditor::readTexts()
{
    const auto* display = layout.find (panels::PlaceRole::display);

    for (const auto& editor : getEditors())
        if (display != nullptr && editor->getParameter()->getIndex() == display->index)
            return { editor->getValueText() };

    return { juce::String() };
}

void VyrNameDisplayEditor::paintDisplay (juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (style == Style::mode)
        return drawText (g, texts[0], area, font);

    const auto half = area.getHeight() / 2;
    drawDivider (g, { 0, half - 1, area.getWidth(), 1 });
    drawText (g, texts[0], area.withHeight (half - 1), font);
}

void VyrNameDisplayEditor::updateFonts (int displayHeight)
{
    // The name is 24 pixels high on a display of this height, which also stands for a missing display.
    const auto referenceHeight = style == Style::impulse ? 97.0f : 40.0f;
    const auto height = displayHeight > 0 ? (float) displayHeight : referenceHeight;

    font = cmn::currentLookAndFeel().boldFont.withHeight (24.0f * height / referenceHeight);
}

} // namespace vyr
