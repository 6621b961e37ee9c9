#include "app/BaseDockingPanel.h"

#include "base/AppServices.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

#include "res/Icons.h"

namespace cmn
{

namespace
{
constexpr int autoHideCheckMs = 250;
constexpr int slideMs = 100;
constexpr double slideStartSpeed = 3.0, slideEndSpeed = 0.0;
constexpr int innerEdgeLine = 2;

struct PanelIcons
{
    int collapse, expand;
};

/** Each points the way that the panel goes. */
PanelIcons getPanelIcons (BaseDockingPanel::Side side)
{
    switch (side)
    {
        case BaseDockingPanel::Side::left:
            return { res::iconPanelLeft, res::iconPanelRight };
        case BaseDockingPanel::Side::right:
            return { res::iconPanelRight, res::iconPanelLeft };
        case BaseDockingPanel::Side::bottom:
            return { res::iconPanelDown, res::iconPanelUp };
        case BaseDockingPanel::Side::top:
            break;
    }

    return { res::iconClose, 0 };
}

bool isAcross (BaseDockingPanel::Side side)
{
    return side == BaseDockingPanel::Side::left || side == BaseDockingPanel::Side::right;
}

/** One animator for all panels, which lives while any panel does. */
struct SharedAnimator
{
    static juce::ComponentAnimator& acquire()
    {
        if (users++ == 0)
            animator = std::make_unique<juce::ComponentAnimator>();

        return *animator;
    }

    static void release()
    {
        if (--users == 0)
            animator = nullptr;
    }

    static juce::ComponentAnimator& get() { return *animator; }

    static inline int users = 0;
    static inline std::unique_ptr<juce::ComponentAnimator> animator;
};
} // namespace

/** The pages, which take their tab buttons from the panel. */
class BaseDockingPanel::DockingPanelTabbedPages : public TabbedPages
{
public:
    explicit DockingPanelTabbedPages (BaseDockingPanel& ownerPanel) : owner (ownerPanel) {}

    std::unique_ptr<TabbedPagesButton> createTabButton (const juce::String& name, int) override
    {
        return owner.createTabButton (getTabbedButtonBar(), name);
    }

private:
    BaseDockingPanel& owner;
};

/** Hears the shared animator while it moves this panel. */
class BaseDockingPanel::PanelAnimator : public juce::ChangeListener
{
public:
    explicit PanelAnimator (BaseDockingPanel& ownerPanel) : owner (ownerPanel) {}

    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        if (! SharedAnimator::get().isAnimating (&owner))
        {
            stopListening();
            owner.animationFinished();
        }
    }

    void startListening() { SharedAnimator::get().addChangeListener (this); }
    void stopListening() { SharedAnimator::get().removeChangeListener (this); }

private:
    BaseDockingPanel& owner;
};

BaseDockingPanel::BaseDockingPanel (juce::Component* parentToDockIn)
    : parent (parentToDockIn),
      pages (std::make_unique<DockingPanelTabbedPages> (*this)),
      animatorListener (std::make_unique<PanelAnimator> (*this))
{
    SharedAnimator::acquire();
    setOpaque (true);

    pages->setOutline (0);
    pages->setTabBarDepth (getCollapsedThickness());
    pages->getTabbedButtonBar().setMinimumTabScaleFactor (1.0);
    addAndMakeVisible (*pages);
}

BaseDockingPanel::~BaseDockingPanel()
{
    pages->getTabbedButtonBar().removeListener (this);
    stopTimer();
    animatorListener->stopListening();
    SharedAnimator::get().cancelAnimation (this, false);
    SharedAnimator::release();
    listeners.clear();
    pages = nullptr;
}

TabbedPages& BaseDockingPanel::getPages() noexcept
{
    return *pages;
}

bool BaseDockingPanel::arePagesInTransition() const
{
    return pages->isAnimating();
}

void BaseDockingPanel::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void BaseDockingPanel::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

juce::String BaseDockingPanel::getSettingsKey (const char* suffix)
{
    return getPanelName() + suffix;
}

//==============================================================================
void BaseDockingPanel::restoreState (Side newSide)
{
    side = newSide;

    if (parent != nullptr)
        parent->addAndMakeVisible (this);

    int storedState = 0, tab = 0;
    loadState (storedState, tab);

    if (storedState == stateUnset)
        storedState = getDefaultState();

    createPages();

    if (showPanelButtons)
    {
        const auto icons = getPanelIcons (side);
        pages->setPanelButtons (icons.collapse, icons.expand);
    }

    auto& bar = pages->getTabbedButtonBar();

    if (tab >= bar.getNumTabs())
        tab = 0;

    // A collapsed panel may come back with no tab selected.
    if ((storedState == stateExpanded || storedState == stateStoredOnly) && tab < 0)
        tab = 0;

    if (! std::exchange (listeningToTabs, true))
        bar.addListener (this);

    bar.setCurrentTabIndex (tab, true);

    thickness = getDefaultThickness();
    setState (storedState, false, true);
}

