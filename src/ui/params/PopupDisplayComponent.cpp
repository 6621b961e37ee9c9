#include "ui/params/PopupDisplayComponent.h"

#include "ui/params/VyrParamNumControl.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr int margin = 15, arrowLength = 10, textInset = 4;
}

PopupDisplayComponent::PopupDisplayComponent (VyrParamNumControl& control, juce::Component* host)
    : owner (control),
      value (control.getValueObject())
{
    setUpLabel();
    showValue();
    value.addListener (this);

    setInterceptsMouseClicks (false, true);
    setAlwaysOnTop (true);
    setAllowedPlacement (above | below);

    if (host != nullptr)
    {
        host->addChildComponent (this);
    }
    else
    {
        // A window has no clear corners on X11.
        setOpaque (true);
        setTransform (juce::AffineTransform::scale (getApproximateScaleFactorForComponent (&owner)));
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
    }

    setPosition (&owner, margin, arrowLength);
    setVisible (true);
}

PopupDisplayComponent::~PopupDisplayComponent()
{
    label.onTextChange = label.onEditorHide = nullptr;
}

void PopupDisplayComponent::setUpLabel()
{
    label.setBorderSize ({});
    label.setFont (cmn::currentLookAndFeel().baseFont);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (true);
    addAndMakeVisible (label);

    label.onEditorShow = [this]
    {
        stopTimer();
        label.getCurrentTextEditor()->setJustification (juce::Justification::centred);
        label.getCurrentTextEditor()->setBorder ({});
    };

    label.onEditorHide = [this] { hideLater(); };

    label.onTextChange = [this]
    {
        owner.setValue (owner.getValueFromText (label.getText()), juce::sendNotificationAsync);
        showValue();
    };
}

void PopupDisplayComponent::showValue()
{
    label.setText (owner.getTextFromValue (owner.getValue(), true), juce::dontSendNotification);
}

void PopupDisplayComponent::hideLater()
{
    startTimer (owner.popupHideDelayMs);
}

void PopupDisplayComponent::timerCallback()
{
    owner.closePopup();
}

bool PopupDisplayComponent::canModalEventBeSentToComponent (const juce::Component* target)
{
    return dynamic_cast<const juce::Label*> (target) != nullptr;
}

void PopupDisplayComponent::getContentSize (int& width, int& height)
{
    // Room for any value, so that the bubble keeps still while the knob turns.
    constexpr int padding = 40;
    const auto font = label.getFont();
    const auto suffix = owner.getTextValueSuffix();

    width = font.getStringWidth ("20000" + suffix) + font.getStringWidth (suffix) + padding;
    height = (int) (font.getHeight() * 2.0f);
}

void PopupDisplayComponent::resized()
{
    label.setBounds (getLocalBounds().reduced (margin + textInset));
}

void PopupDisplayComponent::paint (juce::Graphics& g)
{
    constexpr float cornerSize = 5.0f, widestArrow = 15.0f;
    const auto& look = cmn::currentLookAndFeel();
    const auto bounds = getLocalBounds().toFloat();
    juce::Path outline;

    if (isOnDesktop())
    {
        outline.addRectangle (bounds);
    }
    else
    {
        const auto content = bounds.reduced (margin);
        const auto isAbove = getScreenBounds().getCentreY() < owner.getScreenBounds().getCentreY();
        const juce::Point tip (bounds.getCentreX(),
                               isAbove ? content.getBottom() + arrowLength : content.getY() - arrowLength);

        outline.addBubble (content.reduced (0.5f), bounds, tip, cornerSize,
                           std::min (widestArrow, 0.2f * content.getHeight()));
    }

    g.setColour (look.windowBackgroundColour);
    g.fillPath (outline);
    g.setColour (owner.popupOutlineColour.isOpaque() ? owner.popupOutlineColour : look.outlineColour);
    g.strokePath (outline, juce::PathStrokeType (owner.popupOutlineThickness));
}

} // namespace vyr
