#pragma once

#include "widgets/dialogs/ModalDialog.h"

namespace cmn
{

/** Covers its parent and shows the content on a panel in the middle, which the user can drag about. */
class FullClientDialog final : public ModalDialog
{
public:
    static constexpr float standardDimAmount = 0.25f;

    struct Options
    {
        float dimAmount;
        bool showDismissButton, dismissOnOutsideClick;

        bool isDismissable() const noexcept { return showDismissButton && dismissOnOutsideClick; }
    };

    /** Opens a dialog and returns at once; null if there is no content.

        Escape and a click outside the panel close the dialog only when both flags are set. The parent is dimmed when
        dimAmount is above 0.
    */
    static SafePointer<FullClientDialog> show (juce::Component& parent, const juce::String& title,
                                               std::unique_ptr<juce::Component> content, bool showDismissButton,
                                               bool dismissOnOutsideClick, float dimAmount);

    /** The panel with its margin, which is where a drag may start. */
    juce::Rectangle<int> getFrameBounds() const { return getPanelBounds().expanded (margin); }

    Kind getDialogKind() const override { return Kind::fullClient; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void childBoundsChanged (juce::Component*) override;
    void parentSizeChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void inputAttemptWhenModal() override;
    bool canModalEventBeSentToComponent (const juce::Component*) override;

private:
    FullClientDialog (const juce::String& title, std::unique_ptr<juce::Component> content, Options);

    void paintShadow (juce::Graphics&);

    const Options options;
    bool isDragging = false;
    juce::Image shadow;
};

} // namespace cmn
