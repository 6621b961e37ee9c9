#include "widgets/controls/AppTextEditor.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

AppTextEditor::AppTextEditor (const juce::String& componentName, juce::juce_wchar passwordCharacter)
    : TextEditor (componentName, passwordCharacter)
{
    applyDefaultFont();
    setEscapeAndReturnKeysConsumed (false);
}

void AppTextEditor::applyDefaultFont()
{
    const auto* label = dynamic_cast<const juce::Label*> (getParentComponent());
    applyFontToAllText (label != nullptr ? label->getFont() : currentLookAndFeel().baseFont);
}

void AppTextEditor::lookAndFeelChanged()
{
    TextEditor::lookAndFeelChanged();
    applyDefaultFont();
}

} // namespace cmn
