#include "widgets/dialogs/HelpCalloutComp.h"

#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr int margin = 10;
}

HelpCalloutComp::HelpCalloutComp (const juce::String& text) : lines (juce::StringArray::fromLines (text))
{
    const auto& look = currentLookAndFeel();
    int width = 0;

    for (const auto& line : lines)
        width = std::max (width, look.baseFont.getStringWidth (line));

    setSize (width + 2 * margin, lines.size() * look.textHeight + 2 * margin);
}

void HelpCalloutComp::paint (juce::Graphics& g)
{
    const auto& look = currentLookAndFeel();
    auto area = getLocalBounds().reduced (margin);

    g.setColour (look.textColour);
    g.setFont (look.baseFont);

    for (const auto& line : lines)
        g.drawText (line, area.removeFromTop (look.textHeight), juce::Justification::centredLeft, true);
}

void showHelpCallout (const juce::String& title, const juce::String& text, const juce::Component* target)
{
    CallOutDialog::launch (title, std::make_unique<HelpCalloutComp> (text),
                           target != nullptr ? target->getScreenBounds() : juce::Rectangle<int>());
}

} // namespace cmn
