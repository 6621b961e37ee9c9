#include "widgets/controls/AppLabel.h"

#include "widgets/controls/AppTextEditor.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

AppLabel::AppLabel (const juce::String& componentName, const juce::String& text) : Label (componentName, text)
{
    setFont (currentLookAndFeel().baseFont);

    // The only child is the editor, in which a click places the caret.
    setInterceptsMouseClicks (false, true);
}

juce::TextEditor* AppLabel::createEditorComponent()
{
    unfocusAllComponents();

    auto* textEditor = new AppTextEditor (getName());
    textEditor->setEscapeAndReturnKeysConsumed (true);
    textEditor->applyFontToAllText (getLookAndFeel().getLabelFont (*this));
    return textEditor;
}

} // namespace cmn
