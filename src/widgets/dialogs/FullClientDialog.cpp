#include "widgets/dialogs/FullClientDialog.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
const juce::Colour dimColour { 0x40808080 };
}

juce::Component::SafePointer<FullClientDialog>
FullClientDialog::show (juce::Component& parent, const juce::String& title, std::unique_ptr<juce::Component> content,
                        bool showDismissButton, bool dismissOnOutsideClick, float dimAmount)
{
    if (content == nullptr)
        return nullptr;

    std::unique_ptr<FullClientDialog> dialog (
        new FullClientDialog (title, std::move (content), { dimAmount, showDismissButton, dismissOnOutsideClick }));
    const SafePointer<FullClientDialog> result (dialog.get());

    parent.addChildComponent (*dialog);
    dialog->parentSizeChanged();

    open (std::move (dialog));
    return result;
}

FullClientDialog::FullClientDialog (const juce::String& title, std::unique_ptr<juce::Component> contentToOwn,
                                    Options optionsToUse)
    : ModalDialog (title, std::move (contentToOwn),
                   { .titleHeight = textHeightUnits (1.4f), .dismissIconInset = 0.3f }),
      options (optionsToUse)
{
    dismissButton.setVisible (options.showDismissButton);
    setAlwaysOnTop (true);
}

void FullClientDialog::parentSizeChanged()
{
    setBounds (0, 0, getParentWidth(), getParentHeight());
}

void FullClientDialog::resized()
{
    getContent().setCentrePosition (getLocalBounds().getCentre());
    childBoundsChanged (&getContent());
}

void FullClientDialog::childBoundsChanged (juce::Component* child)
{
    if (child != &getContent())
        return;

    // The title strip stays in view, since the dialog may have no other way out.
    child->setTopLeftPosition (std::max (margin, child->getX()), juce::jmax (margin, style.titleHeight, child->getY()));
    layoutDismissButton();
    repaint();
}

void FullClientDialog::paint (juce::Graphics& g)
{
    if (options.dimAmount > 0.0f)
        g.fillAll (dimColour);

    juce::Path frame;
    frame.addRoundedRectangle (getFrameOutlineBounds(), cornerSize);

    paintShadow (g);
    currentLookAndFeel().drawDialogFrame (g, frame);
    paintTitle (g);
}

void FullClientDialog::paintShadow (juce::Graphics& g)
{
    const auto area = getFrameBounds();

    // Blurring is the dearest part of painting, so a drag reuses the picture.
    if (shadow.getBounds() != area.withZeroOrigin())
    {
        constexpr int radius = margin / 2;
        constexpr float shadowCornerSize = 12.0f;

        shadow = { juce::Image::ARGB, area.getWidth(), area.getHeight(), true };

        juce::Path shape;
        shape.addRoundedRectangle (shadow.getBounds().reduced (radius), shadowCornerSize);

        juce::Graphics shadowGraphics (shadow);
        juce::DropShadow (currentLookAndFeel().shadowColour, radius, { 0, 2 }).drawForPath (shadowGraphics, shape);
    }

    g.setOpacity (1.0f);
    g.drawImageAt (shadow, area.getX(), area.getY());
}

void FullClientDialog::mouseDown (const juce::MouseEvent& event)
{
    isDragging = getFrameBounds().contains (event.getPosition());

    if (isDragging)
        dragger.startDraggingComponent (&getContent(), event);
    else
        inputAttemptWhenModal();
}

void FullClientDialog::mouseDrag (const juce::MouseEvent& event)
{
    if (isDragging)
        dragger.dragComponent (&getContent(), event, &keepInView);
}

void FullClientDialog::inputAttemptWhenModal()
{
    if (options.isDismissable())
        dismissAsync();
    else
        juce::ModalComponentManager::getInstance()->bringModalComponentsToFront (true);
}

bool FullClientDialog::canModalEventBeSentToComponent (const juce::Component* target)
{
    // The frame window can still be moved while a dialog that is easily dismissed is up.
    const auto isFrameWindow = target != nullptr && target == findParentComponentOfClass<juce::DocumentWindow>();

    return (options.isDismissable() && isFrameWindow) || ModalDialog::canModalEventBeSentToComponent (target);
}

} // namespace cmn
