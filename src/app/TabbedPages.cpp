#include "app/TabbedPages.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
/** The property that marks a page for deletion together with the pages. */
const juce::Identifier deleteByTabComponent ("deleteByTabComp_");

constexpr int visibilityCheckMs = 20;
} // namespace

/** The strip, which hands its selection, right clicks and buttons to the pages. */
class TabbedPages::ButtonBar : public TabbedPagesBar
{
public:
    explicit ButtonBar (TabbedPages& ownerPages) : owner (ownerPages) {}

    void currentTabChanged (int index, const juce::String&) override { owner.showPageOfTab (index); }

    void popupMenuClickOnTab (int index, const juce::String& name) override { owner.popupMenuClickOnTab (index, name); }

    std::unique_ptr<TabbedPagesButton> createTabButton (const juce::String& name, int index) override
    {
        return owner.createTabButton (name, index);
    }

private:
    TabbedPages& owner;
};

/** Shows the page once the pages are on screen, which a page added before that could miss. */
class TabbedPages::InitialPanelVisiblityChecker : public juce::Timer
{
public:
    explicit InitialPanelVisiblityChecker (TabbedPages& ownerPages) : owner (&ownerPages)
    {
        startTimer (visibilityCheckMs);
    }

    void timerCallback() override
    {
        if (owner == nullptr)
            return stopTimer();

        if (! owner->isShowing() && ! owner->isOnDesktop())
            return;

        stopTimer();

        if (auto* page = owner->panelComponent.get(); page != nullptr && ! page->isVisible())
            page->setVisible (true);
    }

private:
    juce::Component::SafePointer<TabbedPages> owner;
};

TabbedPages::TabbedPages()
    : tabs (std::make_unique<ButtonBar> (*this)),
      visibilityChecker (std::make_unique<InitialPanelVisiblityChecker> (*this))
{
    addAndMakeVisible (*tabs);
}

TabbedPages::~TabbedPages()
{
    visibilityChecker = nullptr;
    clearTabs();
    tabs = nullptr;
}

TabbedPagesBar& TabbedPages::getTabbedButtonBar() noexcept
{
    return *tabs;
}

int TabbedPages::addTab (const juce::String& name, juce::Component* page, bool deleteWhenRemoved)
{
    contentComponents.add (page);

    if (page != nullptr && deleteWhenRemoved)
        page->getProperties().set (deleteByTabComponent, true);

    const auto index = tabs->addTab (name);

    if (index < 0)
        contentComponents.removeLast();

    resized();
    return index;
}

juce::Component* TabbedPages::getPageComponent (int index) const
{
    return juce::isPositiveAndBelow (index, contentComponents.size()) ? contentComponents[index].get() : nullptr;
}

void TabbedPages::deleteIfMarked (juce::Component* page)
{
    if (page != nullptr && (bool) page->getProperties().getWithDefault (deleteByTabComponent, false))
        delete page;
}

void TabbedPages::clearTabs()
{
    if (auto* shown = panelComponent.get())
    {
        shown->setVisible (false);
        removeChildComponent (shown);
        panelComponent = nullptr;
    }

    tabs->clearTabs();

    for (auto& page : contentComponents)
        deleteIfMarked (page.get());

    contentComponents.clear();
}

void TabbedPages::setTabName (int index, const juce::String& name)
{
    tabs->setTabName (index, name);
}

int TabbedPages::getCurrentTabIndex() const
{
    return tabs->getCurrentTabIndex();
}

void TabbedPages::setCurrentTabIndex (int index)
{
    tabs->setCurrentTabIndex (index, true);
}

int TabbedPages::getNumTabs() const
{
    return tabs->getNumTabs();
}

void TabbedPages::setTabBarDepth (int depth)
{
    if (std::exchange (tabDepth, depth) != depth)
        resized();
}

void TabbedPages::setOutline (int thickness)
{
    outlineThickness = thickness;
    resized();
    repaint();
}

void TabbedPages::setEdgeIndent (int indent)
{
    edgeIndent = indent;
    resized();
}

void TabbedPages::setAnimating (bool isAnimatingNow)
{
    animating = isAnimatingNow;
    tabs->setAnimating (isAnimatingNow);
}

