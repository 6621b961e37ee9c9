#include "ui/params/VyrParamEditorEnum.h"

namespace vyr
{

VyrParamEditorEnum::VyrParamEditorEnum (std::shared_ptr<VyrParamInfo> parameter)
    : VyrParamEditorBase (std::move (parameter))
{
    for (const auto& [step, label] : param->getNamedValues())
        if (label.isNotEmpty() && step != -1)
            control.addItem (label, step + 1);

    control.onChange = [this] { commitValue(); };
    addAndMakeVisible (control);

    setIntValue (param->getStep());
    updateTooltip();
}

int VyrParamEditorEnum::getIntValue() const
{
    return control.getSelectedId() - 1;
}

void VyrParamEditorEnum::setIntValue (int step)
{
    param->setValue (step);
    control.setSelectedId (step + 1, juce::dontSendNotification);
}

juce::String VyrParamEditorEnum::getValueText()
{
    return getStepName (getIntValue());
}

void VyrParamEditorEnum::moveSelection (int distance)
{
    if (const auto numItems = control.getNumItems(); numItems > 0)
        control.setSelectedItemIndex (std::clamp (control.getSelectedItemIndex() + distance, 0, numItems - 1));
}

void VyrParamEditorEnum::layoutControl (juce::Rectangle<int> area, juce::Rectangle<int>)
{
    control.setBounds (getImageStrip() != nullptr ? getLocalBounds() : getComboBounds (area));
}

void VyrParamEditorEnum::updateTooltip()
{
    control.setTooltip (asTooltip (param->getDescription()));
}

} // namespace vyr