void BaseDockingPanel::loadState (int& storedState, int& tab)
{
    if (! persistState)
        return;

    auto& settings = AppServices::get().getSettings();
    storedState = settings.getIntValue (getSettingsKey (".state"), getDefaultState());
    tab = settings.getIntValue (getSettingsKey (".tab"), 0);
}

void BaseDockingPanel::setState (int newState, bool animate, bool notify)
{
    if (newState == state)
        return;

    if (newState == stateExpanded)
        showPanel (animate);
    else if (newState == stateCollapsed)
        hidePanel (animate);
    else if (newState == stateStoredOnly)
        state = stateStoredOnly;

    if (notify)
        triggerAsyncLayout();

    if (persistState)
        AppServices::get().getSettings().setValue (getSettingsKey (".state"), newState);
}

void BaseDockingPanel::showPanel (bool animate)
{
    auto& bar = pages->getTabbedButtonBar();

    {
        const auto wasAnimating = bar.isAnimating();

        if (animate)
            bar.setAnimating (true);

        bar.setOrientation (TabbedPagesBar::Orientation::tabsAtTop);

        if (animate)
            bar.setAnimating (wasAnimating);
    }

    applyThickness (thickness, animate);
    state = stateExpanded;

    if (autoHide)
    {
        if (auto* page = pages->getPageComponent (pages->getCurrentTabIndex()))
        {
            page->setVisible (true);

            if (page->isShowing())
                page->grabKeyboardFocus();

            startTimer (autoHideCheckMs);
        }
    }

    if (showPanelButtons)
        pages->setExpandButtonVisible (false);
}

void BaseDockingPanel::hidePanel (bool animate)
{
    auto& bar = pages->getTabbedButtonBar();
    const auto wasAnimating = bar.isAnimating();

    if (animate)
        bar.setAnimating (true);

    bar.setCurrentTabIndex (-1, false);
    bar.setOrientation (isAcross (side) ? TabbedPagesBar::Orientation::tabsAtRight
                                        : TabbedPagesBar::Orientation::tabsAtTop);

    if (animate)
        bar.setAnimating (wasAnimating);

    applyThickness (getCollapsedThickness(), animate);
    state = stateCollapsed;

    stopTimer();

    if (showPanelButtons)
        pages->setExpandButtonVisible (true);
}

void BaseDockingPanel::triggerAsyncLayout()
{
    postTo (*this,
            [] (BaseDockingPanel& panel)
            {
                for (auto* listener : juce::Array<Listener*> (panel.listeners))
                    if (panel.listeners.contains (listener))
                        listener->panelStateChanged (&panel, panel.state);
            });
}

void BaseDockingPanel::applyThickness (int newThickness, bool animate)
{
    const auto bounds = getBounds();
    const auto across = std::max (0, newThickness);
    juce::Rectangle<int> target;

    switch (side)
    {
        case Side::left:
            target = bounds.withWidth (across);
            break;
        case Side::right:
            target = { std::max (0, bounds.getRight() - newThickness), bounds.getY(), newThickness,
                       bounds.getHeight() };
            break;
        case Side::top:
            target = bounds.withHeight (across);
            break;
        case Side::bottom:
            target = { bounds.getX(), std::max (0, bounds.getBottom() - newThickness), bounds.getWidth(),
                       newThickness };
            break;
    }

    for (auto* listener : juce::Array<Listener*> (listeners))
        if (listeners.contains (listener))
            listener->panelBoundsChanging (this, target, animate);

    if (animate && isShowing())
    {
        pages->setAnimating (true);
        animatorListener->startListening();
        SharedAnimator::get().animateComponent (this, target, 1.0f, slideMs, false, slideStartSpeed, slideEndSpeed);
        return;
    }

    animationFinished();
    animatorListener->stopListening();
    SharedAnimator::get().cancelAnimation (this, false);
    setBounds (target);
}

void BaseDockingPanel::animationFinished()
{
    pages->setAnimating (false);

    if (state == stateCollapsed)
        return;

    if (auto* page = pages->getPageComponent (pages->getCurrentTabIndex()); page != nullptr && page->isShowing())
        page->grabKeyboardFocus();
}

//==============================================================================
void BaseDockingPanel::setAutoHide (bool shouldAutoHide)
{
    if (autoHide == shouldAutoHide)
        return;

    autoHide = shouldAutoHide;

    if (state == stateExpanded)
    {
        if (autoHide && ! isTimerRunning())
            startTimer (autoHideCheckMs);
        else if (! autoHide)
            stopTimer();
    }

    postTo (*this,
            [] (BaseDockingPanel& panel)
            {
                for (auto* listener : juce::Array<Listener*> (panel.listeners))
                    if (panel.listeners.contains (listener))
                        listener->panelAutoHideChanged (&panel, panel.autoHide);
            });
}

bool BaseDockingPanel::hasFocusInside() const
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return focused != nullptr && (focused == this || isParentOf (focused));
}

