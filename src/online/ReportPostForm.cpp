#include "online/ReportPostForm.h"

#include "online/ForumManager.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

ReportPostForm::ReportPostForm (ForumManager* manager, int post) : BaseForumForm (manager), postId (post) {}

juce::Result ReportPostForm::createContent()
{
    if (getForumManager() == nullptr)
        return juce::Result::fail ("Unexpected error");

    addFormButton (submitButton, juce::translate ("Submit"), 2);
    addFormButton (cancelButton, juce::translate ("Cancel"), 3);

    reasonLabel.setText (juce::translate ("Report Reason:"), juce::dontSendNotification);
    addAndMakeVisible (reasonLabel);

    reasonEditor.setMultiLine (true, true);
    reasonEditor.setReturnKeyStartsNewLine (true);
    reasonEditor.setReadOnly (false);
    reasonEditor.setScrollbarsShown (true);
    reasonEditor.setCaretVisible (true);
    reasonEditor.setPopupMenuEnabled (true);
    reasonEditor.setText ({}, false);
    reasonEditor.setExplicitFocusOrder (4);
    addAndMakeVisible (reasonEditor);

    noteLabel.setText (juce::translate ("Please note: Sound is very subjective area, many people have different "
                                        "tastes of the type of 'sound' they prefer."),
                       juce::dontSendNotification);
    noteLabel.setAlpha (0.5f);
    noteLabel.setMinimumHorizontalScale (1.0f);
    noteLabel.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (noteLabel);

    const auto width = charWidthUnits (48.0f);
    setSize (width, layoutForWidth (width));
    reasonEditor.setExplicitFocusOrder (1);
    return juce::Result::ok();
}

int ReportPostForm::layoutForWidth (int width)
{
    const Metrics m;
    const auto inner = m.innerArea (width);
    const auto x = inner.getX(), wi = inner.getWidth();
    const auto clamp = [] (int v) { return std::max (0, v); };
    const auto c = charWidthUnits (0.66f);

    reasonLabel.setBounds (x + 10, m.margin, clamp (wi - 20), m.row);
    reasonEditor.setBounds (x + c, m.margin + m.row, clamp (wi - 2 * c), 3 * m.row);
    noteLabel.setBounds (x + 10, m.margin + 4 * m.row, clamp (wi - 20), 2 * m.row);

    const auto rowTop = m.margin + 6 * m.row + m.halfRow + 2 * m.margin;
    const auto left = submitButton.isVisible() ? submitButton.getWidth() : 0;
    const auto gap = left > 0 ? cancelButton.getWidth() / 2 : 0;
    const auto pair = left + gap + cancelButton.getWidth();
    const auto start = x + clamp (wi - pair) / 2;

    submitButton.setTopLeftPosition (start, rowTop);
    cancelButton.setTopLeftPosition (start + left + gap, rowTop);
    return rowTop + cancelButton.getHeight() + 2 * m.margin;
}

void ReportPostForm::paint (juce::Graphics& g)
{
    g.fillAll (currentLookAndFeel().controlBackgroundColour);
}

void ReportPostForm::resized()
{
    layoutForWidth (getWidth());
}

void ReportPostForm::buttonClicked (juce::Button* button)
{
    if (getForumManager() == nullptr)
        return;

    if (button == &submitButton)
        submitReport();
    else if (button == &cancelButton)
        closeForm (0);
}

void ReportPostForm::submitReport()
{
    auto* manager = getForumManager();

    if (manager == nullptr)
    {
        closeForm (0);
        return;
    }

    const auto reason = reasonEditor.getText().trim();

    if (reason.isEmpty())
    {
        reasonEditor.setText ({}, false);
        showFieldRequired (reasonLabel.getText(), &reasonEditor);
        return;
    }

    // The message loop runs during the request, and the form may be closed with its call-out meanwhile.
    const juce::WeakReference<BaseForumForm> self (this);
    const auto result = manager->reportPost (postId, reason);

    if (self == nullptr)
        return;

    if (result.wasOk())
        closeForm (0);
    else
        showBubbleMessage (result.getErrorMessage(), &submitButton);
}

} // namespace cmn
