#include "app/TabbedPages.h"

namespace cmn
{

class TabbedPages::ButtonBar : public TabbedPagesBar
{
};

class TabbedPages::InitialPanelVisiblityChecker : public juce::Timer
{
    void timerCallback() override {}
};

TabbedPages::TabbedPages() : tabs (std::make_unique<ButtonBar>()) {}
TabbedPages::~TabbedPages() = default;
int TabbedPages::addTab (const juce::String&, juce::Component*, bool)
{
    return -1;
}
juce::Component* TabbedPages::getPageComponent (int) const
{
    return nullptr;
}
void TabbedPages::clearTabs() {}
void TabbedPages::setTabName (int, const juce::String&) {}
int TabbedPages::getCurrentTabIndex() const
{
    return tabs->getCurrentTabIndex();
}
void TabbedPages::setCurrentTabIndex (int) {}
int TabbedPages::getNumTabs() const
{
    return tabs->getNumTabs();
}
void TabbedPages::setTabBarDepth (int d)
{
    tabDepth = d;
}
void TabbedPages::setOutline (int t)
{
    outlineThickness = t;
}
void TabbedPages::setEdgeIndent (int e)
{
    edgeIndent = e;
}
void TabbedPages::setAnimating (bool a)
{
    animating = a;
}
void TabbedPages::setPanelButtons (int, int) {}
void TabbedPages::setExpandButtonVisible (bool) {}
TabbedPagesBar::Orientation TabbedPages::getOrientation() const
{
    return tabs->getOrientation();
}
juce::Rectangle<int> TabbedPages::getContentBounds() const
{
    return {};
}
std::unique_ptr<TabbedPagesButton> TabbedPages::createTabButton (const juce::String& name, int)
{
    return std::make_unique<TabbedPagesButton> (name, *tabs);
}
void TabbedPages::paint (juce::Graphics&) {}
void TabbedPages::resized() {}
void TabbedPages::visibilityChanged() {}
void TabbedPages::lookAndFeelChanged() {}

} // namespace cmn
namespace cmn
{
TabbedPagesBar& TabbedPages::getTabbedButtonBar() noexcept
{
    return *tabs;
}
} // namespace cmn
