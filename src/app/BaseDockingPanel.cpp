#include "app/BaseDockingPanel.h"

namespace cmn
{

class BaseDockingPanel::DockingPanelTabbedPages : public TabbedPages
{
};

class BaseDockingPanel::PanelAnimator
{
};

BaseDockingPanel::BaseDockingPanel (juce::Component* parentToDockIn)
    : parent (parentToDockIn),
      pages (std::make_unique<DockingPanelTabbedPages>())
{
}
BaseDockingPanel::~BaseDockingPanel() = default;
void BaseDockingPanel::addListener (Listener* l)
{
    if (l != nullptr)
        listeners.addIfNotAlreadyThere (l);
}
void BaseDockingPanel::removeListener (Listener* l)
{
    listeners.removeFirstMatchingValue (l);
}
void BaseDockingPanel::restoreState (Side s)
{
    side = s;
}
void BaseDockingPanel::setState (int, bool, bool) {}
void BaseDockingPanel::loadState (int&, int&) {}
void BaseDockingPanel::showPanel (bool) {}
void BaseDockingPanel::hidePanel (bool) {}
void BaseDockingPanel::triggerAsyncLayout() {}
void BaseDockingPanel::setAutoHide (bool a)
{
    autoHide = a;
}
void BaseDockingPanel::layoutInArea (juce::Rectangle<int>&, int) {}
int BaseDockingPanel::addPage (const juce::String&, juce::Component*, bool)
{
    return -1;
}
int BaseDockingPanel::getCollapsedThickness()
{
    return 30;
}
int BaseDockingPanel::getCurrentThickness() const
{
    return thickness;
}
int BaseDockingPanel::getCurrentPage() const
{
    return -1;
}
void BaseDockingPanel::setCurrentPage (int) {}
TabbedPagesButton* BaseDockingPanel::getTabButton (int) const
{
    return nullptr;
}
void BaseDockingPanel::paint (juce::Graphics&) {}
void BaseDockingPanel::resized() {}
bool BaseDockingPanel::keyPressed (const juce::KeyPress&)
{
    return false;
}
std::unique_ptr<TabbedPagesButton> BaseDockingPanel::createTabButton (TabbedPagesBar& bar, const juce::String& name)
{
    return std::make_unique<TabbedPagesButton> (name, bar);
}
void BaseDockingPanel::applyThickness (int, bool) {}
void BaseDockingPanel::animationFinished() {}
void BaseDockingPanel::collapseIfFocusLeft() {}
bool BaseDockingPanel::hasFocusInside() const
{
    return false;
}
juce::BorderSize<int> BaseDockingPanel::getInnerEdge (int) const
{
    return {};
}
juce::String BaseDockingPanel::getSettingsKey (const char* suffix)
{
    return getPanelName() + suffix;
}
void BaseDockingPanel::panelCollapseRequested() {}
void BaseDockingPanel::panelExpandRequested() {}
void BaseDockingPanel::currentTabChanged (int, const juce::String&) {}
void BaseDockingPanel::timerCallback() {}

} // namespace cmn
namespace cmn
{
TabbedPages& BaseDockingPanel::getPages() noexcept
{
    return *pages;
}
} // namespace cmn
