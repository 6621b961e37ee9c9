#include "widgets/controls/AppToolbar.h"

#include "res/Icons.h"
#include "widgets/controls/ToolbarDock.h"

#include <functional>
#include <numeric>

namespace cmn
{

namespace
{
constexpr int smallestSpacer = 4, largestSpacer = 32768, moreButtonGap = 4;
constexpr float iconOpacity = 0.9f, standardEdgeProportion = 0.15f;

bool isSpacer (const juce::Component& item)
{
    return dynamic_cast<const AppToolbar::Spacer*> (&item) != nullptr;
}
} // namespace

AppToolbar::Spacer::Spacer (float sizeFactor, bool hasBar) : factor (sizeFactor), bar (hasBar)
{
    setInterceptsMouseClicks (false, false);
}

void AppToolbar::Spacer::paint (juce::Graphics& g)
{
    if (! bar)
        return;

    const juce::Rectangle<float> across (0.1f, 0.4f, 0.8f, 0.2f), upright (0.4f, 0.1f, 0.2f, 0.8f);

    g.setColour (currentLookAndFeel().outlineColour);
    g.fillRect (getLocalBounds().toFloat().getProportion (vertical ? across : upright));
}

//==============================================================================
/** Borrows the items that do not fit for as long as the menu is open. */
class AppToolbar::MissingItemsComponent final : public juce::PopupMenu::CustomComponent
{
public:
    explicit MissingItemsComponent (AppToolbar& owner) : toolbar (&owner)
    {
        owner.itemsAreInMenu = true;

        for (const auto& item : owner.items)
            if (! isSpacer (*item) && ! item->isVisible() && ! owner.isItemHidden (item.get()))
                addAndMakeVisible (*item);

        layOutRows (owner.getThickness());
    }

    ~MissingItemsComponent() override
    {
        if (toolbar == nullptr)
            return;

        for (const auto& item : toolbar->items)
            toolbar->addChildComponent (*item);

        toolbar->itemsAreInMenu = false;
        toolbar->resized();
    }

    void getIdealSize (int& width, int& height) override
    {
        width = idealSize.x;
        height = idealSize.y;
    }

private:
    void layOutRows (int rowHeight)
    {
        constexpr int margin = 8, widestRow = 400;
        int x = margin, y = margin, right = margin;

        for (auto* item : getChildren())
        {
            if (x + item->getWidth() > widestRow && x > margin)
            {
                x = margin;
                y += rowHeight;
            }

            item->setTopLeftPosition (x, y + std::max (0, (rowHeight - item->getHeight()) / 2));
            x += item->getWidth();
            right = std::max (right, x);
        }

        idealSize = { right + margin, y + rowHeight + margin };
    }

    SafePointer<AppToolbar> toolbar;
    juce::Point<int> idealSize;
};

//==============================================================================
AppToolbar::AppToolbar (float scale) : moreButton (getLookAndFeel().createTabBarExtrasButton())
{
    addChildComponent (*moreButton);
    moreButton->setAlwaysOnTop (true);
    moreButton->setWantsKeyboardFocus (false);
    moreButton->setTooltip (juce::translate ("More..."));
    moreButton->addListener (this);

    setOpaque (true);

    const auto thickness = juce::roundToInt ((float) (getControlHeight() + textHeightUnits (1.0f / 30.0f)) * scale);
    setSize (thickness, thickness);
}

AppToolbar::~AppToolbar()
{
    if (itemsAreInMenu)
        juce::PopupMenu::dismissAllActiveMenus();
}

void AppToolbar::appendItem (std::unique_ptr<juce::Component> item, const juce::String& tooltip)
{
    if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (item.get());
        client != nullptr && tooltip.isNotEmpty())
        client->setTooltip (tooltip);

    item->setWantsKeyboardFocus (false);
    addAndMakeVisible (*item);
    items.push_back (std::move (item));
    resized();
}

SvgDrawableButton* AppToolbar::addIcon (const juce::String& tooltip, int iconResourceId, float edgeProportion,
                                        bool fillWhenOn)
{
    auto button = std::make_unique<SvgDrawableButton> (iconResourceId, edgeProportion,
                                                       juce::DrawableButton::ImageFitted, iconOpacity, fillWhenOn);
    button->setSize (getThickness() - 1, getThickness() - 1);
    return addItem (std::move (button), tooltip);
}

SvgDrawableButton* AppToolbar::addSvgButton (const juce::String& tooltip, int iconResourceId, float edgeProportion)
{
    return addIcon (tooltip, iconResourceId, edgeProportion, false);
}

SvgDrawableButton* AppToolbar::addMenuButton (const juce::String& tooltip)
{
    return addIcon (tooltip, res::iconOutputOff, standardEdgeProportion, true);
}

SvgDrawableButton* AppToolbar::addSeparator()
{
    auto* separator = addSvgButton ({}, res::iconSeparator, standardEdgeProportion);
    separator->setEnabled (false);
    separators.insert (separator);
    showSeparatorsBetweenItems();
    return separator;
}

juce::TextButton* AppToolbar::addTextButton (const juce::String& tooltip, const juce::String& text)
{
    auto button = std::make_unique<juce::TextButton> (text);
    button->setSize (juce::roundToInt (1.5f * (float) currentLookAndFeel().baseFont.getStringWidth (text)),
                     getControlHeight());
    return addItem (std::move (button), tooltip);
}

void AppToolbar::setItemHidden (juce::Component* item, bool hidden)
{
    if (auto* spacer = dynamic_cast<Spacer*> (item))
    {
        spacer->bar = ! hidden;
        spacer->repaint();
    }
    else if (item != nullptr && (hidden ? hiddenItems.insert (item).second : hiddenItems.erase (item) > 0))
    {
        resized();
    }
}