void BaseDockingPanel::collapseIfFocusLeft()
{
    if (! autoHide || hasFocusInside())
        return;

    // A dialog of the panel's own, such as a menu it opened, keeps it open.
    if (auto* modal = juce::Component::getCurrentlyModalComponent(); modal != nullptr && ! modal->isParentOf (this))
        return;

    setState (stateCollapsed, true, true);
}

void BaseDockingPanel::timerCallback()
{
    collapseIfFocusLeft();
}

bool BaseDockingPanel::keyPressed (const juce::KeyPress& key)
{
    if (! autoHide || key != juce::KeyPress::escapeKey)
        return false;

    setState (stateCollapsed, true, true);
    return true;
}

//==============================================================================
void BaseDockingPanel::panelCollapseRequested()
{
    setState (stateCollapsed, true, true);
}

void BaseDockingPanel::panelExpandRequested()
{
    auto& bar = pages->getTabbedButtonBar();

    if (bar.getCurrentTabIndex() < 0)
        bar.setCurrentTabIndex (0, true);
    else
        setState (stateExpanded, true, true);
}

void BaseDockingPanel::currentTabChanged (int index, const juce::String&)
{
    if (state == stateCollapsed)
        setState (stateExpanded, true, true);

    postTo (*this,
            [index] (BaseDockingPanel& panel)
            {
                for (auto* listener : juce::Array<Listener*> (panel.listeners))
                    if (panel.listeners.contains (listener))
                        listener->panelPageChanged (&panel, index);
            });

    if (persistState)
        AppServices::get().getSettings().setValue (getSettingsKey (".tab"), index);
}

//==============================================================================
void BaseDockingPanel::layoutInArea (juce::Rectangle<int>& area, int panelThickness)
{
    if (! isVisible())
        return;

    const auto reserved = (state == stateCollapsed || autoHide) ? getCollapsedThickness() : panelThickness;

    switch (side)
    {
        case Side::left:
            setBounds (area.withWidth (std::min (area.getWidth(), panelThickness)));
            area.removeFromLeft (std::min (area.getWidth(), reserved));
            break;
        case Side::right:
        {
            const auto width = std::min (area.getWidth(), panelThickness);
            setBounds (area.withTrimmedLeft (area.getWidth() - width));
            area.removeFromRight (std::min (area.getWidth(), reserved));
            break;
        }
        case Side::top:
            setBounds (area.withHeight (std::min (area.getHeight(), panelThickness)));
            area.removeFromTop (std::min (area.getHeight(), reserved));
            break;
        case Side::bottom:
        {
            const auto height = std::min (area.getHeight(), panelThickness);
            setBounds (area.withTrimmedTop (area.getHeight() - height));
            area.removeFromBottom (std::min (area.getHeight(), reserved));
            break;
        }
    }
}

int BaseDockingPanel::addPage (const juce::String& name, juce::Component* page, bool deleteWhenRemoved)
{
    if (pages == nullptr)
        return -1;

    const auto index = pages->addTab (name, page, deleteWhenRemoved);
    pages->resized();
    return index;
}

int BaseDockingPanel::getCollapsedThickness()
{
    const auto height = (float) currentLookAndFeel().textHeight;
    return juce::roundToInt ((float) juce::roundToInt (height * 1.7f) + height * 0.03333f);
}

int BaseDockingPanel::getCurrentThickness() const
{
    return (state == stateCollapsed || autoHide) ? getCollapsedThickness() : thickness;
}

int BaseDockingPanel::getCurrentPage() const
{
    return pages->getCurrentTabIndex();
}

void BaseDockingPanel::setCurrentPage (int index)
{
    if (index != getCurrentPage())
        pages->setCurrentTabIndex (index);
}

TabbedPagesButton* BaseDockingPanel::getTabButton (int index) const
{
    return pages->getTabbedButtonBar().getTabButton (index);
}

std::unique_ptr<TabbedPagesButton> BaseDockingPanel::createTabButton (TabbedPagesBar& bar, const juce::String& name)
{
    return std::make_unique<TabbedPagesButton> (name, bar);
}

//==============================================================================
juce::BorderSize<int> BaseDockingPanel::getInnerEdge (int pixels) const
{
    switch (side)
    {
        case Side::left:
            return { 0, 0, 0, pixels };
        case Side::right:
            return { 0, pixels, 0, 0 };
        case Side::top:
            return { 0, 0, pixels, 0 };
        case Side::bottom:
            break;
    }

    return { pixels, 0, 0, 0 };
}

void BaseDockingPanel::resized()
{
    pages->setBounds (getInnerEdge (1).subtractedFrom (getLocalBounds()));

    if (parent != nullptr)
        parent->repaint();
}

void BaseDockingPanel::paint (juce::Graphics& g)
{
    const auto& look = currentLookAndFeel();
    g.fillAll (look.controlBackgroundColour);
    g.setColour (look.outlineColour);
    BaseLookAndFeel::drawBorderLines (g, getWidth(), getHeight(), getInnerEdge (innerEdgeLine));
}

} // namespace cmn
