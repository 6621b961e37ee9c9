#pragma once

#include "ui/params/VyrParamEditorBase.h"
#include "ui/params/VyrParamIrControl.h"

namespace vyr
{

/** Chooses an impulse response. The value is the block's hash: setIntValue() ignores its step and shows the record. */
class VyrParamEditorMemBlock final : public VyrParamEditorBase
{
public:
    explicit VyrParamEditorMemBlock (std::shared_ptr<VyrParamInfo>);

    VyrParamIrControl& getControl() noexcept { return control; }

    /** An edit, unless the block is null or loaded already. */
    void setDataBlock (SharedMemBlock);

    int getIntValue() const override;
    void setIntValue (int step) override;
    juce::String getValueText() override;

private:
    void layoutControl (juce::Rectangle<int> area, juce::Rectangle<int> nameBounds) override;
    void updateTooltip() override;

    VyrParamIrControl control { *this };
};

} // namespace vyr
