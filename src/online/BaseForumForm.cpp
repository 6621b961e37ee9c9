#include "online/BaseForumForm.h"

#include "online/ForumManager.h"
#include "widgets/dialogs/ModalDialogs.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

BaseForumForm::Metrics::Metrics()
{
    const auto& look = currentLookAndFeel();
    margin = textHeightUnits (0.6f);
    row = juce::roundToInt (look.textHeight * 1.7);
    halfRow = row / 2;
    button = juce::roundToInt (look.textHeight * 1.8);
}

juce::Rectangle<int> BaseForumForm::Metrics::innerArea (int width) const
{
    return juce::Rectangle<int> (0, 0, std::max (0, width), 10000).reduced (margin).reduced (halfRow, 0);
}

BaseForumForm::BaseForumForm (ForumManager* manager) : forumManager (manager)
{
    setOpaque (true);
}

BaseForumForm::~BaseForumForm()
{
    masterReference.clear();

    if (auto* shown = bubble.getComponent())
        delete shown;
}

ForumManager* BaseForumForm::getForumManager() const
{
    return forumManager.get();
}

void BaseForumForm::addFormButton (juce::TextButton& button, const juce::String& text, int focusOrder)
{
    const Metrics metrics;
    button.setButtonText (text);
    button.setSize (3 * metrics.button, metrics.button);
    button.addListener (this);
    button.setExplicitFocusOrder (focusOrder);
    addAndMakeVisible (button);
}

void BaseForumForm::closeForm (int result)
{
    closeModalDialogs (this, result);
}

void BaseForumForm::showFieldRequired (const juce::String& fieldLabel, juce::Component* field)
{
    if (field != nullptr)
        field->grabKeyboardFocus();

    const auto text =
        juce::translate ("The field \"_FLD_\" is required").replace ("_FLD_", fieldLabel.removeCharacters (":"));
    showBubbleMessage (text, field);
}

void BaseForumForm::showBubbleMessage (const juce::String& text, juce::Component* target)
{
    if (auto* previous = bubble.getComponent())
        delete previous;

    const auto& look = currentLookAndFeel();
    auto* shown = new juce::BubbleMessageComponent();

    // Inside the window that holds the form: a bubble of its own is an X window whose errors can end a host.
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        top->addChildComponent (shown);
    else
        shown->addToDesktop (0);

    shown->setAlwaysOnTop (true);

    juce::AttributedString message;
    message.setWordWrap (juce::AttributedString::byWord);
    message.setJustification (juce::Justification::centredLeft);
    message.append (text, look.baseFont, look.textColour);

    bubble = shown;
    bubbleTarget = target != nullptr ? target : this;
    bubbleText = text;
    shown->setAlpha (1.0f);
    shown->showAt (bubbleTarget.getComponent(), message, bubbleMs, true, true);
}

juce::String BaseForumForm::getBubbleText() const
{
    return bubble != nullptr && bubble->isVisible() ? bubbleText : juce::String();
}

} // namespace cmn
