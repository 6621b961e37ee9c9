#pragma once

#include "ui/params/VyrParamEditorBase.h"
#include "ui/params/VyrParamEnumControl.h"

namespace vyr
{

/** A list of named steps. While the step has no name, nothing is selected and the value reads -1. */
class VyrParamEditorEnum final : public VyrParamEditorBase
{
public:
    explicit VyrParamEditorEnum (std::shared_ptr<VyrParamInfo>);

    VyrParamEnumControl& getControl() noexcept { return control; }

    // For a panel's own buttons. The edit is reported on a later turn of the message loop.
    void selectNext() { moveSelection (1); }
    void selectPrevious() { moveSelection (-1); }
    void showItemsMenu (juce::Component& target) { control.showItemsMenu (target); }

    int getIntValue() const override;
    void setIntValue (int step) override;
    juce::String getValueText() override;

private:
    void layoutControl (juce::Rectangle<int> area, juce::Rectangle<int> nameBounds) override;
    void updateTooltip() override;

    void moveSelection (int distance);

    /** An item's id is its step + 1, because 0 means no selection. */
    VyrParamEnumControl control { *this };
};

} // namespace vyr
