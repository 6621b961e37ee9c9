#include "ui/params/VyrParamEditorNumList.h"

namespace vyr
{

double VyrParamEditorNumList::RotaryEnumControl::getValueFromText (const juce::String& text)
{
    if (const auto step = stepTexts.indexOf (text, true); step >= 0)
        return step;

    int step = 0;

    while (step < stepTexts.size() - 1 && stepTexts[step].getDoubleValue() < text.getDoubleValue())
        ++step;

    return step;
}

VyrParamEditorNumList::VyrParamEditorNumList (std::shared_ptr<VyrParamInfo> parameter)
    : VyrParamEditorBase (std::move (parameter))
{
    control.stepTexts.addTokens (param->getNumberList(), ",", {});
    control.setRange (0.0, param->getMaximum(), 1.0);
    control.addListener (this);
    addAndMakeVisible (control);

    setIntValue (param->getStep());
    updateTooltip();
}

int VyrParamEditorNumList::getIntValue() const
{
    return juce::roundToInt (control.getValue());
}

void VyrParamEditorNumList::setIntValue (int step)
{
    control.setValue (step, juce::dontSendNotification);
    param->setValue (getIntValue());
}

juce::String VyrParamEditorNumList::getValueText()
{
    return control.stepTexts[getIntValue()];
}

void VyrParamEditorNumList::layoutControl (juce::Rectangle<int> area, juce::Rectangle<int>)
{
    applyNumControlStyle (control);
    control.setBounds (getRotaryBounds (area));
}

void VyrParamEditorNumList::updateTooltip()
{
    control.setTooltip (asTooltip (param->getDescription()));
}

} // namespace vyr
