#pragma once

#include "online/BaseForumForm.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/AppTextEditor.h"

namespace cmn
{

/** Reports a shared preset's post to the forum with a reason. A report that the forum has taken closes the form; a
    failed one shows its text and keeps the form, with the reason, for another try. Message thread only.
*/
class ReportPostForm final : public BaseForumForm
{
public:
    ReportPostForm (ForumManager*, int postId);

    juce::Result createContent() override;

    /** Places the controls for the width and returns the height that they need. */
    int layoutForWidth (int width);

    /** Sends the trimmed reason behind the manager's progress window; asks for one when there is none. */
    void submitReport();

    juce::TextEditor& getReasonEditor() noexcept { return reasonEditor; }
    juce::Label& getReasonLabel() noexcept { return reasonLabel; }
    juce::Label& getNoteLabel() noexcept { return noteLabel; }
    juce::Button& getSubmitButton() noexcept { return submitButton; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    const int postId;
    AppLabel reasonLabel;
    AppTextEditor reasonEditor;
    AppLabel noteLabel;
    juce::TextButton cancelButton, submitButton;
};

} // namespace cmn
