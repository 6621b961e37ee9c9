#include "ui/editor/VyrPresetListEditor.h"

#include "base/AppServices.h"
#include "base/VyrCommands.h"
#include "engine/VyrFileManager.h"
#include "model/DeviceIdentity.h"
#include "model/PresetFile.h"
#include "platform/PrivateFolder.h"
#include "res/Icons.h"
#include "ui/mainwindow/VyrPopupMenus.h"

namespace vyr
{

namespace
{
constexpr int rowsPerBank = 4, selectionSettleMs = 100, rowsShownBelow = 3;
constexpr juce::uint8 unusedRowAlpha = 0xa6;

/** The toolbar's buttons and the commands that they post, left to right. A group after the first is set apart. */
struct ToolbarCommand
{
    juce::CommandID command;
    int iconResourceId;
    bool startsGroup;
};

const std::array<ToolbarCommand, 6>& getToolbarCommands()
{
    static const std::array<ToolbarCommand, 6> table { {
        { commands::importPreset, res::iconImport, false },
        { commands::exportPreset, res::iconExport, false },
        { commands::cutPreset, res::iconCut, true },
        { commands::copyPreset, res::iconCopy, false },
        { commands::pastePreset, res::iconPaste, false },
        { commands::clearPreset, res::iconClear, true },
    } };
    return table;
}

/** A copy of the cell as a preset file, named after its preset, in a folder of its own. Does not exist when the
    writing failed. */
juce::File writeCellToTempFile (VyrDevice& device, int cell)
{
    PresetFile content;

    {
        const juce::ScopedLock lock (device.getPresetLock());
        content.entries.push_back (VyrPresetInfo::fillFromCell (device, cell, false));
    }

    const auto folder =
        platform::getPrivateTempFolder (cmn::AppServices::getProductName()).getNonexistentChildFile ("drag", {}, false);
    const auto name = VyrFileManager::sanitizeFileName (device.getPresetName (cell));
    const auto file =
        folder.getChildFile ((name.isEmpty() ? juce::String ("preset") : name) + "." + DeviceIdentity::presetExtension);

    if (! folder.createDirectory() || writePresetFile (file, content).failed())
        folder.deleteRecursively();

    return file;
}

bool startsWithPresetMagic (const juce::File& file)
{
    juce::FileInputStream stream (file);
    return stream.openedOk() && stream.getTotalLength() >= 4 && stream.readInt() == PresetFile::magic;
}
} // namespace

//==============================================================================
/** Shades every other bank of four rows, behind rows that are not opaque. */
class VyrPresetListEditor::PresetListBox final : public cmn::AppListBox
{
public:
    PresetListBox()
    {
        setOutlineThickness (1);
        touchDragEnabled = false;
        setMultipleSelectionEnabled (false);
        colourChanged();
    }

    void paint (juce::Graphics& g) override
    {
        if (getWidth() < 1 || getHeight() < 1)
            return;

        const auto& look = cmn::currentLookAndFeel();
        const auto background = look.listBackgroundColour;
        g.fillAll (background);

        constexpr float stripeShade = 0.8333333f;
        const auto shade = [] (juce::uint8 value) { return (juce::uint8) ((float) value * stripeShade); };
        const auto stripe = juce::Colour (shade (background.getRed()), shade (background.getGreen()),
                                          shade (background.getBlue()), (juce::uint8) (look.isDarkStyle() ? 255 : 38));
        const auto* viewport = getViewport();
        const auto view = viewport->getViewArea();
        const auto bankHeight = rowsPerBank * getRowHeight();

        g.setColour (stripe);

        for (int y = 0; bankHeight > 0 && y < view.getBottom(); y += 2 * bankHeight)
            g.fillRect (viewport->getX() + view.getX(), viewport->getY() + y - view.getY(), view.getWidth(),
                        bankHeight);
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        // Delete belongs to the application's keys, which clear the preset, and so does every key with Ctrl: the list
        // would take Ctrl+Down and Ctrl+Up for a step of one row, where they are a step of a bank.
        return key.getKeyCode() != juce::KeyPress::deleteKey && ! key.getModifiers().isCommandDown()
               && ListBox::keyPressed (key);
    }

