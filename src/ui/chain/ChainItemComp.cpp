#include "ui/chain/ChainItemComp.h"

#include "ui/chain/ChainEditor.h"
#include "ui/chain/ItemDragAndDropOverlayComponent.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr float placeholderAlpha = 0.25f, hoverAlpha = 0.75f, disabledLabelAlpha = 0.25f;
constexpr float contentShareAboveLabel = 0.55f;

/** Opaque around the pointer, and clear from some distance on. */
juce::Image createFadeMask (juce::Rectangle<int> bounds, juce::Point<float> centre)
{
    constexpr float solidRadius = 150.0f, clearRadius = 400.0f;

    juce::ColourGradient fade (juce::Colours::white, centre, juce::Colours::transparentWhite,
                               centre.translated (clearRadius, 0.0f), true);
    fade.addColour (solidRadius / clearRadius, juce::Colours::white);

    juce::Image mask (juce::Image::SingleChannel, bounds.getWidth(), bounds.getHeight(), true);
    juce::Graphics g (mask);
    g.setGradientFill (fade);
    g.fillAll();
    return mask;
}
} // namespace

ChainItemComp::ChainItemComp (ChainEditor& owner, ChainTypeCode type, ChainItemId id, const juce::String& name)
    : Button (name),
      editor (owner),
      typeCode (type),
      itemId (id)
{
    setRepaintsOnMouseActivity (true);
    setWantsKeyboardFocus (false);
}

ChainItemComp::~ChainItemComp() = default;

bool ChainItemComp::isRoot() const noexcept
{
    return itemId == ChainEditor::rootItemId;
}

bool ChainItemComp::isSelected() const noexcept
{
    return itemId == editor.getSelectedItemId();
}

ChainBranchComp* ChainItemComp::getBranch() const
{
    return dynamic_cast<ChainBranchComp*> (getParentComponent());
}

ChainItemComp::Place ChainItemComp::getPlace() const
{
    auto* branch = getBranch();
    return { branch, branch != nullptr ? branch->indexOfItem (*this) : -1 };
}

void ChainItemComp::setStyle (ChainItemStyle newStyle)
{
    if (std::exchange (style, newStyle) == newStyle)
        return;

    resized();
    repaint();
}

void ChainItemComp::setDragMode (ChainDragMode newMode)
{
    if (std::exchange (dragMode, newMode) == newMode)
        return;

    if (dragMode == ChainDragMode::fixed)
    {
        overlay.reset();
    }
    else if (overlay == nullptr && ! isRoot())
    {
        // Behind the item's own buttons, which have to stay within reach.
        overlay = std::make_unique<ItemDragAndDropOverlayComponent> (*this);
        addAndMakeVisible (*overlay, 0);
    }

    dragModeChanged();
    resized();
    repaint();
}

ChainItemComp::Sizes ChainItemComp::getItemSizes (bool vertical)
{
    const auto [along, across] = editor.getItemSize (vertical);
    return { across, along, along, along };
}

//==============================================================================
void ChainItemComp::setBeingDragged (bool shouldBeDragged)
{
    if (std::exchange (beingDragged, shouldBeDragged) == shouldBeDragged)
        return;

    beingDraggedChanged();
    repaint();

    if (beingDragged)
    {
        dragOrigin = getPlace();
        editor.itemDragStarted (shared_from_this());
    }
    else
    {
        grabProportion = { 0.5f, 0.5f };
        editor.itemDragEnded (std::exchange (dragOrigin, {}));
    }
}

void ChainItemComp::returnToOrigin()
{
    if (beingDragged && dragOrigin.branch != nullptr && getBranch() == nullptr)
        dragOrigin.branch->insertExistingItem (shared_from_this(), dragOrigin.index);
}

void ChainItemComp::returnToPalette (const ChainItemPtr& item)
{
    if (auto* palette = item->findParentComponentOfClass<IChainItemsPalette>())
        palette->replaceItem (item);
}

juce::Image ChainItemComp::paintForDragImage()
{
    const juce::ScopedValueSetter painting (paintingForDragImage, true);
    const auto bounds = getBounds();

    if (isOnPalette())
    {
        const auto [along, across] = editor.getItemSize (editor.isVerticalLayout());
        setBounds (orient ({ along, across }, editor.isVerticalLayout()).withPosition (bounds.getPosition()));
    }

    auto image = createComponentSnapshot (getLocalBounds(), true, editor.getZoom());
    setBounds (bounds);
    return image;
}

