#pragma once

#include "widgets/controls/AppGroupComp.h"
#include "widgets/controls/AppTextButton.h"
#include "widgets/controls/AppTextEditor.h"
#include "widgets/dialogs/AppDialogPanel.h"
#include "widgets/lists/AppStringListBox.h"

namespace cmn
{

/** Saves, loads and deletes named presets of one kind of settings. A subclass decides where they are kept.
    The owner calls updatePresetList() before showing it.
*/
class PresetsDialog : public AppDialogPanel, private AppStringListBox::Listener
{
public:
    /** The kind, such as "EQ", goes into the dialog's texts. */
    explicit PresetsDialog (const juce::String& kindName);

    /** Reads the names, proposes a free one and sizes the dialog. */
    void updatePresetList();

    /** Shows presetNames, with nothing selected. */
    void refreshList();

    void buttonClicked (juce::Button*) override;

protected:
    /** Appends the names in the storage to presetNames. */
    virtual void loadPresetList() = 0;

    /** Writes the presets back to their storage. */
    virtual void savePresetList() = 0;

    /** When one of these returns false, the dialog stays as it is. Telling the user why is up to the subclass. */
    virtual bool savePreset (const juce::String& name) = 0;
    virtual bool loadPreset (const juce::String& name) = 0;
    virtual bool deletePreset (const juce::String& name) = 0;

    int getDialogWidth() const override;
    juce::Rectangle<int> layoutContent (int width) override;

    const juce::String presetKindName;
    juce::StringArray presetNames;

private:
    using Action = void (PresetsDialog::*) (const juce::String& name);

    juce::String getSelectedName() const { return list.getTextForId (list.getSelectedId()); }
    void proposeFreeName();
    void confirm (const juce::String& question, Action, const juce::String& name);
    void requestSave (const juce::String& name);
    void saveAndClose (const juce::String& name);
    void loadAndClose (const juce::String& name);
    void remove (const juce::String& name);

    void selectionChanged (AppStringListBox*) override;
    void itemDoubleClicked (AppStringListBox*, int, const juce::MouseEvent&) override;

    AppGroupComp saveGroup, listGroup { {}, juce::translate ("Existing presets:") };
    AppTextEditor nameEditor;
    AppStringListBox list;
    AppTextButton saveButton { juce::translate ("Save settings") }, loadButton { juce::translate ("Load settings") },
        deleteButton { juce::translate ("Delete preset") };
};

} // namespace cmn
