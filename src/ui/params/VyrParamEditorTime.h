#pragma once

#include "ui/params/VyrParamEditorBase.h"
#include "ui/params/VyrParamEnumControl.h"
#include "widgets/controls/SvgDrawableButton.h"

namespace vyr
{

/** A time: a knob in milliseconds, or a list of note lengths. The step decides which shows, and a button swaps them. */
class VyrParamEditorTime final : public VyrParamEditorBase
{
public:
    explicit VyrParamEditorTime (std::shared_ptr<VyrParamInfo>);

    int getIntValue() const override;
    void setIntValue (int step) override;
    juce::String getValueText() override;

private:
    void layoutControl (juce::Rectangle<int> area, juce::Rectangle<int> nameBounds) override;
    void updateTooltip() override;

    bool isSynced() const { return syncButton.getToggleState(); }
    int getLastFreeStep() const;
    void setSyncMode (bool synced);
    void toggleSync();

    const juce::String syncName = juce::translate ("Note sync");
    cmn::SvgDrawableButton syncButton;
    VyrParamNumControl control;
    VyrParamEnumControl noteList { *this };
};

} // namespace vyr
