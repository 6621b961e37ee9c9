#include "ui/params/VyrParamEnumControl.h"

#include "ui/params/VyrParamEditorBase.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr float restingAlpha = 0.85f;
}

VyrParamEnumControl::VyrParamEnumControl (juce::Component& editor) : editorHover (*this, &editor)
{
    setJustificationType (juce::Justification::centred);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    VyrParamEnumControl::lookAndFeelChanged();
}

void VyrParamEnumControl::lookAndFeelChanged()
{
    AppComboBox::lookAndFeelChanged();
    setWantsKeyboardFocus (false);

    // The only child is the combo box's label, whose text paint() draws.
    for (auto* child : getChildren())
        child->setVisible (false);
}

void VyrParamEnumControl::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        mouseExit (event);

    if (! VyrParamEditorBase::passOnRightPress (event) && ! customPainter)
        AppComboBox::mouseDown (event);
}

void VyrParamEnumControl::showItemsMenu (juce::Component& target)
{
    juce::PopupMenu::dismissAllActiveMenus();
    cmn::postTo (*this, [anchor = SafePointer<Component> (&target)] (auto& self) { self.openItemsMenu (anchor); });
}

void VyrParamEnumControl::openItemsMenu (juce::Component* target)
{
    showItemsMenuWith (juce::PopupMenu::Options()
                           .withTargetComponent (target != nullptr ? target : this)
                           .withItemThatMustBeVisible (getSelectedId())
                           .withMaximumNumColumns (1)
                           .withStandardItemHeight (cmn::textHeightUnits (1.5f)));
}

juce::PopupMenu VyrParamEnumControl::makeItemsMenu() const
{
    auto menu = *getRootMenu();

    for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
        if (auto& item = items.getItem(); item.itemID != 0)
            item.isTicked = isItemTicked (item.itemID);

    return menu;
}

void VyrParamEnumControl::showItemsMenuWith (const juce::PopupMenu::Options& options)
{
    auto menu = makeItemsMenu();
    menu.setLookAndFeel (&cmn::currentLookAndFeel());
    menu.showMenuAsync (options,
                        [self = SafePointer<VyrParamEnumControl> (this)] (int chosenId)
                        {
                            // As the box's own list ends: a click that opened this one has marked it open.
                            if (auto* list = self.getComponent())
                            {
                                list->hidePopup();

                                if (chosenId != 0)
                                    list->setSelectedId (chosenId);
                            }
                        });
}

void VyrParamEnumControl::paint (juce::Graphics& g)
{
    if (customPainter)
    {
        customPainter (g, isEnabled(), isHighlighted(), isPopupActive());
        return;
    }

    auto area = getLocalBounds();

    if (isEnabled())
    {
        constexpr int arrowMargin = 3;
        const auto arrow = getText().isEmpty() ? area.withSizeKeepingCentre (getHeight(), getHeight())
                                               : area.removeFromRight (getHeight()).withTrimmedRight (arrowMargin);
        const auto alpha = isLit() ? 1.0f : (editorHover.isHighlighted() ? 0.8f : 0.55f);
        const auto& look = cmn::currentLookAndFeel();

        paintBackground (g);
        look.drawDropDownArrow (g, look.textColour.withMultipliedAlpha (alpha), true, arrow);
    }

    paintText (g, area);
}

void VyrParamEnumControl::paintBackground (juce::Graphics& g) const
{
    const auto& look = cmn::currentLookAndFeel();

    if (isLit())
    {
        g.fillAll (isPopupActive() ? look.pressedBackgroundColour : look.highlightedBackgroundColour);
        return;
    }

    g.setColour (look.outlineColour.withMultipliedAlpha (editorHover.isHighlighted() ? 1.0f : restingAlpha));
    g.drawRect (getLocalBounds());
}

void VyrParamEnumControl::paintText (juce::Graphics& g, juce::Rectangle<int> area) const
{
    constexpr int largestMarginY = 4;
    const auto& look = cmn::currentLookAndFeel();
    const auto marginX =
        std::min (std::min (area.getWidth(), getHeight()) / 4 + 2, juce::roundToInt (0.6f * look.baseFont.getHeight()));
    const auto marginY = std::min (proportionOfHeight (0.3f), largestMarginY);

    g.setColour (look.textColour.withMultipliedAlpha (! isEnabled() ? 0.5f : (isLit() ? 1.0f : restingAlpha)));
    g.setFont (VyrParamEditorBase::getParamFont());
    g.drawFittedText (getText(), area.reduced (marginX, marginY), getJustificationType(), 1);
}

} // namespace vyr