    void colourChanged() override
    {
        ListBox::colourChanged();
        getViewport()->setOpaque (false);
    }
};

//==============================================================================
VyrPresetListEditor::VyrPresetListEditor (VyrSideEditorHost& host, VyrDeviceManager& manager)
    : VyrBaseEditor (manager),
      view (host),
      listFont (getListFont()),
      listBox (std::make_unique<PresetListBox>())
{
    drops = std::make_unique<RowDropTracker> (*this, *listBox);
    setOpaque (true);
    addChildComponent (*listBox);
}

VyrPresetListEditor::~VyrPresetListEditor()
{
    stopTimer();
    deleteDragFile();
}

juce::String VyrPresetListEditor::getTitle() const
{
    return TRANS ("Device presets");
}

void VyrPresetListEditor::buildControls()
{
    constexpr float buttonInset = 0.15f;
    toolbar = std::make_unique<cmn::AppToolbar> (1.0f);
    std::vector<juce::Component*> buttons;

    for (const auto& item : getToolbarCommands())
    {
        if (item.startsGroup)
            toolbar->addHalfSpacer();

        toolbar->addHalfSpacer();
        auto* button = toolbar->addSvgButton (getCommandName (item.command), item.iconResourceId, buttonInset);
        button->addListener (this);
        buttons.push_back (button);
    }

    importButton = buttons[0];
    exportButton = buttons[1];
    cutButton = buttons[2];
    copyButton = buttons[3];
    pasteButton = buttons[4];
    clearButton = buttons[5];
    pasteButton->setEnabled (false);
    addAndMakeVisible (*toolbar);

    attachTo (*listBox);
    listBox->updateContent();
    listBox->setRowHeight (getRowHeight());
    listBox->setMultipleSelectionEnabled (false);
    listBox->setVisible (true);

    updateButtons (listBox->getSelectedRow());
    resized();
}

int VyrPresetListEditor::getRowHeight()
{
    return getListRowHeight (cmn::currentLookAndFeel().baseFont);
}

juce::ListBox& VyrPresetListEditor::getListBox() noexcept
{
    return *listBox;
}

void VyrPresetListEditor::setCurrentCell (int cell, bool notify)
{
    const ScopedUpdate update (*this, ! notify);

    const auto isCell = juce::isPositiveAndBelow (cell, numRows);

    if (cell != getCurrentCell())
    {
        if (isCell)
            listBox->selectRow (cell);
        else
            listBox->deselectAllRows();
    }

    selectedCell = cell;
    scrollToCurrentCell();
}

void VyrPresetListEditor::scrollToCurrentCell()
{
    // The edit slot has no row, and brings the list back to its first cells.
    const auto row = juce::isPositiveAndBelow (selectedCell, numRows) ? selectedCell : 0;
    listBox->scrollToEnsureRowIsOnscreen (row);
    listBox->scrollToEnsureRowIsOnscreen (std::min (numRows - 1, row + rowsShownBelow));
}

void VyrPresetListEditor::updateButtons (int row)
{
    if (toolbar == nullptr)
        return;

    const auto isCell = juce::isPositiveAndBelow (row, numRows);

    importButton->setEnabled (true);
    exportButton->setEnabled (true);
    cutButton->setEnabled (isCell);
    copyButton->setEnabled (isCell);
    clearButton->setEnabled (isCell);
    pasteButton->setEnabled (isCell && view.canPaste());
}

//==============================================================================
void VyrPresetListEditor::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected,
                                            bool mouseOver)
{
    const auto device = getDeviceManager().getDevice();

    if (! juce::isPositiveAndBelow (row, numRows) || device == nullptr)
        return;

    const auto text = "[ " + VyrPresetManager::getCellNumberText (row) + " ]    " + device->getPresetName (row);
    paintListRow (g, { width, height }, selected, mouseOver, text, listFont, device->isPresetCellUsed (row),
                  unusedRowAlpha, row == drops->getDropRow());
}

void VyrPresetListEditor::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    // The row that a first click chooses is brought into sight with those below it, which may scroll another row under
    // the pointer before the second click of a double-click: that click, and the double-click, stay with the first.
    if (event.getNumberOfClicks() == 1)
        pressedRow = row;
    else if (juce::isPositiveAndBelow (pressedRow, numRows) && row != pressedRow)
        listBox->selectRow (pressedRow, true);

    if (! event.mods.isPopupMenu())
        return;

    // The press has chosen the row, and its menu acts on the chosen preset: the choice is played now rather than
    // once the selection settles, and the menu opens only when it has been taken (the unsaved edits' question may
    // keep the preset that was there).
    juce::MessageManager::callAsync (
        [list = juce::Component::SafePointer (this), row]
        {
            if (list == nullptr)
                return;

            list->stopTimer();
            list->notifySelection();

            if (list->getCurrentCell() == row)
                list->showPresetMenu (nullptr);
        });
}

void VyrPresetListEditor::backgroundClicked (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        showPresetMenu (nullptr);
}

void VyrPresetListEditor::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    renameCell (juce::isPositiveAndBelow (pressedRow, numRows) ? pressedRow : row);
}

void VyrPresetListEditor::selectedRowsChanged (int row)
{
    updateButtons (row);

    if (row != -1 && ! juce::isPositiveAndBelow (row, numRows))
        return;

    selectedCell = row;

    if (isUpdating())
        notifiedCell = row;
    else
        startTimer (selectionSettleMs);

    notifyChanged();
}

void VyrPresetListEditor::timerCallback()
{
    stopTimer();
    notifySelection();
}

void VyrPresetListEditor::notifySelection()
{
    if (selectedCell != notifiedCell)
    {
        notifiedCell = selectedCell;
        listeners.call ([cell = notifiedCell] (Listener& listener) { listener.presetCellSelected (cell); });
    }
}

juce::var VyrPresetListEditor::getDragDescription (const juce::SparseSet<int>& rows)
{
    juce::StringArray numbers;

    for (int i = 0; i < rows.size(); ++i)
        numbers.add (juce::String (rows[i]));

    // An empty description would start no drag.
    return numbers.isEmpty() ? juce::var() : juce::var (numbers.joinIntoString (", "));
}

