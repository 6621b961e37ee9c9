#include "ui/chain/ChainEditor.h"

#include "res/Icons.h"
#include "ui/chain/ChainViewport.h"
#include "ui/chain/ChainZoomRow.h"
#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/ModalDialogs.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

ChainEditor::ChainEditor (juce::String descriptionOfDrags) : dragDescription (std::move (descriptionOfDrags))
{
    setOpaque (true);
}

ChainEditor::~ChainEditor()
{
    closeModalDialogs (paletteDialog, 0);
}

void ChainEditor::buildChainView()
{
    viewport.reset();
    rootSegment = std::dynamic_pointer_cast<ChainSegment> (createChainItem (ChainType::root, false));
    viewport = std::make_unique<ChainViewport> (*this);
    addAndMakeVisible (*viewport);

    if (hasZoomControls())
        addAndMakeVisible (*(zoomRow = std::make_unique<ChainZoomRow> (*this)));

    if (hasAddElementButton())
        addElementButton = makeCornerButton (res::iconAddElement, TRANS ("Add new chain element"),
                                             [this] { showItemsPalette ("Chain items palette", true); });

    if (hasResetButton())
        resetButton = makeCornerButton (res::iconReset, TRANS ("Reset chain"), [this] { resetChain(); });

    revalidateSelection();
    relayoutChain();
    resized();
}

std::unique_ptr<juce::Button> ChainEditor::makeCornerButton (int iconId, const juce::String& tooltip,
                                                             std::function<void()> action)
{
    auto button = std::make_unique<SvgDrawableButton> (iconId, 100);
    button->setTooltip (tooltip);
    button->setWantsKeyboardFocus (false);
    button->setAlwaysOnTop (true);
    button->onClick = std::move (action);
    addAndMakeVisible (*button);
    return button;
}

juce::Viewport* ChainEditor::getViewport() const noexcept
{
    return viewport.get();
}

void ChainEditor::setVerticalLayout (bool vertical)
{
    verticalLayout = vertical;
    relayoutChain();
}

void ChainEditor::setItemStyle (ChainItemStyle style)
{
    itemStyle = style;

    if (rootSegment != nullptr)
        rootSegment->setStyle (style);
}

void ChainEditor::setEditable (bool shouldBeEditable)
{
    editable = shouldBeEditable;
    prepareItem (rootSegment, false);
    relayoutChain();
}

ChainItemPtr ChainEditor::prepareItem (ChainItemPtr item, bool forDrop) const
{
    using enum ChainDragMode;

    if (item != nullptr)
    {
        item->setStyle (forDrop ? getDropItemStyle() : itemStyle);
        item->setDragMode (forDrop ? onPalette : (editable ? inChain : fixed));
    }

    return item;
}

void ChainEditor::relayoutChain()
{
    if (viewport == nullptr)
        return;

    rootSegment->relayout();
    viewport->placeChain();
    repaint();
}

std::optional<int> ChainEditor::getRoomAlongChain() const
{
    if (editable || viewport == nullptr)
        return {};

    const auto view = verticalLayout ? viewport->getMaximumVisibleHeight() - margins.getTopAndBottom()
                                     : viewport->getMaximumVisibleWidth() - margins.getLeftAndRight();

    if (view <= 0)
        return {};

    return (int) std::floor ((float) view / getZoom());
}

void ChainEditor::post (Notification notification, ChainEditorListener* excluded)
{
    postTo (*this,
            [notification, excluded] (ChainEditor& editor)
            {
                editor.listeners.callCheckedExcluding (excluded, BailOutChecker (&editor),
                                                       [&] (auto& listener) { (listener.*notification) (&editor); });
            });
}

//==============================================================================
std::vector<ChainItemPtr> ChainEditor::getAllItems (bool withSegments) const
{
    return rootSegment != nullptr ? rootSegment->getAllItems (withSegments) : std::vector<ChainItemPtr>();
}

ChainItemPtr ChainEditor::findItemById (ChainItemId id) const
{
    const auto items = getAllItems (true);
    const auto found = std::ranges::find (items, id, &ChainItemComp::getItemId);
    return found != items.end() ? *found : nullptr;
}

int ChainEditor::indexOfItem (const ChainItemComp& item) const
{
    const auto items = getSelectableItems();
    const auto found = std::ranges::find (items, &item, &ChainItemPtr::get);
    return found != items.end() ? (int) (found - items.begin()) : -1;
}

