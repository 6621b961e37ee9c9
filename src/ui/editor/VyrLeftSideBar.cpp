#include "ui/editor/VyrLeftSideBar.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
int getTextWidth (const juce::String& text)
{
    return (int) std::ceil (cmn::currentLookAndFeel().baseFont.getStringWidthFloat (text));
}
} // namespace

VyrLeftSideBar::PageTabButton::PageTabButton (const juce::String& name, cmn::TabbedPagesBar& bar)
    : TabbedPagesButton (name, bar)
{
    setWantsKeyboardFocus (false);

    if (name == getPageName())
        setTooltip (name);
}

VyrLeftSideBar::VyrLeftSideBar (juce::Component& owner, std::shared_ptr<juce::Component> pageToShow)
    : BaseDockingPanel (&owner),
      page (std::move (pageToShow))
{
}

VyrLeftSideBar::~VyrLeftSideBar() = default;

juce::String VyrLeftSideBar::getPageName()
{
    return "Preset List";
}

int VyrLeftSideBar::getPanelWidth()
{
    // Room for the tabs of the local and the online list side by side, or for nine collapsed strips.
    constexpr int minStrips = 9;
    constexpr float minLetters = 25.0f, tabPadding = 3.0f, stripsPerTabEnd = 1.3f;
    const auto strip = getCollapsedThickness();
    const auto tabs = getTextWidth (getPageName()) + cmn::charWidthUnits (tabPadding) + getTextWidth ("Online")
                      + cmn::charWidthUnits (tabPadding) + juce::roundToInt (stripsPerTabEnd * (float) strip);

    return std::max ({ cmn::charWidthUnits (minLetters), minStrips * strip, tabs });
}

void VyrLeftSideBar::loadState (int& state, int& tab)
{
    BaseDockingPanel::loadState (state, tab);
    tab = 0;
}

void VyrLeftSideBar::createPages()
{
    if (page != nullptr)
        addPage (getPageName(), page.get(), false);
}

const juce::String VyrLeftSideBar::getPanelName()
{
    return "left.sidebar";
}

std::unique_ptr<cmn::TabbedPagesButton> VyrLeftSideBar::createTabButton (cmn::TabbedPagesBar& bar,
                                                                         const juce::String& name)
{
    return std::make_unique<PageTabButton> (name, bar);
}

} // namespace vyr
