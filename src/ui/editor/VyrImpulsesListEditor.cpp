#include "ui/editor/VyrImpulsesListEditor.h"

#include "base/AppServices.h"
#include "base/AudioFileLimits.h"
#include "engine/ImpulseImporter.h"
#include "res/Icons.h"

namespace vyr
{

namespace
{
constexpr int minImpulseFrames = 10;
constexpr juce::uint8 emptySlotAlpha = 0x8c;
constexpr auto effectItemDescription = "_EffectItem_";

/** The slot number of an impulse loader's type id, as the catalogue reads it. */
int getLoaderTypeId (int slot)
{
    return slot + 1;
}
} // namespace

//==============================================================================
/** Offers the chain a tile for the slot that is dragged. */
class VyrImpulsesListEditor::ImpulseListBox final : public cmn::AppListBox, public cmn::IChainDragInterface
{
public:
    ImpulseListBox()
    {
        setOutlineThickness (1);
        touchDragEnabled = false;
        setMultipleSelectionEnabled (false);
    }

    cmn::ChainItemPtr getDraggedItem() override { return dragTile != nullptr ? dragTile->shared_from_this() : nullptr; }

    /** The chain takes the tile for good; there is nothing to put back. */
    void returnToPalette (const cmn::ChainItemPtr&) override {}