juce::Image ChainItemComp::createDragImage()
{
    constexpr float opacity = 0.6f;
    const auto picture = paintForDragImage();

    if (! picture.isValid())
        return {};

    const auto bounds = picture.getBounds();
    juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    juce::Graphics g (image);

    // Where windows cannot be translucent, JUCE would show the picture on white.
    if (! juce::Desktop::canUseSemiTransparentWindows())
        g.fillAll (editor.getBackgroundColour());

    g.reduceClipRegion (createFadeMask (bounds, bounds.toFloat().getRelativePoint (grabProportion.x, grabProportion.y)),
                        {});
    g.setOpacity (opacity);
    g.drawImageAt (picture, 0, 0);
    return image;
}

//==============================================================================
void ChainItemComp::selectOnClick()
{
    if (dragMode == ChainDragMode::inChain && ! isRoot())
        editor.selectItemById (itemId, juce::sendNotificationAsync);
}

void ChainItemComp::mouseDown (const juce::MouseEvent& event)
{
    if (! getLocalBounds().isEmpty())
        grabProportion = event.position / juce::Point (getWidth(), getHeight()).toFloat();

    dismissModalComponents (this);
    selectOnClick();

    if (event.mods.isPopupMenu())
    {
        juce::PopupMenu::dismissAllActiveMenus();
        itemMenuRequested();
    }
}

void ChainItemComp::mouseDoubleClick (const juce::MouseEvent& event)
{
    selectOnClick();
    itemDoubleClicked (event);
}

void ChainItemComp::resized()
{
    contentArea = style == ChainItemStyle::labelOnly ? juce::Rectangle<int>()
                                                     : getLocalBounds().reduced (editor.getItemCornerSize());

    if (style == ChainItemStyle::contentAndLabel)
        contentArea.setHeight (proportionOfHeight (contentShareAboveLabel));

    if (overlay != nullptr)
        overlay->setBounds (getLocalBounds());

    contentAreaChanged();
}

//==============================================================================
void ChainItemComp::paintButton (juce::Graphics& g, bool, bool)
{
    if (isPlaceholder())
    {
        g.setColour (currentLookAndFeel().accentColour.withAlpha (placeholderAlpha));
        g.fillRect (getLocalBounds().reduced (editor.getItemCornerSize()));
        return;
    }

    paintItemBackground (g);

    if (style != ChainItemStyle::contentOnly)
    {
        const auto inset = editor.getItemCornerSize();
        const auto area = getLocalBounds().reduced (inset);
        paintItemLabel (g, contentArea.isEmpty() ? area
                                                 : area.withTop (contentArea.getBottom()).translated (0, inset / 2));
    }

    if (! contentArea.isEmpty())
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (contentArea);
        g.setOrigin (contentArea.getPosition());
        paintButtonArea (g, contentArea.getWidth(), contentArea.getHeight());
    }
}

void ChainItemComp::paintOverChildren (juce::Graphics& g)
{
    if (! editor.isEditable() || isRoot() || beingDragged || paintingForDragImage)
        return;

    if (isHovered())
        paintFrame (g, editor.getSelectionColour().withAlpha (hoverAlpha), true);

    if (isSelected())
        paintFrame (g, editor.getSelectionColour(), false);
}

void ChainItemComp::paintFrame (juce::Graphics& g, juce::Colour colour, bool outer) const
{
    const auto thickness = editor.getSelectionThickness();
    const auto inset = (float) editor.getItemCornerSize() - (outer ? 2.0f : 1.0f) * thickness;

    g.setColour (colour);
    g.drawRect (getLocalBounds().toFloat().reduced (std::max (inset, 0.0f)), thickness);
}

void ChainItemComp::paintButtonArea (juce::Graphics& g, int, int)
{
    g.fillAll (juce::Colours::khaki);
}

void ChainItemComp::paintItemLabel (juce::Graphics& g, juce::Rectangle<int> area)
{
    constexpr float textShare = 0.85f;
    const auto& look = currentLookAndFeel();

    // In a column the connector would run through the text.
    if (const auto* branch = getBranch(); branch != nullptr && branch->isVertical())
    {
        g.setColour (editor.getBackgroundColour());
        g.fillRect (area);
    }

    const auto textHeight = std::clamp ((float) area.getHeight() * textShare, 1.0f, look.baseFont.getHeight());
    g.setColour (look.textColour.withAlpha (isEnabled() ? 1.0f : disabledLabelAlpha));
    g.setFont (look.baseFont.withHeight (textHeight));
    g.drawFittedText (getButtonText(), area, juce::Justification::centred,
                      std::max (1, area.getHeight() / (int) textHeight));
}

//==============================================================================
void dismissModalComponents (const juce::Component* spared)
{
    for (auto i = juce::Component::getNumCurrentlyModalComponents(); --i >= 0;)
        if (auto* modal = juce::Component::getCurrentlyModalComponent (i);
            modal != nullptr && ! modal->isParentOf (spared))
            modal->exitModalState (0);
}

} // namespace cmn
