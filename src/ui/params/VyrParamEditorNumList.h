#pragma once

#include "ui/params/VyrParamEditorBase.h"

namespace vyr
{

/** A knob whose steps are the texts of a list. Each step is an edit of its own: it sends no gestures. */
class VyrParamEditorNumList final : public VyrParamEditorBase
{
public:
    explicit VyrParamEditorNumList (std::shared_ptr<VyrParamInfo>);

    int getIntValue() const override;
    void setIntValue (int step) override;
    juce::String getValueText() override;

private:
    void layoutControl (juce::Rectangle<int> area, juce::Rectangle<int> nameBounds) override;
    void updateTooltip() override;
    void numControlDragStarted (VyrParamNumControl&) override {}
    void numControlDragEnded (VyrParamNumControl&) override {}

    struct RotaryEnumControl final : public VyrParamNumControl
    {
        using VyrParamNumControl::getTextFromValue;
        juce::String getTextFromValue (double value, bool) override { return stepTexts[juce::roundToInt (value)]; }

        /** The step with that text, or else the first whose number is no lower. */
        double getValueFromText (const juce::String&) override;

        juce::StringArray stepTexts;
    };

    RotaryEnumControl control;
};

} // namespace vyr