void AppToolbar::setVertical (bool shouldBeVertical)
{
    vertical = shouldBeVertical;
    resized();
    repaint();
}

void AppToolbar::setBackground (BaseLookAndFeel::ToolbarBackground newBackground, bool gradient)
{
    background = newBackground;
    gradientBackground = gradient;
    repaint();
}

void AppToolbar::setBorder (juce::BorderSize<int> newBorder)
{
    border = newBorder;
    repaint();
}

void AppToolbar::buttonClicked (juce::Button* button)
{
    if (button != moreButton.get() || itemsAreInMenu)
        return;

    juce::PopupMenu menu;
    menu.addCustomItem (1, std::make_unique<MissingItemsComponent> (*this), nullptr, moreButton->getTooltip());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (moreButton.get()));
}

void AppToolbar::paint (juce::Graphics& g)
{
    if (! isOpaque())
        return;

    const auto& look = currentLookAndFeel();
    look.fillToolbarBackground (g, getLocalBounds(), vertical, gradientBackground, background);
    g.setColour (look.outlineColour);
    look.drawBorderLines (g, getWidth(), getHeight(), border);
}

void AppToolbar::resized()
{
    // The menu lays the toolbar out again when it gives the items back.
    if (getLocalBounds().isEmpty() || itemsAreInMenu)
        return;

    const auto lengths = fitItemLengths();
    const auto room = placeMoreButton (std::reduce (lengths.begin(), lengths.end()) > getLength());
    int position = 0;

    for (size_t i = 0; i < items.size(); ++i)
    {
        if (lengths[i] > 0)
            placeItem (*items[i], position, lengths[i]);

        position += lengths[i];
        items[i]->setVisible (lengths[i] > 0 && position <= room);
    }

    showSeparatorsBetweenItems();
}

void AppToolbar::showSeparatorsBetweenItems()
{
    // The shown items in order, with a null where a flexible spacer parts two groups of them.
    std::vector<juce::Component*> shown;

    const auto isSeparator = [this] (const juce::Component* item) { return separators.contains (item); };

    for (const auto& item : items)
    {
        if (isSeparator (item.get()))
            item->setAlpha (1.0f);

        if (auto* spacer = dynamic_cast<const Spacer*> (item.get()))
        {
            if (spacer->isVisible() && spacer->factor <= 0.0f && (shown.empty() || shown.back() != nullptr))
                shown.push_back (nullptr);
        }
        else if (item->isVisible())
        {
            shown.push_back (item.get());
        }
    }

    // The first separator of a run stands for the run, and only between two items of another kind in one group.
    for (auto item = shown.begin(); item != shown.end(); ++item)
    {
        if (! isSeparator (*item))
            continue;

        const auto next = std::find_if_not (item, shown.end(), isSeparator);

        if (item == shown.begin() || *std::prev (item) == nullptr || isSeparator (*std::prev (item))
            || next == shown.end() || *next == nullptr)
            (*item)->setAlpha (0.0f);
    }
}

AppToolbar::ItemSize AppToolbar::getItemSize (const juce::Component& item) const
{
    const auto* spacer = dynamic_cast<const Spacer*> (&item);

    if (spacer == nullptr)
    {
        const auto size = isItemHidden (&item) ? 0 : (vertical ? item.getHeight() : item.getWidth());
        return { .preferred = size, .minimum = size, .maximum = size, .order = 3 };
    }

    if (spacer->factor <= 0.0f)
        return { .preferred = 2 * getThickness(), .minimum = smallestSpacer, .maximum = largestSpacer, .order = 0 };

    const auto size = juce::roundToInt ((float) getThickness() * spacer->factor);

    return { .preferred = size,
             .minimum = spacer->bar ? size : std::min (size, smallestSpacer),
             .maximum = size,
             .order = spacer->factor <= 1.0f ? 1 : 2 };
}

std::vector<int> AppToolbar::fitItemLengths() const
{
    juce::StretchableObjectResizer resizer;

    for (const auto& item : items)
    {
        const auto size = getItemSize (*item);
        resizer.addItem (size.preferred, size.minimum, size.maximum, size.order);
    }

    resizer.resizeToFit (getLength());

    std::vector<int> lengths;

    for (int i = 0; i < resizer.getNumItems(); ++i)
        lengths.push_back ((int) resizer.getItemSize (i));

    return lengths;
}

/** Returns the length that is left for the items. */
int AppToolbar::placeMoreButton (bool itemsOverflow)
{
    const auto* dock = findParentComponentOfClass<ToolbarDock>();
    const auto size = juce::roundToInt (0.7f * (float) getThickness());
    const auto along = getLength() - size / 2 - moreButtonGap, across = getThickness() / 2;

    moreButton->setSize (size, size);
    moreButton->setCentrePosition (vertical ? juce::Point (across, along) : juce::Point (along, across));
    moreButton->setVisible (itemsOverflow && (dock == nullptr || ! dock->arePagesInTransition()));

    return moreButton->isVisible() ? along - size / 2 - moreButtonGap : getLength();
}

void AppToolbar::placeItem (juce::Component& item, int position, int length)
{
    auto breadth = vertical ? item.getWidth() : item.getHeight();

    if (auto* spacer = dynamic_cast<Spacer*> (&item))
    {
        spacer->vertical = vertical;
        breadth = getThickness();
    }

    const auto offset = std::max (0, juce::roundToInt ((float) (getThickness() - breadth) * 0.5f));

    juce::Desktop::getInstance().getAnimator().cancelAnimation (&item, false);
    item.setBounds (vertical ? juce::Rectangle (offset, position, breadth, length)
                             : juce::Rectangle (position, offset, length, breadth));
}

} // namespace cmn
