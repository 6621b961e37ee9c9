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

VyrLeftSideBar::VyrLeftSideBar (juce::Component& owner, std::shared_ptr<juce::Component> presetList,
                                std::shared_ptr<juce::Component> onlinePage, int panelMode)
    : BaseDockingPanel (&owner),
      page (presetList != nullptr ? std::move (presetList) : std::make_shared<juce::Component>()),
      online (onlinePage != nullptr ? std::move (onlinePage) : std::make_shared<juce::Component>()),
      mode (panelMode)
{
}

VyrLeftSideBar::~VyrLeftSideBar() = default;

juce::String VyrLeftSideBar::getPageName()
{
    return "Preset List";
}

juce::String VyrLeftSideBar::getOnlinePageName()
{
    return "Online";
}

void VyrLeftSideBar::showOnlinePage()
{
    showPage (onlinePage);
}

void VyrLeftSideBar::showPresetListPage()
{
    showPage (presetListPage);
}

void VyrLeftSideBar::showPage (int index)
{
    if (getCurrentPage() == index)
        return;

    const juce::ScopedValueSetter<bool> transient (persistState, false);
    setCurrentPage (index);
}

int VyrLeftSideBar::getPanelWidth()
{
    // Room for the tabs of the local and the online list side by side, or for nine collapsed strips.
    constexpr int minStrips = 9;
    constexpr float minLetters = 25.0f, tabPadding = 3.0f, stripsPerTabEnd = 1.3f;
    const auto strip = getCollapsedThickness();
    const auto tabs = getTextWidth (getPageName()) + cmn::charWidthUnits (tabPadding)
                      + getTextWidth (getOnlinePageName()) + cmn::charWidthUnits (tabPadding)
                      + juce::roundToInt (stripsPerTabEnd * (float) strip);

    return std::max ({ cmn::charWidthUnits (minLetters), minStrips * strip, tabs });
}

void VyrLeftSideBar::loadState (int& state, int& tab)
{
    BaseDockingPanel::loadState (state, tab);
    tab = mode == browserMode ? onlinePage : presetListPage;
}

void VyrLeftSideBar::createPages()
{
    addPage (getPageName(), page.get(), false);
    addPage (getOnlinePageName(), online.get(), false);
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
