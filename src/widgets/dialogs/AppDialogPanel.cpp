#include "widgets/dialogs/AppDialogPanel.h"

#include "widgets/dialogs/ModalDialogs.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

juce::TextButton* AppDialogPanel::addButton (const juce::String& text)
{
    auto* button = buttons.add (std::make_unique<juce::TextButton> (text));
    button->addListener (this);
    addAndMakeVisible (button);
    return button;
}

juce::Rectangle<int> AppDialogPanel::layoutPanel (int width)
{
    if (buttons.isEmpty())
        return layoutContent (width);

    const auto count = buttons.size();
    const auto buttonWidth = textHeightUnits (5.0f), buttonHeight = textHeightUnits (1.8f);
    const auto margin = textHeightUnits (0.4f), leastGap = charWidthUnits (0.52f);

    width = std::max (width, (count + 1) * leastGap + count * buttonWidth);

    const auto content = layoutContent (width);
    const auto gap = std::min (buttonHeight, (width - count * buttonWidth) / (count + 1));
    auto x = (width - (count - 1) * gap - count * buttonWidth) / 2;

    for (auto* button : buttons)
    {
        button->setBounds (x, content.getHeight() + margin, buttonWidth, buttonHeight);
        x += buttonWidth + gap;
    }

    return content.withHeight (content.getHeight() + buttonHeight + 2 * margin);
}

void AppDialogPanel::fitToContent()
{
    setBounds (layoutPanel (getDialogWidth()).withPosition (getPosition()));
}

void AppDialogPanel::closeDialog()
{
    closeModalDialogs (this, 0);
}

} // namespace cmn