    juce::Component::SafePointer<cmn::ChainItemComp> dragTile;
};

//==============================================================================
VyrImpulsesListEditor::VyrImpulsesListEditor (VyrSideEditorHost& host)
    : VyrBaseEditor (host.getDeviceManager()),
      view (host),
      device (host.getDeviceManager().getDevice()),
      listFont (getListFont()),
      listBox (std::make_unique<ImpulseListBox>()),
      importText (TRANS ("Import an impulse from a file")),
      renameText (TRANS ("Rename the selected impulse")),
      deleteText (TRANS ("Delete the selected impulse"))
{
    drops = std::make_unique<RowDropTracker> (*this, *listBox);

    if (device != nullptr)
        device->getImpulseManager().addChangeListener (this);

    setOpaque (true);
    addChildComponent (*listBox);
}

VyrImpulsesListEditor::~VyrImpulsesListEditor()
{
    if (device != nullptr)
        device->getImpulseManager().removeChangeListener (this);

    if (auto* tile = getDragTile())
        tile->setBeingDragged (false);
}

juce::String VyrImpulsesListEditor::getTitle() const
{
    return TRANS ("Impulses");
}

void VyrImpulsesListEditor::buildControls()
{
    constexpr float buttonInset = 0.15f;
    toolbar = std::make_unique<cmn::AppToolbar> (1.0f);

    const auto addButton = [&] (const juce::String& tooltip, int iconResourceId)
    {
        toolbar->addHalfSpacer();
        auto* button = toolbar->addSvgButton (tooltip, iconResourceId, buttonInset);
        button->addListener (this);
        return button;
    };

    importButton = addButton (importText, res::iconImport);
    renameButton = addButton (renameText, res::iconRename);
    deleteButton = addButton (deleteText, res::iconClear);
    addAndMakeVisible (*toolbar);

    attachTo (*listBox);
    listBox->setRowHeight (getListRowHeight (listFont));
    listBox->setMultipleSelectionEnabled (false);
    listBox->setVisible (true);

    setCurrentRow (0, false);
    updateButtons (selectedRow);
    resized();
}

juce::ListBox& VyrImpulsesListEditor::getListBox() noexcept
{
    return *listBox;
}

cmn::ChainItemComp* VyrImpulsesListEditor::getDragTile() const
{
    return listBox->dragTile.getComponent();
}

bool VyrImpulsesListEditor::holdsImpulse (int row) const
{
    return device != nullptr && juce::isPositiveAndBelow (row, numRows)
           && ! device->getImpulseManager().isSlotEmpty (row);
}

void VyrImpulsesListEditor::setCurrentRow (int row, bool notify)
{
    const ScopedUpdate update (*this, ! notify);

    if (row != selectedRow)
    {
        if (juce::isPositiveAndBelow (row, numRows))
            listBox->selectRow (row);
        else
            listBox->deselectAllRows();
    }

    selectedRow = row;
}

void VyrImpulsesListEditor::updateButtons (int row)
{
    if (toolbar == nullptr)
        return;

    importButton->setEnabled (juce::isPositiveAndBelow (row, numRows));
    renameButton->setEnabled (holdsImpulse (row));
    deleteButton->setEnabled (holdsImpulse (row));
}

void VyrImpulsesListEditor::postAction (int row, int action)
{
    juce::MessageManager::callAsync (
        [editor = juce::WeakReference<VyrImpulsesListEditor> (this), row, action]
        {
            if (editor != nullptr)
                editor->performAction (row, action);
        });
}

void VyrImpulsesListEditor::performAction (int row, int action)
{
    if (device == nullptr)
        return;

    switch (action)
    {
        case importAction:
            device->getImpulseImporter().loadImpulseAskUser (row);
            break;
        case renameAction:
            if (holdsImpulse (row))
                renameSlot (row);
            break;
        case deleteAction:
            if (holdsImpulse (row))
                device->getImpulseManager().handleClearImpulse (row, true);
            break;
        default:
            break;
    }
}

void VyrImpulsesListEditor::renameSlot (int row)
{
    showRowRenameEditor (*listBox, row, device->getImpulseManager().getImpulseName (row), listFont,
                         [editor = juce::WeakReference<VyrImpulsesListEditor> (this), row] (const juce::String& text)
                         {
                             if (editor != nullptr)
                                 editor->device->getImpulseManager().renameImpulse (row, text);
                         });
}

void VyrImpulsesListEditor::showImpulseMenu (juce::Component* anchor)
{
    if (! juce::isPositiveAndBelow (selectedRow, numRows))
        return;

    const auto holds = holdsImpulse (selectedRow);
    juce::PopupMenu menu;
    menu.addItem (importAction, importText);
    menu.addItem (renameAction, renameText, holds);
    menu.addSeparator();
    menu.addItem (deleteAction, deleteText, holds);

    auto options = juce::PopupMenu::Options();

    if (anchor != nullptr)
        options = options.withTargetComponent (anchor);

    menu.showMenuAsync (options,
                        [editor = juce::WeakReference<VyrImpulsesListEditor> (this)] (int result)
                        {
                            if (editor != nullptr && result > 0)
                                editor->postAction (editor->selectedRow, result);
                        });
}

void VyrImpulsesListEditor::buttonClicked (juce::Button* button)
{
    if (! juce::isPositiveAndBelow (selectedRow, numRows))
        return;

    if (button == importButton)
        postAction (selectedRow, importAction);
    else if (button == renameButton)
        postAction (selectedRow, renameAction);
    else if (button == deleteButton)
        postAction (selectedRow, deleteAction);
}

void VyrImpulsesListEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (device != nullptr && source == &device->getImpulseManager())
    {
        updateButtons (selectedRow);
        repaint();
    }
}

//==============================================================================
void VyrImpulsesListEditor::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected,
                                              bool mouseOver)
{
    if (device == nullptr || ! juce::isPositiveAndBelow (row, numRows))
        return;

    const auto text = juce::String (row).paddedLeft ('0', 2) + " " + device->getImpulseManager().getImpulseName (row);
    paintListRow (g, { width, height }, selected, mouseOver, text, listFont, holdsImpulse (row), emptySlotAlpha,
                  row == drops->getDropRow());
}

void VyrImpulsesListEditor::listBoxItemClicked (int, const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        showImpulseMenu (nullptr);
}

void VyrImpulsesListEditor::backgroundClicked (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        showImpulseMenu (nullptr);
}

void VyrImpulsesListEditor::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    postAction (row, renameAction);
}

void VyrImpulsesListEditor::selectedRowsChanged (int row)
{
    updateButtons (row);

    if (juce::isPositiveAndBelow (row, numRows))
        selectedRow = row;
}

