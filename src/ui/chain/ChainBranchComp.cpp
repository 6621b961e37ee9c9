#include "ui/chain/ChainBranchComp.h"

#include "ui/chain/ChainEditor.h"
#include "ui/chain/ChainItemSpacer.h"
#include "widgets/ComponentUtils.h"

#include <numeric>

namespace cmn
{

namespace
{
void moveItem (ChainItemComp& item, juce::Rectangle<int> bounds, bool animate)
{
    constexpr int glideMs = 400;
    constexpr double startSpeed = 3.0, endSpeed = 0.0;
    auto& animator = juce::Desktop::getInstance().getAnimator();

    // A glide that is already bound for the right place may finish.
    if (animator.getComponentDestination (&item) == bounds)
        return;

    // The gap for a dragged item opens at once, and its neighbours make way.
    if (animate && ! item.isBeingDragged())
    {
        animator.animateComponent (&item, bounds, 1.0f, glideMs, false, startSpeed, endSpeed);
    }
    else
    {
        animator.cancelAnimation (&item, false);
        item.setBounds (bounds);
    }
}
} // namespace

ChainItemPtr findDraggedItem (const juce::DragAndDropTarget::SourceDetails& details)
{
    auto* source = dynamic_cast<IChainDragInterface*> (details.sourceComponent.get());
    return source != nullptr ? source->getDraggedItem() : nullptr;
}

ChainBranchComp::ChainBranchComp (ChainSegment& owner, bool withOptionsButton)
    : segment (owner),
      missingItemsButton (getLookAndFeel().createTabBarExtrasButton())
{
    missingItemsButton->setWantsKeyboardFocus (false);
    missingItemsButton->setAlwaysOnTop (true);
    missingItemsButton->onClick = [this] { showMissingItemsMenu(); };
    addChildComponent (*missingItemsButton);

    if (getEditor().branchesHaveAddButton())
        addBranchButton (*(addButton = getEditor().createBranchAddButton()), &ChainEditor::showAddElementMenu);

    if (withOptionsButton)
        addBranchButton (*(optionsButton = getEditor().createBranchOptionsButton()),
                         &ChainEditor::branchOptionsClicked);
}

void ChainBranchComp::addBranchButton (juce::Button& button, ButtonAction action)
{
    button.setWantsKeyboardFocus (false);
    button.setAlwaysOnTop (true);
    button.onClick = [this, &button, action]
    {
        sendMouseExit (&button);
        (getEditor().*action) (*this, &button);
    };
    addChildComponent (button);
}

ChainEditor& ChainBranchComp::getEditor() const noexcept
{
    return segment.getEditor();
}

bool ChainBranchComp::isVertical() const noexcept
{
    return getEditor().isVerticalLayout();
}

ChainDragMode ChainBranchComp::getItemDragMode() const noexcept
{
    return editingActive ? ChainDragMode::inChain : ChainDragMode::fixed;
}

void ChainBranchComp::setEditingActive (bool shouldBeActive)
{
    if (std::exchange (editingActive, shouldBeActive) == shouldBeActive)
        return;

    for (const auto& item : items)
        item->setDragMode (getItemDragMode());

    setMouseCursor (editingActive && ! segment.isRoot() ? juce::MouseCursor::DraggingHandCursor
                                                        : juce::MouseCursor::NormalCursor);
    sendChangeMessage();
}

//==============================================================================
int ChainBranchComp::indexOfItem (const ChainItemComp& item) const noexcept
{
    const auto found = std::ranges::find (items, &item, &ChainItemPtr::get);
    return found != items.end() ? (int) (found - items.begin()) : -1;
}

ChainItemPtr ChainBranchComp::insertItem (ChainTypeCode typeCode, int index)
{
    auto item = getEditor().createChainItem (typeCode, false);
    insertExistingItem (item, index);
    return item;
}

void ChainBranchComp::insertExistingItem (ChainItemPtr item, int index)
{
    if (item == nullptr)
        return;

    item->setStyle (getEditor().getItemStyle());
    item->setDragMode (getItemDragMode());
    addAndMakeVisible (*item);
    items.insert (juce::isPositiveAndBelow (index, getNumItems()) ? items.begin() + index : items.end(),
                  std::move (item));
    sendChangeMessage();
}

ChainItemPtr ChainBranchComp::removeItem (const ChainItemComp& item)
{
    const auto index = indexOfItem (item);

    if (index < 0)
        return nullptr;

    auto removed = items[(size_t) index];
    items.erase (items.begin() + index);
    removeChildComponent (removed.get());
    sendChangeMessage();
    return removed;
}

void ChainBranchComp::removeAllItems()
{
    while (! items.empty())
        removeItem (*items.back());
}

void ChainBranchComp::addDefaultItems()
{
    removeAllItems();

    for (const auto typeCode : getEditor().getDefaultItems())
        insertItem (typeCode);
}

//==============================================================================
ChainExtent ChainBranchComp::updateAllItemPositions (bool animate)
{
    const auto vertical = isVertical();
    const auto standard = getEditor().getItemSize (vertical);

    juce::StretchableObjectResizer resizer;
    std::vector<int> depths;
    int needed = 0;

    for (const auto& item : items)
    {
        const auto sizes = item->getItemSizes (vertical);
        resizer.addItem (sizes.preferred, sizes.minimum, sizes.maximum, item->getResizeOrder());
        depths.push_back (sizes.depth);
        needed += sizes.preferred;
    }

    // While editing there is room for one more item, which holds the add button.
    needed = (items.empty() ? standard.along / 2 : needed) + (editingActive ? standard.along : 0);
    const auto length = std::min (needed, std::max (availableLength.value_or (needed), 0));
    const auto depth = items.empty() ? standard.across : std::ranges::max (depths);

    // Spacers give way first; what still does not fit goes behind the missing-items button.
    resizer.resizeToFit (length);
    std::vector<int> sizes;

    for (int i = 0; i < resizer.getNumItems(); ++i)
        sizes.push_back ((int) resizer.getItemSize (i));

    const auto usable = placeMissingItemsButton ({ length, depth }, std::reduce (sizes.begin(), sizes.end()) > length);
    endOfItems = 0;

    for (size_t i = 0; i < items.size(); ++i)
    {
        auto& item = *items[i];

        // While the pop-up shows them, the items that do not fit are its own.
        if (item.getParentComponent() == this)
        {
            moveItem (item, orient ({ endOfItems, (depth - depths[i]) / 2, sizes[i], depths[i] }, vertical), animate);
            item.setVisible (endOfItems + sizes[i] <= usable);
        }

        endOfItems += sizes[i];
    }

    positionBranchButtons();
    return { length, depth };
}

/** Returns the length that is left for the items. */
int ChainBranchComp::placeMissingItemsButton (ChainExtent extent, bool itemsAreOffTheEnd)
{
    constexpr int gap = 4;
    const auto size = extent.across / 2;
    const auto centre = extent.along - gap - size / 2;

    missingItemsButton->setBounds (
        orient (juce::Rectangle (size, size).withCentre ({ centre, extent.across / 2 }), isVertical()));
    missingItemsButton->setVisible (itemsAreOffTheEnd);

    // Its pop-up lends the items out, and a drag needs them where they are.
    missingItemsButton->setEnabled (! editingActive);

    return itemsAreOffTheEnd ? centre - size / 2 - gap : extent.along;
}

void ChainBranchComp::positionBranchButtons()
{
    const auto vertical = isVertical();
    const auto area = orient (getLocalBounds(), vertical);
    const auto size = getEditor().getBranchButtonSize();

    const auto place = [&] (juce::Button* button, int centre)
    {
        if (button == nullptr)
            return;

        button->setBounds (orient (juce::Rectangle (size, size).withCentre ({ centre, area.getCentreY() }), vertical));
        button->setVisible (editingActive && ! dropHighlight);
    };

    const auto room = segment.isRoot() ? area.getWidth() - endOfItems : getEditor().getItemSize (vertical).along;
    place (addButton.get(), endOfItems + (room - (vertical && optionsButton != nullptr ? size : 0)) / 2);
    place (optionsButton.get(), area.getWidth() - size / 2);
}

void ChainBranchComp::paint (juce::Graphics& g)
{
    const auto& editor = getEditor();
    const auto thickness = editor.getConnectorThickness (dropHighlight);

    // A zoomed component also paints the pixels that its edges cut, so the wire has to run on into them.
    const auto bounds = getLocalBounds().toFloat().expanded (editor.getSelectionThickness());

    g.fillAll (editor.getBackgroundColour());
    g.setColour (editor.getConnectorColour (dropHighlight));
    g.fillRect (isVertical() ? bounds.withSizeKeepingCentre (thickness, bounds.getHeight())
                             : bounds.withSizeKeepingCentre (bounds.getWidth(), thickness));
}

//==============================================================================
void ChainBranchComp::setDropHighlight (bool shouldHighlight)
{
    if (std::exchange (dropHighlight, shouldHighlight) == shouldHighlight)
        return;

    positionBranchButtons();
    repaint();
}

bool ChainBranchComp::isInterestedInDragSource (const SourceDetails& details)
{
    return editingActive && getEditor().isInterestedInDragSource (details);
}

/** The gap between the other items that is nearest to the dragged item's leading edge. */
int ChainBranchComp::findDropIndex (const ChainItemComp& dragged, juce::Point<int> pointer) const
{
    const auto vertical = isVertical();
    const auto getLength = [vertical] (const ChainItemComp& item)
    { return vertical ? item.getHeight() : item.getWidth(); };
    const auto grab = dragged.getGrabProportion();
    const auto lead = (vertical ? pointer.y : pointer.x)
                      - juce::roundToInt ((vertical ? grab.y : grab.x) * (float) getLength (dragged));
    int index = 0, start = 0;

    for (const auto& item : items)
    {
        if (item.get() == &dragged)
            continue;

        if (lead <= start + getLength (*item) / 2)
            break;

        start += getLength (*item);
        ++index;
    }

    return index;
}

void ChainBranchComp::itemDragMove (const SourceDetails& details)
{
    auto& editor = getEditor();
    const auto item = findDraggedItem (details);

    // Two plug-in windows accept the same drags, but an item belongs to the editor that made it.
    if (item == nullptr || &item->getEditor() != &editor)
        return;

    editor.dragAutoScroll (details);

    if (! editor.canDropOnBranch (*this, *item))
        return;

    setDropHighlight (true);

    if (item->getBranch() != this)
    {
        if (item->isOnPalette())
            dynamic_cast<IChainDragInterface&> (*details.sourceComponent).returnToPalette (item);

        editor.removeItem (*item);
        insertExistingItem (item);
        updateAllItemPositions (true);
    }

    const auto forcedIndex = editor.getForcedDropIndex (*this, *item);
    const auto index = forcedIndex.value_or (findDropIndex (*item, details.localPosition));

    if (index != indexOfItem (*item))
    {
        insertExistingItem (removeItem (*item), index);
        updateAllItemPositions (true);
    }

    if (forcedIndex)
        editor.scrollToItem (item);
}

void ChainBranchComp::itemDragExit (const SourceDetails& details)
{
    setDropHighlight (false);

    // JUCE also reports an exit after a drop, if the chain has meanwhile moved away from under the pointer.
    if (const auto item = findDraggedItem (details); item != nullptr && item->isBeingDragged() && removeItem (*item))
        updateAllItemPositions (true);
}

//==============================================================================
void ChainBranchComp::mouseEnter (const juce::MouseEvent&)
{
    if (! segment.isRoot())
        segment.repaint();
}

void ChainBranchComp::forward (void (MouseListener::*handler) (const juce::MouseEvent&), const juce::MouseEvent& event)
{
    if (auto* overlay = segment.getDragOverlay())
        (overlay->*handler) (event);
}

//==============================================================================
/** Borrows the items that do not fit into the branch for as long as the menu is open, in rows at their own size. */
class ChainBranchComp::MissingItemsComponent final : public juce::PopupMenu::CustomComponent
{
public:
    MissingItemsComponent (ChainBranchComp& branch, int rowHeight) : owner (&branch), height (rowHeight)
    {
        for (int i = branch.getNumItems(); --i >= 0;)
        {
            auto& item = *branch.items[(size_t) i];

            if (dynamic_cast<ChainItemSpacer*> (&item) == nullptr && ! item.isVisible())
            {
                oldIndexes.insert (0, i);
                addAndMakeVisible (item, 0);
            }
        }

        layOutRows();
    }

