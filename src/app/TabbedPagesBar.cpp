#include "app/TabbedPagesBar.h"

#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr float panelButtonIconScale = 0.26f;

/** The edge of an area that faces the pages. */
juce::Rectangle<int> getInnerEdge (TabbedPagesBar::Orientation orientation, juce::Rectangle<int> area, int pixels)
{
    using Orientation = TabbedPagesBar::Orientation;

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

juce::BorderSize<int> withoutInnerEdge (TabbedPagesBar::Orientation orientation, int pixels)
{
    using Orientation = TabbedPagesBar::Orientation;

    switch (orientation)
    {
        case Orientation::tabsAtBottom:
            return { 0, pixels, pixels, pixels };
        case Orientation::tabsAtLeft:
            return { pixels, pixels, pixels, 0 };
        case Orientation::tabsAtRight:
            return { pixels, 0, pixels, pixels };
        case Orientation::tabsAtTop:
            break;
    }

    return { pixels, pixels, 0, pixels };
}

/** From the text's own coordinates to the tab's: text on a strip at the left reads upwards, at the right downwards. */
juce::AffineTransform getTextTransform (TabbedPagesBar::Orientation orientation, juce::Rectangle<float> area)
{
    constexpr auto quarterTurn = juce::MathConstants<float>::halfPi;

    if (orientation == TabbedPagesBar::Orientation::tabsAtLeft)
        return juce::AffineTransform::rotation (-quarterTurn).translated (area.getBottomLeft());

    if (orientation == TabbedPagesBar::Orientation::tabsAtRight)
        return juce::AffineTransform::rotation (quarterTurn).translated (area.getTopRight());

    return juce::AffineTransform::translation (area.getTopLeft());
}

juce::Path makeTabShape (TabbedPagesBar::Orientation orientation, float w, float h, float i)
{
    using Orientation = TabbedPagesBar::Orientation;
    constexpr float overhang = 4.0f;

    const auto points = [&]() -> std::array<juce::Point<float>, 6>
    {
        switch (orientation)
        {
            case Orientation::tabsAtBottom:
                return { { { 0, 0 },
                           { i, h },
                           { w - i, h },
                           { w, 0 },
                           { w + overhang, -overhang },
                           { -overhang, -overhang } } };
            case Orientation::tabsAtLeft:
                return { { { w, 0 },
                           { 0, i },
                           { 0, h - i },
                           { w, h },
                           { w + overhang, h + overhang },
                           { w + overhang, -overhang } } };
            case Orientation::tabsAtRight:
                return { { { 0, 0 },
                           { w, i },
                           { w, h - i },
                           { 0, h },
                           { -overhang, h + overhang },
                           { -overhang, -overhang } } };
            case Orientation::tabsAtTop:
                break;
        }

        return {
            { { 0, h }, { i, 0 }, { w - i, 0 }, { w, h }, { w + overhang, h + overhang }, { -overhang, h + overhang } }
        };
    }();

    juce::Path path;
    path.startNewSubPath (points[0]);

    for (size_t index = 1; index < points.size(); ++index)
        path.lineTo (points[index]);

    path.closeSubPath();
    return path;
}
} // namespace

//==============================================================================
TabbedPagesButton::TabbedPagesButton (const juce::String& name, TabbedPagesBar& ownerBar)
    : juce::Button (name),
      owner (ownerBar)
{
    setWantsKeyboardFocus (false);
}

TabbedPagesButton::~TabbedPagesButton() = default;

void TabbedPagesButton::setExtraComponent (std::unique_ptr<juce::Component> component, ExtraPlacement placement)
{
    extraComponent = std::move (component);
    extraPlacement = placement;

    if (extraComponent != nullptr)
    {
        addAndMakeVisible (*extraComponent);
        resized();
    }
}

int TabbedPagesButton::getIndex() const
{
    return owner.indexOfTabButton (this);
}

void TabbedPagesButton::setFrontTab (bool isFront)
{
    setToggleState (isFront, juce::dontSendNotification);
}

bool TabbedPagesButton::isFrontTab() const
{
    return getToggleState();
}

bool TabbedPagesButton::isVerticalStrip() const
{
    return owner.isVertical();
}

juce::Rectangle<int> TabbedPagesButton::getActiveArea() const
{
    const auto space = getLookAndFeel().getTabButtonSpaceAroundImage();
    return withoutInnerEdge (owner.getOrientation(), space).subtractedFrom (getLocalBounds());
}

juce::Rectangle<int> TabbedPagesButton::getTextArea() const
{
    auto area = getActiveArea();
    const auto vertical = isVerticalStrip();
    const auto depth = vertical ? area.getWidth() : area.getHeight();

    if (const auto overlap = getLookAndFeel().getTabButtonOverlap (depth); overlap > 0)
        area = vertical ? area.reduced (0, overlap) : area.reduced (overlap, 0);

    if (extraComponent != nullptr)
    {
        const auto extra = getExtraComponentBounds();
        const auto centre = extra.getCentre();
        // Along a strip at the left the text starts at the bottom, at the right at the top.
        const auto textFirst = extraPlacement == ExtraPlacement::afterText;

        if (! vertical)
            area = textFirst ? area.withRight (std::min (area.getRight(), centre.x))
                             : area.withLeft (std::max (area.getX(), centre.x));
        else if (owner.getOrientation() == TabbedPagesBar::Orientation::tabsAtLeft)
            area = textFirst ? area.withTop (std::max (area.getY(), centre.y))
                             : area.withBottom (std::min (area.getBottom(), centre.y));
        else
            area = textFirst ? area.withBottom (std::min (area.getBottom(), centre.y))
                             : area.withTop (std::max (area.getY(), centre.y));
    }

    return area;
}

