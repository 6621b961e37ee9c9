#include "widgets/ComponentUtils.h"

#include "base/AppServices.h"

namespace cmn
{

juce::Component* findMainComponent()
{
    const auto* services = AppServices::peekInstance();
    return services != nullptr ? services->getMainComponent() : nullptr;
}

void giveKeysBackAfterField (juce::Component& fieldOwner)
{
    postTo (fieldOwner,
            [] (juce::Component& owner)
            {
                if (auto* focused = juce::Component::getCurrentlyFocusedComponent();
                    focused != nullptr && focused != &owner && ! owner.isParentOf (focused))
                    return;

                for (auto* ancestor = owner.getParentComponent(); ancestor != nullptr;
                     ancestor = ancestor->getParentComponent())
                {
                    if (ancestor->getWantsKeyboardFocus() && ancestor->isShowing())
                    {
                        if (const auto* peer = ancestor->getPeer(); peer != nullptr && peer->isFocused())
                            ancestor->grabKeyboardFocus();

                        return;
                    }
                }
            });
}

void sendMouseExit (juce::Component* component)
{
    if (component == nullptr)
        return;

    using Source = juce::MouseInputSource;

    component->mouseExit ({ juce::Desktop::getInstance().getMainMouseSource(),
                            {},
                            {},
                            Source::defaultPressure,
                            Source::defaultOrientation,
                            Source::defaultRotation,
                            Source::defaultTiltX,
                            Source::defaultTiltY,
                            component,
                            component,
                            {},
                            {},
                            {},
                            0,
                            false });
}

void layoutCaptionFieldAndButton (juce::Component& parent, juce::Component& caption, juce::Component& field,
                                  juce::Component& button)
{
    const auto w = parent.getWidth(), h = parent.getHeight();
    const auto half = w / 2;
    const auto side = juce::jmin (w - half, h);
    caption.setBounds (0, 0, half, h);
    button.setBounds (w - side, 0, side, h);
    const auto rest = w - half - side;
    field.setBounds (half, 0, rest - juce::jmin (rest, h / 4), h);
}

} // namespace cmn
