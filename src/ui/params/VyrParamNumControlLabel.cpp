#include "ui/params/VyrParamNumControlLabel.h"

#include "ui/params/VyrParamEditorBase.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

VyrParamNumControlLabel::VyrParamNumControlLabel()
{
    setInterceptsMouseClicks (true, true);
    setJustificationType (juce::Justification::centred);
    setKeyboardType (juce::TextInputTarget::decimalKeyboard);
    setMouseCursor (juce::MouseCursor::IBeamCursor);
}

void VyrParamNumControlLabel::paint (juce::Graphics& g)
{
    const auto& look = cmn::currentLookAndFeel();

    g.setColour (look.outlineColour);
    g.drawRect (getLocalBounds());

    if (isBeingEdited())
        return;

    const auto area = getBorderSize().subtractedFrom (getLocalBounds());

    g.setColour (look.fadedUnless (isEnabled(), look.textColour));
    g.setFont (getFont());
    drawText (g, area, std::max (1, (int) ((float) area.getHeight() / getFont().getHeight())));
}

void VyrParamNumControlLabel::drawText (juce::Graphics& g, juce::Rectangle<int> area, int maxLines)
{
    g.drawFittedText (getText(), area, getJustificationType(), maxLines, getMinimumHorizontalScale());
}

void VyrParamNumControlLabel::mouseDown (const juce::MouseEvent& event)
{
    VyrParamEditorBase::passOnRightPress (event);
}

void VyrParamNumControlLabel::editorShown (juce::TextEditor* textEditor)
{
    textEditor->setJustification (juce::Justification::centred);
    textEditor->applyFontToAllText (getFont());
    AppLabel::editorShown (textEditor);
}

} // namespace vyr
