// The rhythm page's layout and painting.

#include "tools/panel/VyrToolsManager.h"
#include "tools/rhythm/VyrRhythmEditor.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
/** Takes a row of at most the given height off the top of the area. */
juce::Rectangle<int> row (juce::Rectangle<int>& area, int height)
{
    return area.removeFromTop (std::clamp (height, 0, area.getHeight()));
}
} // namespace

void VyrRhythmEditor::lookAndFeelChanged()
{
    buttonSize = 0;
    VyrToolsEditor::lookAndFeelChanged();
    resized();

    int widest = 0;
    for (auto* caption : { &bassCaption, &trebleCaption })
        widest = std::max (widest, (int) std::ceil (caption->getFont().getStringWidthFloat (caption->getText())));
    widest =
        std::max (widest, (int) std::ceil (bassCaption.getFont().getStringWidthFloat (juce::translate ("Drums EQ"))));
    eqCaptionWidth = widest + 8;
}

void VyrRhythmEditor::layoutControls (juce::Rectangle<int>, juce::Rectangle<int> belowLevel, juce::Rectangle<int> rest)
{
    auto content = rest;
    const auto take = [&content] (int width)
    { return content.removeFromLeft (std::clamp (width, 0, content.getWidth())); };
    const auto C = [] (float units) { return cmn::charWidthUnits (units); };

    tempoArea = take (C (10.0f));
    layoutTempoArea (tempoArea);
    layoutLevelArea (belowLevel);

    soundArea = take (C (24.0f));
    layoutSoundArea (soundArea);

    eqArea = take (std::max (eqCaptionWidth, levelArea.getWidth()) + 2 * padX);
    layoutEqArea (eqArea);
}

void VyrRhythmEditor::layoutTempoArea (juce::Rectangle<int> column)
{
    const auto C = [] (float units) { return cmn::charWidthUnits (units); };

    auto area = column.reduced (padX, 0);
    row (area, padY);
    tempoCaption.setBounds (row (area, labelHeight));
    row (area, padY);
    const auto height = juce::roundToInt (1.1 * VyrToolsManager::getToolMetrics().rowHeight);
    const auto line = row (area, height);
    tempo.setBounds (line.withSizeKeepingCentre (std::min (line.getWidth(), C (7.0f)), line.getHeight()));
    tempo.setTextBoxStyle (juce::Slider::TextBoxLeft, false,
                           std::max (0, tempo.getWidth() - juce::roundToInt (1.1 * tempo.getHeight())),
                           tempo.getHeight());
    row (area, padY);
    tapCaption.setBounds (row (area, labelHeight));
    const auto buttons = row (area, buttonSize);
    tapButton.setBounds (
        buttons.withSizeKeepingCentre (std::min (buttonSize, buttons.getWidth()), buttons.getHeight()));

    if (beatIndicator != nullptr)
    {
        row (area, padY);
        beatIndicator->setBounds (
            beatIndicator->getDigitsArea (area.withX (column.getX()).withWidth (column.getWidth())));
    }
}

void VyrRhythmEditor::layoutLevelArea (juce::Rectangle<int> level)
{
    if (levelMeter == nullptr)
        return;

    const auto knobRow = level.removeFromBottom (std::min (level.getHeight(), wideButtonSize));
    panKnob.setBounds (
        knobRow.withSizeKeepingCentre (std::min (wideButtonSize, knobRow.getWidth()), knobRow.getHeight()));
    level.removeFromBottom (std::min (level.getHeight(), padY));
    const auto meterWidth = juce::roundToInt (1.2 * wideButtonSize);
    levelMeter->setBounds (level.getX() + (level.getWidth() - meterWidth) / 3, level.getY(), meterWidth,
                           level.getHeight());
    levelMeter->setVisible (! level.isEmpty());
}

