#pragma once

#include "ui/params/VyrParamBoolControl.h"
#include "ui/params/VyrParamEditorBase.h"

namespace vyr
{

/** A switch between the names of its two positions. */
class VyrParamEditorBool final : public VyrParamEditorBase
{
public:
    explicit VyrParamEditorBool (std::shared_ptr<VyrParamInfo>);

    int getIntValue() const override;
    void setIntValue (int step) override;
    juce::String getValueText() override;

private:
    void layoutControl (juce::Rectangle<int> area, juce::Rectangle<int> nameBounds) override;
    void updateTooltip() override;

    void addText (cmn::AppLabel&, size_t entry, juce::Justification);

    cmn::AppLabel offText, onText;
    VyrParamBoolControl control;
};

} // namespace vyr
