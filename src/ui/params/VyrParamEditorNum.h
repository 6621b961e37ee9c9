#pragma once

#include "ui/params/VyrParamEditorBase.h"

namespace vyr
{

/** A knob for a plain number. */
class VyrParamEditorNum final : public VyrParamEditorBase
{
public:
    explicit VyrParamEditorNum (std::shared_ptr<VyrParamInfo>);

    VyrParamNumControl& getControl() noexcept { return control; }

    int getIntValue() const override;
    void setIntValue (int step) override;
    juce::String getValueText() override;

private:
    void layoutControl (juce::Rectangle<int> area, juce::Rectangle<int> nameBounds) override;
    void updateTooltip() override;

    VyrParamNumControl control;
};

} // namespace vyr