void TabbedPages::setPanelButtons (int collapseIconId, int expandIconId)
{
    tabs->setPanelButtons (collapseIconId, expandIconId);
}

void TabbedPages::setExpandButtonVisible (bool shouldBeVisible)
{
    tabs->setExpandButtonVisible (shouldBeVisible);
}

TabbedPagesBar::Orientation TabbedPages::getOrientation() const
{
    return tabs->getOrientation();
}

std::unique_ptr<TabbedPagesButton> TabbedPages::createTabButton (const juce::String& name, int)
{
    return std::make_unique<TabbedPagesButton> (name, *tabs);
}

//==============================================================================
void TabbedPages::showPageOfTab (int index)
{
    auto* page = getPageComponent (index);

    if (! juce::isPositiveAndBelow (index, contentComponents.size()))
        return;

    if (page != panelComponent.get())
    {
        if (auto* old = panelComponent.get())
        {
            old->setVisible (false);
            removeChildComponent (old);
        }

        panelComponent = page;

        if (page != nullptr)
        {
            addAndMakeVisible (page);
            page->toFront (true);
        }

        repaint();
    }

    resized();
    currentTabChanged (index, tabs->getTabName (index));
}

juce::Rectangle<int> TabbedPages::getContentBounds() const
{
    using Orientation = TabbedPagesBar::Orientation;

    auto content = getLocalBounds();
    const auto orientation = tabs->getOrientation();
    const auto vertical = tabs->isVertical();
    const auto depth = std::min (tabDepth, vertical ? content.getWidth() : content.getHeight());

    auto border = juce::BorderSize<int> (outlineThickness);

    switch (orientation)
    {
        case Orientation::tabsAtTop:
            content.removeFromTop (depth);
            border.setTop (0);
            break;
        case Orientation::tabsAtBottom:
            content.removeFromBottom (depth);
            border.setBottom (0);
            break;
        case Orientation::tabsAtLeft:
            content.removeFromLeft (depth);
            border.setLeft (0);
            break;
        case Orientation::tabsAtRight:
            content.removeFromRight (depth);
            border.setRight (0);
            break;
    }

    return border.subtractedFrom (content).reduced (edgeIndent);
}

void TabbedPages::resized()
{
    using Orientation = TabbedPagesBar::Orientation;

    auto bounds = getLocalBounds();
    const auto vertical = tabs->isVertical();
    const auto depth = std::min (tabDepth, vertical ? bounds.getWidth() : bounds.getHeight());

    switch (tabs->getOrientation())
    {
        case Orientation::tabsAtTop:
            tabs->setBounds (bounds.removeFromTop (depth));
            break;
        case Orientation::tabsAtBottom:
            tabs->setBounds (bounds.removeFromBottom (depth));
            break;
        case Orientation::tabsAtLeft:
            tabs->setBounds (bounds.removeFromLeft (depth));
            break;
        case Orientation::tabsAtRight:
            tabs->setBounds (bounds.removeFromRight (depth));
            break;
    }

    const auto content = getContentBounds();

    for (auto& page : contentComponents)
        if (auto* component = page.get())
            component->setBounds (content);

    // A docking panel collapsed to its strip leaves no room, and shows no page.
    if (auto* shown = panelComponent.get())
        shown->setVisible (content.getWidth() >= 1 && content.getHeight() >= 1);
}

void TabbedPages::paint (juce::Graphics& g)
{
    const auto& look = currentLookAndFeel();
    g.fillAll (look.controlBackgroundColour);

    if (outlineThickness > 0)
    {
        g.setColour (look.outlineColour);
        BaseLookAndFeel::drawBorderLines (g, getWidth(), getHeight(), juce::BorderSize<int> (outlineThickness));
    }
}

void TabbedPages::visibilityChanged()
{
    for (auto& page : contentComponents)
        if (auto* component = page.get())
            component->setVisible (isVisible());
}

void TabbedPages::lookAndFeelChanged()
{
    for (auto& page : contentComponents)
        if (auto* component = page.get(); component != nullptr && component->getParentComponent() != this)
            component->sendLookAndFeelChange();
}

} // namespace cmn
