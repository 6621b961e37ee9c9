#include "ui/chain/VyrCellSelector.h"

#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/ModalDialogs.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

using cmn::textHeightUnits;

VyrCellSelector::VyrCellSelector (const VyrDeviceManager& deviceManager)
{
    if (const auto device = deviceManager.getDevice())
        readCells (*device);

    attachTo (list);
    list.setOutlineThickness (1);
    list.setRowHeight (juce::roundToInt (1.8f * cmn::currentLookAndFeel().baseFont.getHeight()));

    okButton.setButtonText (TRANS ("OK"));
    okButton.onClick = [this] { choose (list.getSelectedRow()); };
    cancelButton.setButtonText (TRANS ("Cancel"));
    cancelButton.onClick = [this] { choose (VyrPresetData::noCell); };

    setOpaque (true);
    addAndMakeVisible (list);
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);

    juce::Rectangle size (cmn::charWidthUnits (36.0f), textHeightUnits (30.0f));

    if (const auto* main = cmn::findMainComponent())
        size = size.getIntersection (main->getLocalBounds().withTrimmedBottom (textHeightUnits (3.0f)));

    setBounds (size);

    if (currentRow)
    {
        list.selectRow (*currentRow);
        list.scrollToEnsureRowIsOnscreen (std::max (*currentRow - 1, 0));
    }
}

void VyrCellSelector::readCells (const VyrDevice& device)
{
    const juce::ScopedLock lock (device.getPresetLock());

    for (int cell = 0; cell < VyrDevice::numCells; ++cell)
        rows.push_back ({ "[ " + device.getCellNumberText (cell) + " ]  " + device.getPresetName (cell),
                          device.isPresetCellUsed (cell) });

    if (const auto current = device.getCurrentPresetIndex(); juce::isPositiveAndBelow (current, VyrDevice::numCells))
        currentRow = current;
}

void VyrCellSelector::choose (int cell)
{
    cmn::postTo (*this,
                 [cell] (VyrCellSelector& selector) {
                     cmn::callListeners (selector, selector.listeners, &Listener::cellSelected, cell,
                                         commands::saveChainAsPreset);
                 });
    cmn::closeModalDialogs (this, 0);
}

void VyrCellSelector::resized()
{
    const auto margin = textHeightUnits (0.6f), buttonHeight = textHeightUnits (1.8f), buttonWidth = 3 * buttonHeight;
    auto area = getLocalBounds().reduced (margin).withTrimmedBottom (margin);
    auto buttons = area.removeFromBottom (buttonHeight);
    const auto gap = std::max ((buttons.getWidth() - 2 * buttonWidth) / 3, 0);

    for (auto* button : { &okButton, &cancelButton })
        button->setBounds (buttons.removeFromLeft (gap + buttonWidth).withTrimmedLeft (gap));

    list.setBounds (area.withTrimmedBottom (textHeightUnits (1.7f) / 2));
}

void VyrCellSelector::paint (juce::Graphics& g)
{
    g.fillAll (cmn::currentLookAndFeel().windowBackgroundColour);
}

void VyrCellSelector::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected,
                                        bool mouseOver)
{
    constexpr int plainIndent = 4;

    if (! juce::isPositiveAndBelow (row, getNumRows()))
        return;

    const auto& look = cmn::currentLookAndFeel();
    const auto& [text, used] = rows[(size_t) row];
    juce::Rectangle area (width, height);

    look.fillItemBackground (g, area, selected, mouseOver);
    g.setColour (look.textColour);

    if (const auto marker = area.removeFromLeft (currentRow ? height : plainIndent); row == currentRow)
        g.fillRect (marker.reduced (height / 3));

    g.setColour (cmn::BaseLookAndFeel::fadedUnless (used, look.textColour));
    g.setFont (look.baseFont);
    g.drawText (text, area, juce::Justification::centredLeft);
}

} // namespace vyr