void VyrRhythmEditor::layoutSoundArea (juce::Rectangle<int> area)
{
    const auto rowHeight = VyrToolsManager::getToolMetrics().rowHeight;
    const auto C = [] (float units) { return cmn::charWidthUnits (units); };
    const auto x2 = area.getX() + 2 * padX, w2 = std::max (0, area.getWidth() - 4 * padX);
    const auto x4 = area.getX() + 4 * padX, w4 = std::max (0, area.getWidth() - 8 * padX);
    auto y = area.getY() + 2 * padY;

    const auto selectorWidth = std::min (w2, 4 * buttonSize);
    typeSelector.setBounds (x2 + (w2 - selectorWidth) / 2, y, selectorWidth, buttonSize);
    y += buttonSize + 2 * padY;
    soundCaption.setBounds (x2, y, w2, labelHeight);
    styleCaption.setBounds (x2, y, w2, labelHeight);
    y += labelHeight + padY / 4;
    soundList.setBounds (x4, y, w4, rowHeight);
    styleList.setBounds (x4, y, w4, rowHeight);
    y += rowHeight + padY;
    const juce::Rectangle<int> captionRow (x4, y, w4, labelHeight);
    const juce::Rectangle<int> controlRow (x4, y + labelHeight + padY / 4, w4, rowHeight);

    grooveCaption.setBounds (captionRow);
    grooveList.setBounds (controlRow);

    const auto m = std::min (w4, std::max (C (5.0f), 3 * w4 / 4));
    const auto leftWidth = std::max (0, std::min (m - 4, juce::roundToInt (C (12.5f))));
    signatureCaption.setBounds (x4 + 4, captionRow.getY(), leftWidth, labelHeight);

    auto controls = juce::Rectangle<int> (x4 + 4, controlRow.getY(), leftWidth, rowHeight);
    const auto incDecWidth = std::min (controls.getWidth() * 2 / 5, C (5.0f));
    for (auto* control : { &beatsPerBar, static_cast<juce::Slider*> (&beatUnit) })
    {
        control->setBounds (control == &beatsPerBar ? controls.removeFromLeft (incDecWidth)
                                                    : controls.removeFromRight (incDecWidth));
        control->setTextBoxStyle (juce::Slider::TextBoxLeft, false, std::max (0, control->getWidth() - rowHeight),
                                  rowHeight);
    }
    slashCaption.setBounds (controls.withSizeKeepingCentre (std::min (controls.getWidth(), C (2.5f)), rowHeight));

    const juce::Rectangle<int> right (x4 + m, captionRow.getY(), w4 - m, labelHeight);
    accentCaption.setBounds (right.reduced (4, 0));
    accentSwitch.setBounds (x4 + m, controlRow.getY(), w4 - m, rowHeight);
}

void VyrRhythmEditor::layoutEqArea (juce::Rectangle<int> area)
{
    auto inner = area.reduced (padX, padY);
    const auto knob = std::max (0, std::min (wideButtonSize, (inner.getHeight() - 3 * labelHeight - 3 * padY) / 3));
    const auto place = [&] (cmn::AppLabel& caption, juce::Slider& control)
    {
        caption.setBounds (inner.removeFromTop (std::min (labelHeight, inner.getHeight())));
        const auto line = inner.removeFromTop (std::min (knob, inner.getHeight()));
        control.setBounds (line.withSizeKeepingCentre (std::min (knob, line.getWidth()), line.getHeight()));
        inner.removeFromTop (std::min (padY, inner.getHeight()));
    };

    place (bassCaption, bassKnob);
    place (trebleCaption, trebleKnob);
    place (reverbCaption, reverbKnob);
}

void VyrRhythmEditor::paint (juce::Graphics& g)
{
    VyrToolsEditor::paint (g);

    for (auto area : { tempoArea, soundArea })
        if (! area.isEmpty())
            VyrDrawUtils::drawPanelBackground (g, area.toFloat(), true);

    if (getCurrentSettings().typeId == VyrRhythmPattern::drumsType && ! eqArea.isEmpty())
        VyrDrawUtils::drawPanelBackground (g, eqArea.toFloat(), true);
}

} // namespace vyr
