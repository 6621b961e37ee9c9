#include "app/TabbedPagesBar.h"

#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr float panelButtonIconScale = 0.26f;
} // namespace

juce::Rectangle<int> TabbedPagesBar::getInnerEdge (Orientation orientation, juce::Rectangle<int> area, int pixels)
{
    switch (orientation)
    {
        case Orientation::tabsAtBottom:
            return area.removeFromTop (pixels);
        case Orientation::tabsAtLeft:
            return area.removeFromRight (pixels);
        case Orientation::tabsAtRight:
            return area.removeFromLeft (pixels);
        case Orientation::tabsAtTop:
            break;
    }

    return area.removeFromBottom (pixels);
}

//==============================================================================
/** Stands just behind the selected tab and draws the line between the strip and the pages, which the tab covers. */
class TabbedPagesBar::BehindFrontTabComp : public juce::Component, public juce::Button::Listener
{
public:
    explicit BehindFrontTabComp (TabbedPagesBar& ownerBar) : owner (ownerBar)
    {
        setInterceptsMouseClicks (false, false);
    }

    void paint (juce::Graphics& g) override
    {
        g.setColour (currentLookAndFeel().outlineColour);
        g.fillRect (getInnerEdge (owner.getOrientation(), getLocalBounds(), 1));
    }

    void enablementChanged() override { repaint(); }
    void buttonClicked (juce::Button*) override { owner.showExtraItemsMenu(); }

private:
    TabbedPagesBar& owner;
};

TabbedPagesBar::TabbedPagesBar() : behindFrontTab (std::make_unique<BehindFrontTabComp> (*this))
{
    setInterceptsMouseClicks (false, true);
    setFocusContainerType (FocusContainerType::keyboardFocusContainer);
    addAndMakeVisible (*behindFrontTab);
}

TabbedPagesBar::~TabbedPagesBar()
{
    tabs.clear();
}

int TabbedPagesBar::addTab (const juce::String& name)
{
    if (name.isEmpty())
        return -1;

    const auto index = getNumTabs();
    auto* selected = getTabButton (currentTabIndex);

    tabs.push_back ({ createTabButton (name, index), name });
    auto& button = *tabs.back().button;
    addAndMakeVisible (button, index);

    currentTabIndex = indexOfTabButton (selected);
    resized();

    if (currentTabIndex < 0)
        setCurrentTabIndex (0, true);

    return index;
}

void TabbedPagesBar::clearTabs()
{
    tabs.clear();
    extraTabsButton = nullptr;
    setCurrentTabIndex (-1, true);
}

void TabbedPagesBar::setCurrentTabIndex (int index, bool sendChangeMessage)
{
    if (! juce::isPositiveAndBelow (index, getNumTabs()))
    {
        index = -1;

        if (collapseButton != nullptr)
            collapseButton->setVisible (false);
    }

    currentTabIndex = index;

    for (size_t tab = 0; tab < tabs.size(); ++tab)
        tabs[tab].button->setFrontTab ((int) tab == index);

    resized();

    if (sendChangeMessage)
        ChangeBroadcaster::sendChangeMessage();

    const auto name = getTabName (index);
    const juce::Component::SafePointer<TabbedPagesBar> alive (this);

    for (auto* listener : juce::Array<Listener*> (listeners))
        if (alive != nullptr && listeners.contains (listener))
            listener->currentTabChanged (index, name);

    if (alive != nullptr)
        currentTabChanged (index, name);
}

juce::String TabbedPagesBar::getCurrentTabName() const
{
    return getTabName (currentTabIndex);
}

TabbedPagesButton* TabbedPagesBar::getTabButton (int index) const
{
    return juce::isPositiveAndBelow (index, getNumTabs()) ? tabs[(size_t) index].button.get() : nullptr;
}

int TabbedPagesBar::indexOfTabButton (const TabbedPagesButton* button) const
{
    const auto found =
        std::ranges::find_if (tabs, [button] (const TabInfo& tab) { return tab.button.get() == button; });
    return button != nullptr && found != tabs.end() ? (int) std::distance (tabs.begin(), found) : -1;
}

juce::String TabbedPagesBar::getTabName (int index) const
{
    return juce::isPositiveAndBelow (index, getNumTabs()) ? tabs[(size_t) index].name : juce::String();
}

void TabbedPagesBar::setTabName (int index, const juce::String& name)
{
    if (! juce::isPositiveAndBelow (index, getNumTabs()) || tabs[(size_t) index].name == name)
        return;

    tabs[(size_t) index].name = name;
    tabs[(size_t) index].button->setButtonText (name);
    resized();
}

