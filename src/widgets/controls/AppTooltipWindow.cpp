#include "widgets/controls/AppTooltipWindow.h"

namespace cmn
{

namespace
{
/** Whether the component, or one inside it, is what the screen shows at that point. */
bool isUnderPointer (const juce::Component& component, juce::Point<float> pointer)
{
    auto* under = juce::Desktop::getInstance().findComponentAt (pointer.roundToInt());
    return under == &component || component.isParentOf (under);
}
} // namespace

AppTooltipWindow::AppTooltipWindow()
{
    juce::Desktop::getInstance().addGlobalMouseListener (&releases);
}

AppTooltipWindow::~AppTooltipWindow()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (&releases);
}

juce::String AppTooltipWindow::getTipFor (juce::Component& component)
{
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource();

    if (releases.at.has_value())
    {
        if (mouse.getScreenPosition() == *releases.at)
            return {};

        releases.at.reset();
    }

    // A leave that comes as another program grabs the pointer, as the window manager's menu does, is one that JUCE
    // passes over, and a pointer let go outside the window tells it nothing more: the component left would otherwise
    // keep its tip until the pointer came back.
    if (! isUnderPointer (component, mouse.getScreenPosition()))
        return {};

    if (auto* slider = dynamic_cast<juce::Slider*> (&component); slider != nullptr && slider->getCurrentPopupDisplay())
        return {};

    // Which gives none while a button is held.
    return TooltipWindow::getTipFor (component);
}

} // namespace cmn
