#include "ui/params/VyrParamEditorNum.h"

#include "model/NoteLengths.h"

namespace vyr
{

VyrParamEditorNum::VyrParamEditorNum (std::shared_ptr<VyrParamInfo> parameter)
    : VyrParamEditorBase (std::move (parameter))
{
    initNumControl (control, param->getMaximum());

    // A knob for a time whose top steps are note lengths, as on the delay's panel, names them.
    if (! param->getNoteTypes().empty())
        control.nameOfValue = [this] (double value)
        {
            const auto note = param->getTempoNoteIndex (toStep (value));
            return note >= 0 ? getNoteLengthText (param->getNoteTypes()[(size_t) note]) : juce::String();
        };

    setIntValue (param->getStep());
    updateTooltip();
}

int VyrParamEditorNum::getIntValue() const
{
    return getStepOf (control);
}

void VyrParamEditorNum::setIntValue (int step)
{
    control.setValue (param->getDisplayedNumber (step), juce::dontSendNotification);
    param->setValue (getIntValue());
}

juce::String VyrParamEditorNum::getValueText()
{
    return control.getTextFromValue (control.getValue(), true);
}

void VyrParamEditorNum::layoutControl (juce::Rectangle<int> area, juce::Rectangle<int>)
{
    applyNumControlStyle (control);
    control.setBounds (getImageStrip() != nullptr ? getLocalBounds() : getRotaryBounds (area));
}

void VyrParamEditorNum::updateTooltip()
{
    control.setTooltip (asTooltip (param->getDescription()));
}

} // namespace vyr
