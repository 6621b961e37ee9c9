#include "widgets/dialogs/ModalDialog.h"

#include "res/Icons.h"
#include "widgets/ComponentUtils.h"
#include "widgets/IDraggableComponent.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
std::vector<ModalDialog*> livingDialogs;
}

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
    livingDialogs.push_back (this);
}

ModalDialog::~ModalDialog()
{
    std::erase (livingDialogs, this);
}

void ModalDialog::deleteAll (const juce::Component* over)
{
    const std::vector<SafePointer<ModalDialog>> newestFirst (livingDialogs.rbegin(), livingDialogs.rend());

    for (const auto& dialog : newestFirst)
        if (dialog != nullptr && (over == nullptr || dialog->isOver (*over)))
            if (const auto itsOwner = dialog->owner.lock())
                itsOwner->reset();
}

bool ModalDialog::isOver (const juce::Component& component) const
{
    return component.isParentOf (this) || clientArea.getComponent() == &component || component.isParentOf (clientArea);
}

void ModalDialog::open (std::unique_ptr<ModalDialog> dialog)
{
    const auto newOwner = std::make_shared<Owner> (std::move (dialog));
    (*newOwner)->owner = newOwner;
    (*newOwner)->becomeModal();
}

void ModalDialog::becomeModal()
{
    // A window only remembers where its focus was if it hears of the loss before JUCE has moved the focus on.
    if (isOnDesktop() && previousFocus != nullptr)
        if (auto* peer = previousFocus->getPeer())
            peer->handleFocusLoss();

    // The callback keeps the owner, because the manager would not delete a dialog whose parent has gone first.
    enterModalState (false, juce::ModalCallbackFunction::create ([kept = owner.lock()] (int) {}));
    toFront (isOnDesktop());
    focusContent();

    // Again once the click that opened the dialog is over. A new window gets its focus later still.
    postTo (*this, std::mem_fn (&ModalDialog::focusContent));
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
