#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A text editor in the base font. Its listeners hear Escape and Return, which then travel on to its parents. */
class AppTextEditor : public juce::TextEditor
{
public:
    explicit AppTextEditor (const juce::String& componentName = {}, juce::juce_wchar passwordCharacter = 0);

    /** Sets all text in the font of the label that holds the editor, or else in the base font. */
    void applyDefaultFont();

    void lookAndFeelChanged() override;
};

} // namespace cmn
