#include "ui/params/VyrParamEditorMemBlock.h"

namespace vyr
{

VyrParamEditorMemBlock::VyrParamEditorMemBlock (std::shared_ptr<VyrParamInfo> parameter)
    : VyrParamEditorBase (std::move (parameter))
{
    addAndMakeVisible (control);
    control.showLoadedName();
    updateTooltip();
}

void VyrParamEditorMemBlock::setDataBlock (SharedMemBlock block)
{
    if (block == nullptr || block->getHash() == getIntValue())
        return;

    param->setData (std::move (block));
    control.showLoadedName();
    notifyValueChanged();
}

int VyrParamEditorMemBlock::getIntValue() const
{
    return getHashOrZero (param->getData());
}

void VyrParamEditorMemBlock::setIntValue (int)
{
    control.showLoadedName();
}

juce::String VyrParamEditorMemBlock::getValueText()
{
    return param->getData() != nullptr ? param->getData()->getName() : juce::String();
}

void VyrParamEditorMemBlock::layoutControl (juce::Rectangle<int> area, juce::Rectangle<int>)
{
    control.setBounds (getImageStrip() != nullptr ? getLocalBounds() : getComboBounds (area));
}

void VyrParamEditorMemBlock::updateTooltip()
{
    control.setTooltip (asTooltip (param->getDescription()));
}

} // namespace vyr