juce::String VyrPresetListEditor::getTooltipForRow (int row)
{
    const auto device = getDeviceManager().getDevice();
    return device != nullptr && juce::isPositiveAndBelow (row, numRows) ? device->getPresetDescription (row)
                                                                        : juce::String();
}

juce::Rectangle<int> VyrPresetListEditor::getMenuButtonBounds (juce::Rectangle<int> rowArea) const
{
    return getRowMenuButtonBounds (rowArea, listFont);
}

void VyrPresetListEditor::showRowMenu (int, juce::Component::SafePointer<juce::Component> rowComponent)
{
    showPresetMenu (rowComponent.getComponent());
}

void VyrPresetListEditor::showPresetMenu (juce::Component* anchor)
{
    VyrPopupMenus::showPresetMenu (anchor, true, false);
}

void VyrPresetListEditor::renameCell (int row)
{
    if (! juce::isPositiveAndBelow (row, numRows))
        return;

    juce::String name;

    if (const auto device = getDeviceManager().getDevice())
    {
        const juce::ScopedLock lock (device->getPresetLock());
        name = device->getPresetName (row);
    }

    showRowRenameEditor (*listBox, row, name, listFont,
                         [host = juce::WeakReference<VyrSideEditorHost> (&view), row] (const juce::String& text)
                         {
                             if (host != nullptr)
                                 host->renamePresetCell (row, text);
                         });
}

void VyrPresetListEditor::buttonClicked (juce::Button* button)
{
    for (size_t i = 0;
         const auto* item : { importButton, exportButton, cutButton, copyButton, pasteButton, clearButton })
    {
        if (item == button)
            cmn::postCommandAsync (getToolbarCommands()[i].command);

        ++i;
    }
}

//==============================================================================
bool VyrPresetListEditor::isInterestedInDragSource (const SourceDetails& details)
{
    return isParentOf (details.sourceComponent.get());
}

bool VyrPresetListEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    return ! files.isEmpty() && startsWithPresetMagic (juce::File (files[0]));
}

int VyrPresetListEditor::getMaxScrollSpeed() const
{
    return listBox->getRowHeight();
}

void VyrPresetListEditor::droppedAt (juce::Point<int> position, const juce::StringArray& files)
{
    drops->setDropRow (-1);
    const auto row = drops->getRowAt (position);

    if (row >= 0)
    {
        // A file is always imported, whatever a drag of a row may have left behind.
        if (! files.isEmpty())
        {
            view.importPresetFileToCell (files[0], row);
        }
        else
        {
            const auto from = listBox->getSelectedRow();

            if (juce::isPositiveAndBelow (from, numRows) && from != row && getDeviceManager().isDeviceOpen())
                view.movePresetCell (from, row);
        }
    }

    drops->dragSourceRow = -1;
}

void VyrPresetListEditor::dragOperationStarted (const SourceDetails& details)
{
    const auto row = details.description.toString().getIntValue();
    deleteDragFile();
    drops->dragSourceRow = listBox->getSelectedRow();

    // The file for a drop outside the program holds the row that is dragged.
    if (const auto device = getDeviceManager().getDevice();
        device != nullptr && juce::isPositiveAndBelow (row, numRows))
        dragFile = writeCellToTempFile (*device, row);
}

void VyrPresetListEditor::dragOperationEnded (const SourceDetails&)
{
    drops->setDropRow (-1);
    drops->dragSourceRow = -1;
}

bool VyrPresetListEditor::shouldDropFilesWhenDraggedExternally (const SourceDetails&, juce::StringArray& files,
                                                                bool& canMoveFiles)
{
    if (! dragFile.existsAsFile())
        return false;

    files.add (dragFile.getFullPathName());
    canMoveFiles = true;
    return true;
}

void VyrPresetListEditor::deleteDragFile()
{
    if (dragFile.existsAsFile())
        dragFile.getParentDirectory().deleteRecursively();

    dragFile = juce::File();
}

//==============================================================================
void VyrPresetListEditor::paint (juce::Graphics& g)
{
    paintBackground (g, *this, false);
}

void VyrPresetListEditor::resized()
{
    constexpr int maxGap = 4;
    const auto g = getTitleHeight();
    const auto inner = std::max (0, getHeight() - 2 * g);
    const auto width = std::max (0, getWidth() - 2 * g);
    const auto thickness = toolbar != nullptr ? std::max (0, toolbar->getThickness()) : 0;
    const auto shown = std::min (thickness, inner);
    const auto gap = std::min (maxGap, inner - shown);

    if (toolbar != nullptr)
        toolbar->setBounds (g, g, width, thickness);

    const auto before = listBox->getHeight();
    listBox->setBounds (g, g + shown + gap, width, inner - shown - gap);

    // A list that was too small to show the current cell shows it once it has room, as it shows the first cells for
    // the edit slot.
    if (before < getRowHeight())
        scrollToCurrentCell();
}

} // namespace vyr
