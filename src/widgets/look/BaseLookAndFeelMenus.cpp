#include "base/Deliverable.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <span>

namespace cmn
{

namespace
{
constexpr float itemHeightInLines = 1.3f;
constexpr float inactiveOpacity = 0.3f;
constexpr int itemPadding = 3;

void drawSeparator (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour)
{
    g.setColour (colour.withMultipliedAlpha (0.5f));
    g.fillRect (area.reduced (5, 0).withTrimmedTop (area.getHeight() / 2 - 1).removeFromTop (1));
}

void drawSubMenuArrow (juce::Graphics& g, juce::Rectangle<float> strip, float size)
{
    const auto x = strip.getX(), y = strip.getCentreY();

    juce::Path arrow;
    arrow.addTriangle (x, y - size * 0.5f, x, y + size * 0.5f, x + size * 0.6f, y);
    g.fillPath (arrow);
}
} // namespace

juce::Path BaseLookAndFeel::getTickPath (float height) const
{
    constexpr juce::Point<float> corners[] { { 6.338f, 4.647f }, { 7.749f, 3.942f }, { 9.72f, 7.884f },
                                             { 8.309f, 7.884f }, { 12.251f, 0.0f },  { 13.662f, 0.705f },
                                             { 9.014f, 10.0f } };
    juce::Path tick;
    tick.startNewSubPath (corners[0]);

    for (const auto corner : std::span (corners).subspan (1))
        tick.lineTo (corner);

    tick.closeSubPath();
    tick.scaleToFit (0.0f, 0.0f, 2.0f * height, height, true);
    return tick;
}

void BaseLookAndFeel::drawTick (juce::Graphics& g, juce::Rectangle<float> area) const
{
    const auto tick = getTickPath (1.0f);
    g.fillPath (tick, tick.getTransformToScaleToFit (area, true));
}

void BaseLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (menuColours.background);
    g.setColour (menuColours.outline);
    g.drawRect (0, 0, width, height);
}

void BaseLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                         bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                         const juce::String& text, const juce::String& shortcutKeyText,
                                         const juce::Drawable* icon, const juce::Colour* itemColour)
{
    if (isSeparator)
    {
        drawSeparator (g, area, menuColours.separator);
        return;
    }

    auto row = area.reduced (1);
    auto colour = itemColour != nullptr ? *itemColour : menuColours.text;

    if (isHighlighted)
    {
        g.setColour (menuColours.highlightedBackground);
        g.fillRect (row);
        colour = menuColours.highlightedText;
    }

    const auto opacity = isActive ? 1.0f : inactiveOpacity;
    const auto menuFont = getPopupMenuFont();
    const auto font =
        menuFont.withHeight (std::min (menuFont.getHeight(), (float) area.getHeight() / itemHeightInLines));
    const auto iconArea = row.removeFromLeft (row.getHeight() * 5 / 4).reduced (itemPadding).toFloat();

    g.setColour (colour.withMultipliedAlpha (opacity));

    if (icon != nullptr)
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          opacity);
    else if (isTicked)
        drawTick (g, iconArea.reduced (0.0f, iconArea.getHeight() / 8.0f));

    if (hasSubMenu)
    {
        const auto arrowSize = 0.6f * menuFont.getAscent();
        drawSubMenuArrow (g, row.removeFromRight ((int) arrowSize).toFloat(), arrowSize);
    }

    row.removeFromRight (itemPadding);
    g.setFont (font);
    g.drawFittedText (text, row, juce::Justification::centredLeft, 1);

    g.setFont (font.withHeight (font.getHeight() * 0.8f).withHorizontalScale (0.95f));
    g.drawText (shortcutKeyText, row, juce::Justification::centredRight, true);
}

void BaseLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                  const juce::String& name)
{
    g.setFont (boldFont);
    g.setColour (menuColours.headerText);
    g.drawFittedText (name, area.withTrimmedLeft (12).withTrimmedRight (4), juce::Justification::centred, 1);
}

void BaseLookAndFeel::drawMenuBarBackground (juce::Graphics& g, int width, int height, bool, juce::MenuBarComponent&)
{
    drawPopupMenuBackground (g, width, height);
}

int BaseLookAndFeel::getDefaultMenuBarHeight()
{
    return juce::roundToInt (baseFont.getHeight() * 4.0f / 3.0f);
}

//==============================================================================
// JUCE's menus ask with their options, which change nothing here.

void BaseLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height, const MenuOptions&)
{
    drawPopupMenuBackground (g, width, height);
}

