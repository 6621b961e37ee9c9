#include "widgets/dialogs/ModalDialog.h"

#include "res/Icons.h"
#include "widgets/ComponentUtils.h"
#include "widgets/IDraggableComponent.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

ModalDialog::ModalDialog (const juce::String& title, std::unique_ptr<juce::Component> contentToOwn, Style styleToUse)
    : Component (title),
      style (styleToUse),
      dismissButton (res::iconClose, style.dismissIconInset, juce::DrawableButton::ImageFitted, 1.0f, false),
      content (std::move (contentToOwn))
{
    constexpr int everything = 0x10000;
    keepInView.setMinimumOnscreenAmounts (everything, everything, everything, everything);

    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);

    dismissButton.setTooltip (juce::translate ("Dismiss"));
    dismissButton.setWantsKeyboardFocus (false);
    dismissButton.onClick = [this] { dismissAsync(); };

    addAndMakeVisible (*content);
    addAndMakeVisible (dismissButton);
}

void ModalDialog::open (std::unique_ptr<ModalDialog> dialog)
{
    auto& opened = *dialog;

    // A window only remembers where its focus was if it hears of the loss before JUCE has moved the focus on.
    if (opened.isOnDesktop() && opened.previousFocus != nullptr)
        if (auto* peer = opened.previousFocus->getPeer())
            peer->handleFocusLoss();

    // The callback is the owner, because the manager would not delete a dialog whose parent has gone first.
    opened.enterModalState (
        false, juce::ModalCallbackFunction::create ([owner = std::shared_ptr (std::move (dialog))] (int) {}));
    opened.toFront (opened.isOnDesktop());
    opened.focusContent();

    // Again once the click that opened the dialog is over. A new window gets its focus later still.
    postTo (opened, std::mem_fn (&ModalDialog::focusContent));
}

void ModalDialog::focusContent()
{
    if (! isShowing() || ! isCurrentlyModal() || content->hasKeyboardFocus (true))
        return;

    // Content that takes no keys passes the focus up to the dialog.
    content->grabKeyboardFocus();
}

void ModalDialog::close()
{
    if (! isCurrentlyModal (false))
        return;

    exitModalState (0);
    setVisible (false);

    if (previousFocus != nullptr && previousFocus->isShowing()
        && ! previousFocus->isCurrentlyBlockedByAnotherModalComponent())
        previousFocus->grabKeyboardFocus();
}

void ModalDialog::dismissAsync()
{
    postTo (*this, std::mem_fn (&ModalDialog::close));
}

bool ModalDialog::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;

    inputAttemptWhenModal();
    return true;
}

bool ModalDialog::canModalEventBeSentToComponent (const juce::Component* target)
{
    return dynamic_cast<const juce::AlertWindow*> (target) != nullptr
           || dynamic_cast<const CallOutDialog*> (target) != nullptr
           || dynamic_cast<const IDraggableComponent*> (target) != nullptr;
}

juce::Rectangle<int> ModalDialog::getPanelBounds() const
{
    return content->getBounds().withTop (content->getY() - style.titleHeight);
}

juce::Rectangle<float> ModalDialog::getFrameOutlineBounds() const
{
    return getPanelBounds().toFloat().expanded (cornerSize * 0.5f);
}

void ModalDialog::layoutDismissButton()
{
    const auto width = juce::roundToInt (1.8f * (float) style.titleHeight);
    dismissButton.setBounds (getPanelBounds().removeFromTop (style.titleHeight).removeFromRight (width));
}

void ModalDialog::paintTitle (juce::Graphics& g) const
{
    const auto& look = currentLookAndFeel();

    g.setColour (look.textColour);
    g.setFont (look.baseFont);
    g.drawFittedText (getName(), getPanelBounds().removeFromTop (style.titleHeight).withRight (dismissButton.getX()),
                      juce::Justification::centred, 1);
}

} // namespace cmn
