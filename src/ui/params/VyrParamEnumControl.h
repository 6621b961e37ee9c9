#pragma once

#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/MouseOverHighlights.h"

namespace vyr
{

/** A flat drop-down list that brightens while the pointer is anywhere over its editor. */
class VyrParamEnumControl : public cmn::AppComboBox
{
public:
    explicit VyrParamEnumControl (juce::Component& editor);

    /** When set, draws the whole control, and a click no longer opens the list. */
    std::function<void (juce::Graphics&, bool enabled, bool mouseOver, bool held)> customPainter;

    /** Closes any menu, and then shows the items in one at another component. */
    void showItemsMenu (juce::Component& target);

    /** The items with their ticks, as the control's menus show them. */
    juce::PopupMenu makeItemsMenu() const;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override;

protected:
    /** Whether the menus that the control shows tick the item. The selected one, unless a list says otherwise. */
    virtual bool isItemTicked (int itemId) const { return itemId == getSelectedId(); }

    /** The items with their ticks, where ComboBox would show its list; a choice selects. */
    void showItemsMenuWith (const juce::PopupMenu::Options&);

private:
    void openItemsMenu (juce::Component* target);
    void paintBackground (juce::Graphics&) const;
    void paintText (juce::Graphics&, juce::Rectangle<int> area) const;
    bool isLit() const { return isHighlighted() || isPopupActive(); }

    cmn::MouseOverHighlights editorHover;
};

} // namespace vyr
