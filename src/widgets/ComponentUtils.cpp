#include "widgets/ComponentUtils.h"

#include "base/AppServices.h"

namespace cmn
{

juce::Component* findMainComponent()
{
    const auto* services = AppServices::peekInstance();
    return services != nullptr ? services->getMainComponent() : nullptr;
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

} // namespace cmn
