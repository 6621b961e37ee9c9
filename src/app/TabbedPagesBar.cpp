#include "app/TabbedPagesBar.h"

#include "widgets/controls/SvgDrawableButton.h"

namespace cmn
{

class TabbedPagesBar::BehindFrontTabComp : public juce::Component
{
};

TabbedPagesButton::TabbedPagesButton (const juce::String& name, TabbedPagesBar& ownerBar)
    : juce::Button (name),
      owner (ownerBar)
{
}
TabbedPagesButton::~TabbedPagesButton() = default;
void TabbedPagesButton::setExtraComponent (std::unique_ptr<juce::Component> c, ExtraPlacement p)
{
    extraComponent = std::move (c);
    extraPlacement = p;
}
int TabbedPagesButton::getIndex() const
{
    return owner.indexOfTabButton (this);
}
void TabbedPagesButton::setFrontTab (bool f)
{
    setToggleState (f, juce::dontSendNotification);
}
bool TabbedPagesButton::isFrontTab() const
{
    return getToggleState();
}
void TabbedPagesButton::drawTabText (juce::Graphics&, juce::Rectangle<float>, bool, bool) {}
juce::Rectangle<int> TabbedPagesButton::getActiveArea() const
{
    return getLocalBounds();
}
juce::Rectangle<int> TabbedPagesButton::getTextArea() const
{
    return getLocalBounds();
}
int TabbedPagesButton::getBestTabLength (int depth)
{
    return 2 * depth;
}
void TabbedPagesButton::createTabShape (juce::Path&, bool, bool) {}
void TabbedPagesButton::paintButton (juce::Graphics&, bool, bool) {}
bool TabbedPagesButton::hitTest (int, int)
{
    return true;
}
void TabbedPagesButton::resized() {}
void TabbedPagesButton::childBoundsChanged (juce::Component*) {}
void TabbedPagesButton::clicked (const juce::ModifierKeys&) {}
bool TabbedPagesButton::isVerticalStrip() const
{
    return owner.isVertical();
}
juce::Rectangle<int> TabbedPagesButton::getExtraComponentBounds() const
{
    return {};
}

TabbedPagesBar::TabbedPagesBar() = default;
TabbedPagesBar::~TabbedPagesBar() = default;
int TabbedPagesBar::addTab (const juce::String&)
{
    return -1;
}
void TabbedPagesBar::clearTabs() {}
void TabbedPagesBar::setCurrentTabIndex (int, bool) {}
juce::String TabbedPagesBar::getCurrentTabName() const
{
    return {};
}
TabbedPagesButton* TabbedPagesBar::getTabButton (int) const
{
    return nullptr;
}
int TabbedPagesBar::indexOfTabButton (const TabbedPagesButton*) const
{
    return -1;
}
juce::String TabbedPagesBar::getTabName (int) const
{
    return {};
}
void TabbedPagesBar::setTabName (int, const juce::String&) {}
void TabbedPagesBar::setOrientation (Orientation o)
{
    orientation = o;
}
bool TabbedPagesBar::isVertical() const noexcept
{
    return orientation == Orientation::tabsAtLeft || orientation == Orientation::tabsAtRight;
}
void TabbedPagesBar::setMinimumTabScaleFactor (double s)
{
    minimumScale = s;
}
void TabbedPagesBar::setPanelButtons (int, int) {}
void TabbedPagesBar::setExpandButtonVisible (bool) {}
juce::Button* TabbedPagesBar::getCollapseButton() const noexcept
{
    return collapseButton.get();
}
juce::Button* TabbedPagesBar::getExpandButton() const noexcept
{
    return expandButton.get();
}
void TabbedPagesBar::setAnimating (bool a)
{
    animating = a;
}
void TabbedPagesBar::addListener (Listener* l)
{
    listeners.addIfNotAlreadyThere (l);
}
void TabbedPagesBar::removeListener (Listener* l)
{
    listeners.removeFirstMatchingValue (l);
}
void TabbedPagesBar::showExtraItemsMenu() {}
juce::PopupMenu TabbedPagesBar::createExtraItemsMenu() const
{
    return {};
}
void TabbedPagesBar::handleExtraItemsMenuResult (int) {}
std::unique_ptr<TabbedPagesButton> TabbedPagesBar::createTabButton (const juce::String& name, int)
{
    return std::make_unique<TabbedPagesButton> (name, *this);
}
void TabbedPagesBar::resized() {}
void TabbedPagesBar::lookAndFeelChanged() {}
void TabbedPagesBar::buttonClicked (juce::Button*) {}

} // namespace cmn