juce::Rectangle<int> TabbedPagesButton::getExtraComponentBounds() const
{
    if (extraComponent == nullptr)
        return {};

    auto area = getActiveArea();
    const auto vertical = isVerticalStrip();
    const auto size = vertical ? extraComponent->getHeight() : extraComponent->getWidth();
    const auto atStart = extraPlacement == ExtraPlacement::beforeText;

    if (! vertical)
        return atStart ? area.removeFromLeft (size) : area.removeFromRight (size);

    const auto startIsBottom = owner.getOrientation() == TabbedPagesBar::Orientation::tabsAtLeft;
    return atStart == startIsBottom ? area.removeFromBottom (size) : area.removeFromTop (size);
}

int TabbedPagesButton::getBestTabLength (int depth)
{
    const auto& look = currentLookAndFeel();
    const auto textWidth = (int) std::ceil (look.baseFont.getStringWidthFloat (getButtonText()));
    auto length = (3 * (textWidth + 2 * getTabIndent (depth))) / 2;

    if (extraComponent != nullptr)
        length += isVerticalStrip() ? extraComponent->getHeight() : extraComponent->getWidth();

    return juce::jlimit (2 * depth, 8 * depth, length);
}

void TabbedPagesButton::createTabShape (juce::Path& path, bool, bool)
{
    const auto area = getActiveArea();
    const auto vertical = isVerticalStrip();
    const auto indent = (float) getTabIndent (vertical ? area.getWidth() : area.getHeight());

    path = makeTabShape (owner.getOrientation(), (float) area.getWidth(), (float) area.getHeight(), indent);
}

bool TabbedPagesButton::hitTest (int x, int y)
{
    const auto area = getActiveArea();

    if (isVerticalStrip())
    {
        if (juce::isPositiveAndBelow (x, getWidth()) && y >= area.getY() + overlapPixels
            && y < area.getBottom() - overlapPixels)
            return true;
    }
    else if (juce::isPositiveAndBelow (y, getHeight()) && x >= area.getX() + overlapPixels
             && x < area.getRight() - overlapPixels)
    {
        return true;
    }

    juce::Path shape;
    createTabShape (shape, false, false);
    return shape.contains ((float) (x - area.getX()), (float) (y - area.getY()));
}

void TabbedPagesButton::paintButton (juce::Graphics& g, bool isMouseOver, bool isMouseDown)
{
    const auto& look = currentLookAndFeel();
    auto area = getActiveArea();
    const auto front = isFrontTab();

    g.setColour (front         ? look.windowBackgroundColour
                 : isMouseDown ? look.pressedBackgroundColour
                 : isMouseOver ? look.highlightedBackgroundColour
                               : look.controlBackgroundColour);
    g.fillRect (area);

    if (front && ! isVerticalStrip())
    {
        g.setColour (look.outlineColour);

        if (getIndex() > 0)
            g.fillRect (area.removeFromLeft (1));

        g.fillRect (area.removeFromRight (1));
    }

    if (front)
    {
        constexpr int markerAcross = 3, markerAlongSide = 5;
        juce::Rectangle<int> marker;

        switch (owner.getOrientation())
        {
            case TabbedPagesBar::Orientation::tabsAtTop:
                marker = area.withTrimmedTop (1).withHeight (std::min (markerAcross, area.getHeight()));
                break;
            case TabbedPagesBar::Orientation::tabsAtBottom:
                marker = area.withTrimmedBottom (1).removeFromBottom (std::min (markerAcross, area.getHeight()));
                break;
            case TabbedPagesBar::Orientation::tabsAtLeft:
                marker = area.removeFromRight (std::min (markerAlongSide, area.getWidth()));
                break;
            case TabbedPagesBar::Orientation::tabsAtRight:
                marker = area.removeFromLeft (std::min (markerAlongSide, area.getWidth()));
                break;
        }

        if (! marker.isEmpty())
        {
            g.setColour (look.accentColour);
            g.fillRect (marker);
        }
    }

    drawTabText (g, getTextArea().toFloat(), isMouseOver, isMouseDown);
}

void TabbedPagesButton::drawTabText (juce::Graphics& g, juce::Rectangle<float> area, bool isMouseOver, bool isMouseDown)
{
    constexpr int lineDepth = 12;
    const auto& look = currentLookAndFeel();
    const auto vertical = isVerticalStrip();
    const auto enabled = isEnabled() && (getParentComponent() == nullptr || getParentComponent()->isEnabled());
    const auto alpha = ! enabled ? 0.5f : (isFrontTab() || isMouseOver || isMouseDown) ? 1.0f : 0.6f;

    const auto length = vertical ? area.getHeight() : area.getWidth();
    const auto depth = vertical ? area.getWidth() : area.getHeight();

    const juce::Graphics::ScopedSaveState state (g);
    g.addTransform (getTextTransform (owner.getOrientation(), area));
    g.setColour (look.textColour.withMultipliedAlpha (alpha));
    g.setFont (hasKeyboardFocus (false) ? look.underlinedFont : look.baseFont);
    g.drawFittedText (getButtonText(), 0, 0, juce::roundToInt (length), juce::roundToInt (depth),
                      juce::Justification::centred, std::max (1, juce::roundToInt (depth) / lineDepth), 0.0f);
}

void TabbedPagesButton::resized()
{
    if (extraComponent != nullptr)
        extraComponent->setBounds (getExtraComponentBounds());
}

void TabbedPagesButton::childBoundsChanged (juce::Component* child)
{
    if (child == extraComponent.get())
    {
        resized();
        owner.resized();
    }
}

void TabbedPagesButton::clicked (const juce::ModifierKeys& modifiers)
{
    if (onTabClick != nullptr)
        return onTabClick (*this, modifiers);

    owner.handleTabClick (*this, modifiers);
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