void ChainEditor::removeItem (const ChainItemComp& item)
{
    if (auto* branch = item.getBranch())
        branch->removeItem (item);
}

void ChainEditor::setSelectedIndex (int index, juce::NotificationType notification)
{
    const auto items = getSelectableItems();
    const auto exists = juce::isPositiveAndBelow (index, items.size());
    const auto id = exists ? items[(size_t) index]->getItemId() : 0;

    selectedIndex = exists ? index : -1;

    if (std::exchange (selectedItemId, id) == id)
        return;

    repaint();

    if (notification == juce::sendNotificationAsync)
        post (&ChainEditorListener::chainSelectionChanged);
    else if (notification != juce::dontSendNotification)
        callListeners (*this, listeners, &ChainEditorListener::chainSelectionChanged, this);
}

void ChainEditor::selectItemById (ChainItemId id, juce::NotificationType notification)
{
    const auto item = findItemById (id);

    if (item == nullptr)
        setSelectedIndex (-1, notification);
    else if (const auto index = indexOfItem (*item); index >= 0)
        setSelectedIndex (index, notification);
}

void ChainEditor::revalidateSelection()
{
    const auto last = (int) getSelectableItems().size() - 1;

    if (const auto item = getSelectedItem())
        setSelectedIndex (indexOfItem (*item), juce::dontSendNotification);
    else
        setSelectedIndex (selectedItemId == 0 ? last : std::min (std::max (selectedIndex - 1, 0), last),
                          juce::dontSendNotification);
}

//==============================================================================
void ChainEditor::setZoom (float newZoom, ChainEditorListener* excluded)
{
    const auto percent = std::clamp (juce::roundToInt (newZoom * 100.0f), getMinZoomPercent(), getMaxZoomPercent());

    if (std::exchange (zoomPercent, percent) == percent)
        return;

    relayoutChain();
    post (&ChainEditorListener::chainZoomChanged, excluded);
}

void ChainEditor::zoomToFit (bool fitWidthToo)
{
    constexpr int maxPasses = 8;

    if (viewport == nullptr || ! viewport->getZoomThatFits (fitWidthToo))
        return;

    // The padding for frames keeps its size on screen, so each zoom alters the size that it was made to fit. Coming
    // down from the largest one ends at the same answer whatever the zoom was before.
    const auto previous = std::exchange (zoomPercent, getMaxZoomPercent());

    for (int pass = 0; pass < maxPasses; ++pass)
    {
        rootSegment->relayout();

        // Rounding up could bring a scroll bar.
        const auto fitting =
            std::clamp ((int) (*viewport->getZoomThatFits (fitWidthToo) * 100.0f), getMinZoomPercent(), zoomPercent);

        if (std::exchange (zoomPercent, fitting) == fitting)
            break;
    }

    relayoutChain();

    if (zoomPercent != previous)
        post (&ChainEditorListener::chainZoomChanged);
}

void ChainEditor::scrollToItem (const ChainItemPtr& item)
{
    if (item != nullptr && viewport != nullptr)
        viewport->scrollTo (*item);
}

ChainEditor::ViewPosition::ViewPosition (ChainEditor& owner, bool shouldFollowSelection)
    : editor (owner),
      followSelection (shouldFollowSelection)
{
    if (editor.viewport != nullptr)
        position = editor.viewport->getViewPosition();
}

void ChainEditor::ViewPosition::restoreViewPosition() const
{
    if (position && followSelection)
        editor.scrollToSelectedItem();
    else if (position)
        editor.viewport->setViewPosition (*position);
}

//==============================================================================
void ChainEditor::itemDragEnded (const ChainItemComp::Place& origin)
{
    // An item that was dragged off is still inside its own mouse handler.
    const auto item = droppedItem = std::exchange (draggedItem, nullptr);
    postTo (*this, [] (ChainEditor& editor) { editor.droppedItem.reset(); });
    setDragOutItem (nullptr);

    if (item == nullptr || item->isOnPalette())
        return;

    if (auto* branch = item->getBranch())
        branch->setDropHighlight (false);

    relayoutChain();
    itemMoved (*item, origin, item->getPlace());
}

