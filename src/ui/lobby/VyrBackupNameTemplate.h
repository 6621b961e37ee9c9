#pragma once

#include "widgets/controls/AppLabel.h"
#include "widgets/controls/AppTextEditor.h"
#include "widgets/controls/SvgDrawableButton.h"

namespace vyr
{

/** Edits the template from which backup file names are made. Every keystroke is stored; escape brings back the
    template from before this round of editing, and return keeps what was typed. Message thread.
*/
class VyrBackupNameTemplate : public juce::Component, private juce::Button::Listener, private juce::TextEditor::Listener
{
public:
    VyrBackupNameTemplate();
    ~VyrBackupNameTemplate() override;

    juce::TextEditor& getEditor() noexcept { return editor; }

    /** The lines of the help text, translated. */
    static juce::String getHelpText();

    void showTemplateHelp();
    void resized() override;

private:
    void buttonClicked (juce::Button*) override { showTemplateHelp(); }
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;

    static constexpr auto nothingRemembered = "*";

    cmn::AppLabel label;
    cmn::AppTextEditor editor;
    cmn::SvgDrawableButton helpButton;
    juce::String rememberedTemplate = nothingRemembered;
};

} // namespace vyr
