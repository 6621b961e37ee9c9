#include "ui/params/VyrParamEditorBool.h"

namespace vyr
{

VyrParamEditorBool::VyrParamEditorBool (std::shared_ptr<VyrParamInfo> parameter)
    : VyrParamEditorBase (std::move (parameter)),
      control (param->isOffOn())
{
    addText (offText, 0, juce::Justification::right);
    addText (onText, 1, juce::Justification::left);

    control.onClick = [this] { commitValue(); };
    addAndMakeVisible (control);

    setIntValue (param->getStep());
    updateTooltip();
}

void VyrParamEditorBool::addText (cmn::AppLabel& label, size_t entry, juce::Justification justification)
{
    if (const auto& names = param->getNamedValues(); entry < names.size())
        label.setText (names[entry].label, juce::dontSendNotification);

    label.setJustificationType (justification);
    label.setMinimumHorizontalScale (0.1f);
    addAndMakeVisible (label);
}

int VyrParamEditorBool::getIntValue() const
{
    return control.getToggleState() ? 1 : 0;
}

void VyrParamEditorBool::setIntValue (int step)
{
    param->setValue (step);
    control.setToggleState (limitStep (step) != 0, juce::dontSendNotification);
}

juce::String VyrParamEditorBool::getValueText()
{
    return getStepName (getIntValue());
}

void VyrParamEditorBool::layoutControl (juce::Rectangle<int> area, juce::Rectangle<int>)
{
    if (hasStripImage())
    {
        control.setBounds (getLocalBounds());
        offText.setBounds ({});
        onText.setBounds ({});
        return;
    }

    constexpr int gap = 6;
    constexpr double wideSwitch = 3.23, narrowSwitch = 2.25; // In heights.
    const auto font = getParamFont();
    const auto height = getRowHeight();
    const auto sharesRowWithName = nameLabel.isVisible() && hasOneRow (area);
    const auto switchWidth = juce::roundToInt (height * (sharesRowWithName ? narrowSwitch : wideSwitch));
    const auto textGap = sharesRowWithName ? 0 : gap;
    auto row = area.withSizeKeepingCentre (area.getWidth(), height);

    if (sharesRowWithName)
        row.removeFromLeft (font.getStringWidth (nameLabel.getText()) + gap);

    offText.setBounds (row.removeFromLeft (std::max ((row.getWidth() - switchWidth) / 2 - textGap, 0)));
    row.removeFromLeft (textGap);
    control.setBounds (row.removeFromLeft (switchWidth));
    row.removeFromLeft (textGap);
    onText.setBounds (row);

    offText.setFont (font);
    onText.setFont (font);
}

void VyrParamEditorBool::updateTooltip()
{
    control.setTooltip (asTooltip (param->getDescription()));
}

} // namespace vyr