void ChainEditor::abandonDragFromChain()
{
    if (draggedItem == nullptr || ! draggedItem->isBeingDraggedFromChain())
        return;

    if (auto* branch = draggedItem->getBranch())
        branch->setDropHighlight (false);

    // JUCE ends a drag whose source has gone.
    removeItem (*draggedItem);
    draggedItem.reset();
}

void ChainEditor::dragOperationEnded (const SourceDetails& details)
{
    // Only Escape ends a drag before the button is released. That must not remove the item.
    if (draggedItem != nullptr && details.sourceComponent == draggedItem.get())
        draggedItem->returnToOrigin();
}

void ChainEditor::setDragOutItem (ChainItemComp* item)
{
    if (dragOutItem != item)
    {
        dragOutItem = item;
        repaint();
    }
}

void ChainEditor::dragAutoScroll (const SourceDetails&)
{
    stepAutoScroll();
}

void ChainEditor::stepAutoScroll()
{
    constexpr int repeatMs = 100, horizontalStep = 6, verticalStep = 1;
    const auto* source = juce::Desktop::getInstance().getDraggingMouseSource (0);

    if (source == nullptr || viewport == nullptr)
        return;

    const auto getDirection = [] (int position, int size, int edge)
    { return position < edge ? -1 : (position > size - edge ? 1 : 0); };

    const auto pointer = getLocalPoint (nullptr, source->getScreenPosition()).roundToInt();
    const auto before = viewport->getViewPosition();
    viewport->setViewPosition (
        before.translated (horizontalStep * getDirection (pointer.x, getWidth(), getWidth() / 8),
                           verticalStep * getDirection (pointer.y, getHeight(), getHeight() / 4)));

    // One repeat at a time, or every movement of the mouse would add to the speed for good.
    if (viewport->getViewPosition() == before || std::exchange (autoScrollDue, true))
        return;

    juce::Timer::callAfterDelay (repeatMs,
                                 [editor = SafePointer<ChainEditor> (this)]() mutable
                                 {
                                     if (editor != nullptr)
                                     {
                                         editor->autoScrollDue = false;
                                         editor->stepAutoScroll();
                                     }
                                 });
}

//==============================================================================
void ChainEditor::resized()
{
    if (viewport == nullptr)
        return;

    auto area = getLocalBounds();

    if (zoomRow != nullptr)
        zoomRow->setBounds (area.removeFromBottom (juce::roundToInt (1.5 * viewport->getScrollBarThickness())));

    viewport->setBounds (area);

    // A chain that is held to the view has more room, or less.
    if (! editable)
        relayoutChain();

    const auto unit = getItemUnit();
    auto buttons = area.withTrimmedRight (viewport->getScrollBarThickness()).reduced (unit / 3).withHeight (unit);

    if (addElementButton != nullptr)
        addElementButton->setBounds (buttons.removeFromLeft (unit));

    if (resetButton != nullptr)
        resetButton->setBounds (buttons.removeFromRight (unit));
}

void ChainEditor::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // A viewport hands a turn that it cannot use back to its parent.
    if (viewport != nullptr && ! forwardingWheel)
    {
        const juce::ScopedValueSetter forwarding (forwardingWheel, true);
        viewport->mouseWheelMove (event.getEventRelativeTo (viewport.get()), wheel);
    }
}

void ChainEditor::paintOverChildren (juce::Graphics& g)
{
    if (viewport != nullptr)
        paintScrollShadows (g);

    if (dragOutItem != nullptr)
        paintDragOutItem (g, *dragOutItem);
}

void ChainEditor::paintScrollShadows (juce::Graphics& g) const
{
    constexpr float scale = 0.65f;
    const auto& look = currentLookAndFeel();
    const auto view = viewport->getViewArea();
    const auto content = viewport->getViewedComponent()->getLocalBounds();

    if (verticalLayout)
    {
        if (view.getY() > 0)
            look.drawHorizontalShadow (g, 0, 0, view.getWidth(), true, scale);

        if (view.getBottom() < content.getBottom())
            look.drawHorizontalShadow (g, 0, viewport->getBottom(), view.getWidth(), false, scale);
    }
    else
    {
        if (view.getX() > 0)
            look.drawVerticalShadow (g, 0, 0, viewport->getBottom(), true, scale);

        if (view.getRight() < content.getRight())
            look.drawVerticalShadow (g, getWidth(), 0, viewport->getBottom(), false, scale);
    }
}

} // namespace cmn