void TabbedPagesBar::setOrientation (Orientation newOrientation)
{
    orientation = newOrientation;

    for (auto* child : getChildren())
        child->resized();

    resized();
}

bool TabbedPagesBar::isVertical() const noexcept
{
    return orientation == Orientation::tabsAtLeft || orientation == Orientation::tabsAtRight;
}

void TabbedPagesBar::setMinimumTabScaleFactor (double scale)
{
    minimumScale = scale;
    resized();
}

void TabbedPagesBar::setPanelButtons (int collapseIconId, int expandIconId)
{
    const auto makeButton = [this] (int iconId, const char* tooltip)
    {
        auto button = std::make_unique<SvgDrawableButton> (iconId, panelButtonIconScale,
                                                           juce::DrawableButton::ImageFitted, 1.0f, false);
        button->setWantsKeyboardFocus (false);
        button->setTooltip (juce::translate (tooltip));
        button->addListener (this);
        addAndMakeVisible (*button);
        return button;
    };

    collapseButton = makeButton (collapseIconId, "Collapse panel");
    expandButton = makeButton (expandIconId, "Expand panel");
    resized();
}

void TabbedPagesBar::setExpandButtonVisible (bool shouldBeVisible)
{
    if (expandButton != nullptr)
    {
        expandButton->setVisible (shouldBeVisible);
        resized();
    }
}

juce::Button* TabbedPagesBar::getCollapseButton() const noexcept
{
    return collapseButton.get();
}

juce::Button* TabbedPagesBar::getExpandButton() const noexcept
{
    return expandButton.get();
}

void TabbedPagesBar::setAnimating (bool isAnimatingNow)
{
    if (std::exchange (animating, isAnimatingNow) != isAnimatingNow)
        resized();
}

void TabbedPagesBar::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void TabbedPagesBar::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void TabbedPagesBar::callCollapseRequested()
{
    for (auto* listener : juce::Array<Listener*> (listeners))
        if (listeners.contains (listener))
            listener->panelCollapseRequested();
}

void TabbedPagesBar::callExpandRequested()
{
    for (auto* listener : juce::Array<Listener*> (listeners))
        if (listeners.contains (listener))
            listener->panelExpandRequested();
}

//==============================================================================
juce::PopupMenu TabbedPagesBar::createExtraItemsMenu() const
{
    juce::PopupMenu menu;

    for (int index = 0; index < getNumTabs(); ++index)
        if (! tabs[(size_t) index].button->isVisible())
            menu.addItem (index + 1, tabs[(size_t) index].name, true, index == currentTabIndex);

    if (collapseButton != nullptr && currentTabIndex >= 0 && ! collapseButton->isVisible())
        menu.addItem (getNumTabs() + 1, collapseButton->getTooltip());

    return menu;
}

void TabbedPagesBar::showExtraItemsMenu()
{
    const auto options = juce::PopupMenu::Options().withTargetComponent (extraTabsButton.get());

    createExtraItemsMenu().showMenuAsync (options,
                                          [alive = juce::Component::SafePointer<TabbedPagesBar> (this)] (int result)
                                          {
                                              if (alive != nullptr)
                                                  alive->handleExtraItemsMenuResult (result);
                                          });
}

void TabbedPagesBar::handleExtraItemsMenuResult (int result)
{
    if (result <= 0)
        return;

    if (result <= getNumTabs())
        setCurrentTabIndex (result - 1, true);
    else
        callCollapseRequested();
}

//==============================================================================
void TabbedPagesBar::handleTabClick (TabbedPagesButton& button, const juce::ModifierKeys& modifiers)
{
    const auto index = indexOfTabButton (&button);

    if (modifiers.isPopupMenu())
        return popupMenuClickOnTab (index, getTabName (index));

    if (index != currentTabIndex)
        setCurrentTabIndex (index, true);
    else
        callCollapseRequested();
}

void TabbedPagesBar::buttonClicked (juce::Button* button)
{
    if (button == collapseButton.get())
        callCollapseRequested();
    else if (button == expandButton.get())
        callExpandRequested();
}

std::unique_ptr<TabbedPagesButton> TabbedPagesBar::createTabButton (const juce::String& name, int)
{
    return std::make_unique<TabbedPagesButton> (name, *this);
}

