#include "app/TabbedPagesButton.h"

#include "app/TabbedPagesBar.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/DrawUtils.h"

namespace cmn
{

namespace
{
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

/** Text on a strip at the left reads upwards, at the right downwards. */
juce::AffineTransform getTextTransform (TabbedPagesBar::Orientation orientation, juce::Rectangle<float> area)
{
    using enum DrawUtils::TextDirection;
    return DrawUtils::getTextTransform (orientation == TabbedPagesBar::Orientation::tabsAtLeft    ? upwards
                                        : orientation == TabbedPagesBar::Orientation::tabsAtRight ? downwards
                                                                                                  : across,
                                        area);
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

} // namespace cmn
