#pragma once

#include "ui/panels/VyrDisplayEffectEditor.h"

namespace vyr
{

/** The cabinets made of impulses. The display shows the cabinet and the microphone's place; on the detailed cabinet
    also the microphone, whose three selectors have lamps around them.
*/
class VyrCabinetEditor final : public VyrDisplayEffectEditor
{
public:
    VyrCabinetEditor (EffectPanelHost&, std::shared_ptr<VyrEffectInfo>, const panels::PanelLayout&,
                      const panels::PanelPicture&, bool hasMicrophoneChoice);

    /** For the microphone types, in the order of their steps; empty for a step that has none. */
    static juce::String getMicrophoneText (int step);

private:
    void createOtherControl (const std::shared_ptr<VyrParamInfo>&) override;
    juce::StringArray readTexts() override;
    void paintDisplay (juce::Graphics&, juce::Rectangle<int> area) const override;
    void updateFonts (int displayHeight) override;

    void createIndicators();
    bool isMicrophoneControl (int position) const;

    // Positions of the parameters.
    const int positionParam, distanceParam;
    const bool hasMicrophoneChoice;

    juce::Font titleFont, valueFont, labelFont;
};

} // namespace vyr
