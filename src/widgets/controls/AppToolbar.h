#pragma once

#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/look/BaseLookAndFeel.h"

#include <set>

namespace cmn
{

/** A strip of buttons and other items, which it owns. Those that do not fit are offered under "More...".
    Every add function returns the item, which lives as long as the toolbar.
*/
class AppToolbar : public juce::Component, public juce::Button::Listener
{
public:
    /** Room between items, which may carry a dividing bar. */
    class Spacer final : public juce::Component
    {
    public:
        /** The size is a multiple of the toolbar's thickness; at 0 or less the spacer takes up what is free.
            One without a bar shrinks before any item is hidden.
        */
        Spacer (float sizeFactor, bool hasBar);

        void paint (juce::Graphics&) override;

    private:
        friend class AppToolbar;

        const float factor;
        bool bar, vertical = false;
    };

    /** At a scale of 1 the toolbar is as thick as a push button is high. */
    explicit AppToolbar (float scale = 1.0f);
    ~AppToolbar() override;

    /** The item keeps its size. */
    template <typename Item>
    Item* addItem (std::unique_ptr<Item> item, const juce::String& tooltip = {})
    {
        auto* added = item.get();
        appendItem (std::move (item), tooltip);
        return added;
    }

    template <typename Item>
    Item* addControl (std::unique_ptr<Item> control)
    {
        control->setSize (controlWidth, getControlHeight());
        return addItem (std::move (control));
    }

    SvgDrawableButton* addSvgButton (const juce::String& tooltip, int iconResourceId, float edgeProportion);

    /** The button that switches the output off; its face is filled while it is toggled on. */
    SvgDrawableButton* addMenuButton (const juce::String& tooltip);

    /** Sets the items on either side apart. One that would stand at an end of the shown items, beside another, or
        beside a flexible spacer, which parts the strip by itself, keeps its room but draws nothing, so that hiding the
        items between two of them changes nothing else on the strip. */
    SvgDrawableButton* addSeparator();
    juce::TextButton* addTextButton (const juce::String& tooltip, const juce::String& text);

    Spacer* addSpacer (float sizeFactor) { return addItem (std::make_unique<Spacer> (sizeFactor, false)); }
    Spacer* addHalfSpacer() { return addSpacer (0.5f); }
    Spacer* addFlexibleSpacer() { return addSpacer (0.0f); }
    Spacer* addSeparatorSpacer() { return addItem (std::make_unique<Spacer> (0.1f, true)); }

    /** A hidden item is shown neither on the strip nor under "More...". A spacer only loses its bar. */
    void setItemHidden (juce::Component* item, bool hidden);
    bool isItemHidden (const juce::Component* item) const { return hiddenItems.contains (item); }

    void setVertical (bool);
    void setBackground (BaseLookAndFeel::ToolbarBackground, bool gradient);
    void setBorder (juce::BorderSize<int>);

    int getThickness() const noexcept { return vertical ? getWidth() : getHeight(); }

    /** A subclass handles its own buttons and passes the rest on to this. */
    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    class MissingItemsComponent;

    /** How an item may be stretched. Those of the lowest order give way first. */
    struct ItemSize
    {
        int preferred = 0, minimum = 0, maximum = 0, order = 0;
    };

    static constexpr int controlWidth = 100;
    static int getControlHeight() { return textHeightUnits (1.7f); }

    void appendItem (std::unique_ptr<juce::Component>, const juce::String& tooltip);
    SvgDrawableButton* addIcon (const juce::String& tooltip, int iconResourceId, float edgeProportion, bool fillWhenOn);
    int getLength() const noexcept { return vertical ? getHeight() : getWidth(); }
    ItemSize getItemSize (const juce::Component&) const;
    std::vector<int> fitItemLengths() const;
    int placeMoreButton (bool itemsOverflow);
    void placeItem (juce::Component&, int position, int length);
    void showSeparatorsBetweenItems();

    std::unique_ptr<juce::Button> moreButton;
    std::vector<std::unique_ptr<juce::Component>> items;
    std::set<const juce::Component*> hiddenItems, separators;
    bool vertical = false, gradientBackground = false, itemsAreInMenu = false;
    BaseLookAndFeel::ToolbarBackground background = BaseLookAndFeel::ToolbarBackground::control;
    juce::BorderSize<int> border;
};

} // namespace cmn
