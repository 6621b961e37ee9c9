#include "ui/params/VyrParamEditorTime.h"

#include "model/NoteLengths.h"
#include "widgets/look/BaseLookAndFeel.h"

#include "res/Icons.h"

namespace vyr
{

VyrParamEditorTime::VyrParamEditorTime (std::shared_ptr<VyrParamInfo> parameter)
    : VyrParamEditorBase (std::move (parameter)),
      syncButton (res::iconNoteSync, 90)
{
    initNumControl (control, getLastFreeStep());

    for (const auto noteType : param->getNoteTypes())
        noteList.addItem (getNoteLengthText (noteType), noteList.getNumItems() + 1);

    noteList.onChange = [this] { commitValue(); };
    addChildComponent (noteList);

    syncButton.onClick = [this] { toggleSync(); };
    syncButton.setWantsKeyboardFocus (false);
    syncButton.setEnabled (noteList.getNumItems() > 0);
    addAndMakeVisible (syncButton);

    setSyncMode (false);
    setIntValue (param->getStep());
    updateTooltip();
}

int VyrParamEditorTime::getLastFreeStep() const
{
    return limitStep (param->getMaximum() - (int) param->getNoteTypes().size());
}

int VyrParamEditorTime::getIntValue() const
{
    return isSynced() ? limitStep (getLastFreeStep() + noteList.getSelectedId()) : getStepOf (control);
}

void VyrParamEditorTime::setIntValue (int step)
{
    param->setValue (step);
    const auto note = param->getTempoNoteIndex (param->getStep());

    if (const auto synced = note >= 0; synced != isSynced())
        setSyncMode (synced);

    if (isSynced())
        noteList.setSelectedItemIndex (note, juce::dontSendNotification);
    else
        control.setValue (param->getDisplayedNumber (param->getStep()), juce::dontSendNotification);
}

void VyrParamEditorTime::setSyncMode (bool synced)
{
    const auto& title = synced ? syncName : param->getName();

    control.setVisible (! synced);
    noteList.setVisible (synced);
    syncButton.setToggleState (synced, juce::dontSendNotification);
    nameLabel.setText (title.isEmpty() ? title : title + ":", juce::dontSendNotification);
    resized();
}

void VyrParamEditorTime::toggleSync()
{
    const auto firstNoteStep = getLastFreeStep() + 1;

    setIntValue (isSynced() ? std::min (param->getDefault(), getLastFreeStep())
                            : firstNoteStep + param->getQuarterNoteIndex());
    notifyValueChanged();
}

juce::String VyrParamEditorTime::getValueText()
{
    return isSynced() ? syncName + ", " + noteList.getText() : control.getTextFromValue (control.getValue(), true);
}

void VyrParamEditorTime::layoutControl (juce::Rectangle<int> area, juce::Rectangle<int> nameBounds)
{
    constexpr int margin = 2;
    const auto buttonSize = cmn::textHeightUnits (1.7f) - 2 * margin;
    auto list = getComboBounds (area);
    const juce::Rectangle button (list.getRight() - buttonSize, nameBounds.getY() + margin, buttonSize, buttonSize);

    if (button.intersects (list.expanded (0, margin)))
        list.removeFromRight (buttonSize + 2 * margin);

    applyNumControlStyle (control);
    control.setBounds (getRotaryBounds (area));
    syncButton.setBounds (button);
    noteList.setBounds (list);
}

void VyrParamEditorTime::updateTooltip()
{
    noteList.setTooltip (asTooltip (syncName));
    syncButton.setTooltip (asTooltip (syncName + " " + juce::translate ("on/off")));
}

} // namespace vyr
