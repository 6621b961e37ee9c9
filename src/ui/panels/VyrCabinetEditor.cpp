#include "ui/panels/VyrCabinetEditor.h"

#include "ui/params/ParamEditors.h"
#include "ui/params/VyrParamEditorNum.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr int modelParam = 0, microphoneParam = 1;

/** That the heights of the display's texts are given for. */
constexpr float referenceHeight = 97.0f;

constexpr const char* microphoneTexts[] { "Dynamic 57", "Dynamic 421", "Condenser 414", "Ribbon 160" };
} // namespace

VyrCabinetEditor::VyrCabinetEditor (EffectPanelHost& page, std::shared_ptr<VyrEffectInfo> shown,
                                    const panels::PanelLayout& table, const panels::PanelPicture& unit,
                                    bool microphoneChoice)
    : VyrDisplayEffectEditor (page, std::move (shown), table, unit),
      positionParam (microphoneChoice ? 2 : 1),
      distanceParam (positionParam + 1),
      hasMicrophoneChoice (microphoneChoice)
{
}

juce::String VyrCabinetEditor::getMicrophoneText (int step)
{
    return juce::isPositiveAndBelow (step, (int) std::size (microphoneTexts)) ? microphoneTexts[step] : "";
}

bool VyrCabinetEditor::isMicrophoneControl (int position) const
{
    return position >= (hasMicrophoneChoice ? microphoneParam : positionParam) && position <= distanceParam;
}

void VyrCabinetEditor::createOtherControl (const std::shared_ptr<VyrParamInfo>& param)
{
    const auto position = (int) getEditors().size();
    const auto editor = createNumEditor (param);

    if (! isMicrophoneControl (position))
        return;

    // The display repeats their values, so they need no bubble.
    auto& control = dynamic_cast<VyrParamEditorNum&> (*editor).getControl();

    if (! hasMicrophoneChoice)
        control.setSliderStyle (juce::Slider::LinearVertical);

    control.setPopupDisplayEnabled (false, nullptr);
    control.popupOutlineColour = juce::Colours::transparentBlack;
    control.popupOutlineThickness = 1.0f;
    editor->applyNumControlStyle (control);
    listenTo (*editor);

    if (position == distanceParam)
        createIndicators();
}

void VyrCabinetEditor::createIndicators()
{
    for (const auto& place : layout.places)
        if (place.role == panels::PlaceRole::indicator)
            if (auto* lamp = addButton (&place, {}, {}))
                lamp->setInterceptsMouseClicks (false, false);
}

juce::StringArray VyrCabinetEditor::readTexts()
{
    const auto& editors = getEditors();
    const auto textAt = [&] (int position)
    {
        return juce::isPositiveAndBelow (position, (int) editors.size())
                   ? getParamValueText (editors[(size_t) position]->getParameter())
                   : juce::String();
    };

    const auto on = isEffectOn();

    for (const auto& button : getButtons())
        if (const auto& place = button->getPlace(); place.role == panels::PlaceRole::indicator)
            button->setToggleState (on && getStepOfIndex (place.index) == place.litStep, juce::dontSendNotification);

    return { textAt (modelParam), hasMicrophoneChoice ? getMicrophoneText (getStepAt (microphoneParam)) : "",
             textAt (positionParam), textAt (distanceParam) };
}

void VyrCabinetEditor::paintDisplay (juce::Graphics& g, juce::Rectangle<int> area) const
{
    const auto w = area.getWidth(), h = area.getHeight(), hw = w / 2;
    const auto t = juce::roundToInt (labelFont.getHeight());

    // The height of the upper part, which holds the cabinet and, on the detailed one, the microphone.
    const auto r = hasMicrophoneChoice ? std::min (h, 2 * h / 3) : h / 2;
    const auto q = (r - 1) / 2;

    drawDivider (g, { 0, r - 1, w, 1 });
    drawDivider (g, { hw - 1, r, 1, h - r });

    if (hasMicrophoneChoice)
    {
        drawText (g, texts[0], { 0, 0, w, q }, titleFont);
        drawText (g, texts[1], { 0, q, w, r - 1 - q }, titleFont);
    }
    else
    {
        drawText (g, texts[0], { 0, 0, w, r - 1 }, titleFont);
    }

    const auto labelTop = r + t / 4, labelHeight = h - r - t / 2;
    drawText (g, juce::translate ("Pos.:"), { t / 2, labelTop, hw - 1 - t, labelHeight }, labelFont,
              juce::Justification::topLeft);
    drawText (g, juce::translate ("Dist.:"), { hw + t / 2, labelTop, w - hw - t, labelHeight }, labelFont,
              juce::Justification::topLeft);
    drawText (g, texts[2], { 0, r, hw - 1, h - r }, valueFont);
    drawText (g, texts[3], { hw, r, w - hw, h - r }, valueFont);
}

void VyrCabinetEditor::updateFonts (int displayHeight)
{
    const auto& look = cmn::currentLookAndFeel();
    const auto scale = (float) (displayHeight > 0 ? displayHeight : referenceHeight) / referenceHeight;

    titleFont = look.boldFont.withHeight (24.0f * scale);
    valueFont = look.boldFont.withHeight (20.0f * scale);
    labelFont = look.baseFont.withHeight (16.0f * scale);
}

} // namespace vyr