TabbedPagesBar::Overflow TabbedPagesBar::measureTabs (int depth, int length, int overlap)
{
    auto total = std::max (0, overlap);

    for (auto& tab : tabs)
    {
        total += tab.button->getBestTabLength (depth) - overlap;
        tab.button->overlapPixels = std::max (0, overlap / 2);
    }

    if (collapseButton != nullptr && currentTabIndex >= 0)
        total += depth;

    auto scale = total > length ? std::max (minimumScale, (double) length / total) : 1.0;

    if ((int) (total * scale) <= length || animating)
        return { getNumTabs(), scale, false };

    auto position = 0;
    placeExtraTabsButton (position);

    auto counted = 0;
    auto numVisible = 0;

    for (auto& tab : tabs)
    {
        const auto best = tab.button->getBestTabLength (depth);

        if (numVisible > 0 && (counted + best) * minimumScale > position)
        {
            counted += overlap;
            break;
        }

        counted += best - overlap;
        ++numVisible;
    }

    scale = std::max (minimumScale, counted > 0 ? (double) position / counted : 1.0);
    return { numVisible, scale, true };
}

void TabbedPagesBar::placeExtraTabsButton (int& positionAlongStrip)
{
    if (extraTabsButton == nullptr)
    {
        extraTabsButton.reset (getLookAndFeel().createTabBarExtrasButton());
        extraTabsButton->setAlwaysOnTop (true);
        extraTabsButton->setTriggeredOnMouseDown (true);
        extraTabsButton->setTooltip (juce::translate ("More..."));
        extraTabsButton->addListener (behindFrontTab.get());
        addAndMakeVisible (*extraTabsButton);
    }

    constexpr float buttonShare = 0.7f;
    constexpr int edgeGap = 4;
    const auto size = std::min (juce::roundToInt ((float) getHeight() * buttonShare),
                                juce::roundToInt ((float) getWidth() * buttonShare));
    const auto centre = isVertical() ? juce::Point<int> (getWidth() / 2, getHeight() - size / 2 - edgeGap)
                                     : juce::Point<int> (getWidth() - size / 2 - edgeGap, getHeight() / 2);

    extraTabsButton->setSize (size, size);
    extraTabsButton->setCentrePosition (centre);
    positionAlongStrip = isVertical() ? centre.y : centre.x;
}

void TabbedPagesBar::placeTabs (const Overflow& overflow, int depth, int overlap)
{
    auto position = 0;

    for (int index = 0; index < getNumTabs(); ++index)
    {
        auto& button = *tabs[(size_t) index].button;

        if (index >= overflow.numVisible)
        {
            button.setVisible (false);
            continue;
        }

        const auto length = juce::roundToInt (overflow.scale * button.getBestTabLength (depth));
        juce::Desktop::getInstance().getAnimator().cancelAnimation (&button, false);
        button.setBounds (isVertical() ? juce::Rectangle<int> (0, position, depth, length)
                                       : juce::Rectangle<int> (position, 0, length, depth));
        button.toBack();
        button.setVisible (true);
        position += length - overlap;
    }
}

void TabbedPagesBar::placePanelButtons (bool overflowed, int depth)
{
    if (collapseButton != nullptr && currentTabIndex >= 0)
    {
        collapseButton->setVisible (! overflowed);
        collapseButton->setBounds (isVertical() ? juce::Rectangle<int> (0, getHeight() - depth, depth, depth)
                                                : juce::Rectangle<int> (getWidth() - depth, 0, depth, depth));
    }

    if (expandButton != nullptr && expandButton->isVisible())
        expandButton->setBounds (isVertical()
                                     ? juce::Rectangle<int> (0, getHeight() - getWidth() * 4 / 3, depth, depth)
                                     : juce::Rectangle<int> (getWidth() - getHeight() * 4 / 3, 0, depth, depth));
}

void TabbedPagesBar::resized()
{
    auto& look = getLookAndFeel();
    const auto depth = isVertical() ? getWidth() : getHeight();
    const auto length = isVertical() ? getHeight() : getWidth();
    const auto overlap = look.getTabButtonOverlap (depth) + 2 * look.getTabButtonSpaceAroundImage();

    const auto overflow = measureTabs (depth, length, overlap);

    if (! overflow.overflowed)
        extraTabsButton = nullptr;

    placeTabs (overflow, depth, overlap);
    placePanelButtons (overflow.overflowed, depth);

    behindFrontTab->setBounds (getLocalBounds());

    if (auto* front = getTabButton (currentTabIndex); front != nullptr && front->isVisible())
    {
        front->toFront (false);
        behindFrontTab->toBehind (front);
    }
}

void TabbedPagesBar::lookAndFeelChanged()
{
    extraTabsButton = nullptr;
    resized();
}

} // namespace cmn