void BaseLookAndFeel::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    bool isHighlighted, const juce::PopupMenu::Item& item,
                                                    const MenuOptions&)
{
    // An item that only names a sub-menu shows its arrow even while the sub-menu is empty.
    const auto hasSubMenu = item.subMenu != nullptr && (item.itemID == 0 || item.subMenu->getNumItems() > 0);

    drawPopupMenuItem (g, area, item.isSeparator, item.isEnabled, isHighlighted, item.isTicked, hasSubMenu, item.text,
                       item.shortcutKeyDescription, item.image.get(),
                       item.colour != juce::Colour() ? &item.colour : nullptr);
}

void BaseLookAndFeel::drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                             const juce::String& name, const MenuOptions&)
{
    drawPopupMenuSectionHeader (g, area, name);
}

void BaseLookAndFeel::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    const auto w = (float) width, h = (float) height;

    g.setGradientFill ({ menuColours.background, 0.0f, h * 0.5f, menuColours.background.withAlpha (0.0f), 0.0f,
                         isScrollUpArrow ? h : 0.0f, false });
    g.fillRect (1, 1, width - 2, height - 2);

    const auto halfWidth = h * 0.3f;
    const auto base = h * (isScrollUpArrow ? 0.6f : 0.3f), point = h * (isScrollUpArrow ? 0.3f : 0.6f);

    juce::Path arrow;
    arrow.addTriangle (w * 0.5f - halfWidth, base, w * 0.5f + halfWidth, base, w * 0.5f, point);
    g.setColour (menuColours.text.withAlpha ((juce::uint8) 0x80));
    g.fillPath (arrow);
}

void BaseLookAndFeel::drawPopupMenuUpDownArrowWithOptions (juce::Graphics& g, int width, int height,
                                                           bool isScrollUpArrow, const MenuOptions&)
{
    drawPopupMenuUpDownArrow (g, width, height, isScrollUpArrow);
}

void BaseLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                                 int& idealWidth, int& idealHeight)
{
    constexpr int separatorWidth = 50, separatorHeight = 10;

    if (isSeparator)
    {
        idealWidth = separatorWidth;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : separatorHeight;
        return;
    }

    auto font = getPopupMenuFont();

    if (standardMenuItemHeight < 1)
    {
        idealHeight = juce::roundToInt (font.getHeight() * itemHeightInLines);
    }
    else
    {
        idealHeight = standardMenuItemHeight;
        font.setHeight (std::min (font.getHeight(), (float) standardMenuItemHeight / itemHeightInLines));
    }

    idealWidth = font.getStringWidth (text) + 2 * idealHeight;
}

void BaseLookAndFeel::getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator,
                                                            int standardMenuItemHeight, int& idealWidth,
                                                            int& idealHeight, const MenuOptions&)
{
    getIdealPopupMenuItemSize (text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
}

int BaseLookAndFeel::getPopupMenuBorderSize()
{
    constexpr int border = 2;
    return border;
}

//==============================================================================
// The menu bar

int BaseLookAndFeel::getMenuBarItemWidth (juce::MenuBarComponent& bar, int itemIndex, const juce::String& itemText)
{
    return getMenuBarFont (bar, itemIndex, itemText).getStringWidth (itemText) + bar.getHeight();
}

void BaseLookAndFeel::drawMenuBarItem (juce::Graphics& g, int width, int height, int itemIndex,
                                       const juce::String& itemText, bool isMouseOverItem, bool isMenuOpen, bool,
                                       juce::MenuBarComponent& bar)
{
    if (! bar.isEnabled())
    {
        g.setColour (menuColours.text.withMultipliedAlpha (0.5f));
    }
    else if (isMenuOpen || isMouseOverItem)
    {
        g.fillAll (menuColours.highlightedBackground);
        g.setColour (menuColours.highlightedText);
    }
    else
    {
        g.setColour (menuColours.text);
    }

    g.setFont (getMenuBarFont (bar, itemIndex, itemText));
    g.drawFittedText (itemText, 0, 0, width, height, juce::Justification::centred, 1);
}

juce::Component* BaseLookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    if (options.getParentComponent() != nullptr || ! linkedDeliverable.isPlugIn)
        return options.getParentComponent();

    // Several editors may be open at once, and a call-out may be a window of its own: a menu stays with its target.
    if (auto* target = options.getTargetComponent())
        return target->findParentComponentOfClass<juce::AudioProcessorEditor>();

    // A sub-menu has no target, and belongs with the menu that is open.
    const auto* modal = juce::Component::getCurrentlyModalComponent();
    return modal != nullptr && modal->isOnDesktop() ? nullptr : findMainComponent();
}

} // namespace cmn
