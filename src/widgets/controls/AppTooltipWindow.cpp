#include "widgets/controls/AppTooltipWindow.h"

namespace cmn
{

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

    if (auto* slider = dynamic_cast<juce::Slider*> (&component); slider != nullptr && slider->getCurrentPopupDisplay())
        return {};

    // Which gives none while a button is held.
    return TooltipWindow::getTipFor (component);
}

} // namespace cmn
