#include "widgets/dialogs/PresetsDialog.h"

#include "base/AppServices.h"

namespace cmn
{

namespace
{
constexpr int dialogWidth = 392, dialogHeight = 400, mostProposals = 9999;
}

PresetsDialog::PresetsDialog (const juce::String& kindName)
    : AppDialogPanel (juce::translate ("_PRSNM_ Presets").replace ("_PRSNM_", kindName)),
      presetKindName (kindName)
{
    saveGroup.setText (
        juce::translate ("Save the current _PRSNM_ settings under the name:").replace ("_PRSNM_", kindName));
    list.addListener (this);

    for (auto* button : { &saveButton, &loadButton, &deleteButton })
        button->addListener (this);

    for (auto* child : std::initializer_list<juce::Component*> { &saveGroup, &nameEditor, &saveButton, &listGroup,
                                                                 &list, &loadButton, &deleteButton })
        addAndMakeVisible (child);
}

int PresetsDialog::getDialogWidth() const
{
    return dialogWidth;
}

juce::Rectangle<int> PresetsDialog::layoutContent (int width)
{
    saveGroup.setBounds (8, 8, 376, 128);
    nameEditor.setBounds (24, 40, 344, 31);
    saveButton.setBounds (128, 88, 150, 31);
    listGroup.setBounds (8, 146, 376, 254);
    list.setBounds (24, 178, 344, 160);
    loadButton.setBounds (32, 352, 150, 31);
    deleteButton.setBounds (208, 352, 150, 31);

    return { width, dialogHeight };
}

void PresetsDialog::updatePresetList()
{
    presetNames.clear();
    loadPresetList();
    proposeFreeName();
    refreshList();
    fitToContent();
}

void PresetsDialog::proposeFreeName()
{
    const auto stem = juce::translate ("_PRNM_ Settings").replace ("_PRNM_", presetKindName) + " ";

    for (int number = 1; number <= mostProposals; ++number)
    {
        if (const auto name = stem + juce::String (number); ! presetNames.contains (name, true))
        {
            nameEditor.setText (name, false);
            return;
        }
    }
}

void PresetsDialog::refreshList()
{
    list.deselectAllRows();
    list.clear();

    for (int i = 0; i < presetNames.size(); ++i)
        list.addItem (presetNames[i], i + 1);

    list.updateContent();
    list.repaint();
    selectionChanged (&list);
}

void PresetsDialog::selectionChanged (AppStringListBox*)
{
    const auto hasSelection = list.getSelectedId() != AppStringListBox::noId;

    if (hasSelection)
        nameEditor.setText (getSelectedName(), false);
    else if (loadButton.hasKeyboardFocus (true) || deleteButton.hasKeyboardFocus (true))
        list.grabKeyboardFocus();

    loadButton.setEnabled (hasSelection);
    deleteButton.setEnabled (hasSelection);
}

void PresetsDialog::itemDoubleClicked (AppStringListBox*, int, const juce::MouseEvent&)
{
    selectionChanged (&list);
    loadAndClose (getSelectedName());
}

void PresetsDialog::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        requestSave (nameEditor.getText());
    else if (button == &loadButton)
        loadAndClose (getSelectedName());
    else if (button == &deleteButton && getSelectedName().isNotEmpty())
        confirm (juce::translate ("The selected preset will be removed. Do you want to delete?"),
                 &PresetsDialog::remove, getSelectedName());
}

void PresetsDialog::confirm (const juce::String& question, Action action, const juce::String& name)
{
    const auto answered = [dialog = SafePointer<PresetsDialog> (this), action, name] (int result)
    {
        if (auto* alive = dialog.getComponent(); alive != nullptr && result == 1)
            (alive->*action) (name);
    };

    AppServices::showMessageAsync (question, answered, juce::translate ("OK"));
}

void PresetsDialog::requestSave (const juce::String& name)
{
    if (name.isEmpty())
        return;

    if (presetNames.contains (name))
        confirm (juce::translate ("The preset whith name \"_PRSNAME_\" is exist. Do you want to overwrite?")
                     .replace ("_PRSNAME_", name),
                 &PresetsDialog::saveAndClose, name);
    else
        saveAndClose (name);
}

void PresetsDialog::saveAndClose (const juce::String& name)
{
    if (! savePreset (name))
        return;

    savePresetList();
    closeDialog();
}

void PresetsDialog::loadAndClose (const juce::String& name)
{
    if (loadPreset (name))
        closeDialog();
}

void PresetsDialog::remove (const juce::String& name)
{
    if (! deletePreset (name))
        return;

    presetNames.remove (presetNames.indexOf (name));
    savePresetList();
    refreshList();
}

} // namespace cmn