juce::var VyrImpulsesListEditor::getDragDescription (const juce::SparseSet<int>& rows)
{
    // A slot without an impulse gives no tile, so its drag does not start.
    return rows.size() > 0 && holdsImpulse (rows[0]) ? juce::var (effectItemDescription) : juce::var();
}

juce::Rectangle<int> VyrImpulsesListEditor::getMenuButtonBounds (juce::Rectangle<int> rowArea) const
{
    return getRowMenuButtonBounds (rowArea, listFont);
}

void VyrImpulsesListEditor::showRowMenu (int, juce::Component::SafePointer<juce::Component> rowComponent)
{
    showImpulseMenu (rowComponent.getComponent());
}

//==============================================================================
void VyrImpulsesListEditor::dragOperationStarted (const SourceDetails& details)
{
    if (details.sourceComponent.get() != listBox.get())
        return;

    const auto row = listBox->getSelectedRow();
    drops->dragSourceRow = row;

    if (auto* leftOver = getDragTile())
        leftOver->setBeingDragged (false);

    listBox->dragTile = nullptr;

    if (! holdsImpulse (row))
        return;

    if (const auto tile = view.createChainItemForEffect (getLoaderTypeId (row)))
    {
        tile->setVisible (false);
        listBox->dragTile = tile.get();

        // The chain editor holds the tile from here until the drag ends.
        tile->setBeingDragged (true);
    }
}

void VyrImpulsesListEditor::dragOperationEnded (const SourceDetails& details)
{
    drops->setDropRow (-1);
    drops->dragSourceRow = -1;

    if (details.sourceComponent.get() != listBox.get())
        return;

    if (auto* tile = getDragTile())
        tile->setBeingDragged (false);

    listBox->dragTile = nullptr;
}

bool VyrImpulsesListEditor::isInterestedInDragSource (const SourceDetails& details)
{
    return isParentOf (details.sourceComponent.get());
}

void VyrImpulsesListEditor::itemDragExit (const SourceDetails& details)
{
    RowDropTarget::itemDragExit (details);

    // On its way to the chain, which the side bars may cover.
    view.collapseSideBars();
}

bool VyrImpulsesListEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    if (files.isEmpty())
        return false;

    const auto reader = cmn::openPlausibleReader (cmn::AppServices::get().getFormatManager(), juce::File (files[0]));
    return reader != nullptr && reader->lengthInSamples >= minImpulseFrames;
}

int VyrImpulsesListEditor::getMaxScrollSpeed() const
{
    return getListRowHeight (listFont);
}

void VyrImpulsesListEditor::droppedAt (juce::Point<int> position, const juce::StringArray& files)
{
    drops->setDropRow (-1);
    const auto row = drops->getRowAt (position);

    if (row >= 0 && device != nullptr)
    {
        // A file is always imported, whatever a drag of a row may have left behind.
        if (! files.isEmpty())
        {
            setCurrentRow (row, true);
            device->getImpulseImporter().importImpulseFile (row, juce::File (files[0]));
        }
        else if (const auto from = listBox->getSelectedRow(); juce::isPositiveAndBelow (from, numRows) && from != row)
        {
            if (device->getImpulseManager().swapImpulses (from, row))
                setCurrentRow (row, true);
        }
    }

    drops->dragSourceRow = -1;
}

//==============================================================================
void VyrImpulsesListEditor::paint (juce::Graphics& g)
{
    paintBackground (g, *this, false);
}

void VyrImpulsesListEditor::resized()
{
    constexpr int maxGap = 4;
    const auto top = std::min (getHeight(), getTitleHeight());
    const auto thickness = toolbar != nullptr ? toolbar->getThickness() : 0;
    const auto shown = std::min (thickness, getHeight() - top);
    const auto rest = getHeight() - top - shown;
    const auto gap = std::min (rest, maxGap);

    if (toolbar != nullptr)
        toolbar->setBounds (0, top, getWidth(), thickness);

    listBox->setBounds (0, top + shown + gap, getWidth(), rest - gap);
}

} // namespace vyr