    ~MissingItemsComponent() override
    {
        if (owner == nullptr)
            return;

        // They go back hidden, and the branch then shows those that fit.
        for (int i = 0; getNumChildComponents() > 0; ++i)
        {
            auto* item = getChildComponent (0);
            item->setVisible (false);

            // One that has left the chain meanwhile does not come back.
            if (const auto* chainItem = dynamic_cast<ChainItemComp*> (item);
                chainItem && owner->indexOfItem (*chainItem) >= 0)
                owner->addChildComponent (item, juce::isPositiveAndBelow (i, oldIndexes.size()) ? oldIndexes[i] : 0);
            else
                removeChildComponent (item);
        }

        owner->updateAllItemPositions (false);
    }

    void getIdealSize (int& idealWidth, int& idealHeight) override
    {
        idealWidth = getWidth();
        idealHeight = getHeight();
    }

private:
    void layOutRows()
    {
        constexpr int margin = 8, widestRow = 400;
        int x = margin, y = margin, right = 0;

        for (auto* child : getChildren())
        {
            auto* item = dynamic_cast<ChainItemComp*> (child);

            if (item == nullptr)
                continue;

            const auto sizes = item->getItemSizes (false);
            height = std::max (height, sizes.depth);

            if (x + sizes.preferred > widestRow && x > margin)
            {
                x = margin;
                y += sizes.depth;
            }

            item->setBounds (x, y, sizes.preferred, sizes.depth);
            x += sizes.preferred;
            right = std::max (right, x);
        }

        setSize (right + margin, height + y + margin);
    }

    SafePointer<ChainBranchComp> owner;
    int height;
    juce::Array<int> oldIndexes;
};

void ChainBranchComp::showMissingItemsMenu()
{
    if (! missingItemsButton->isShowing())
        return;

    juce::PopupMenu menu;
    menu.addCustomItem (
        1, std::make_unique<MissingItemsComponent> (*this, orient (getLocalBounds(), isVertical()).getHeight()),
        nullptr, {});
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (missingItemsButton.get()));
}

} // namespace cmn
