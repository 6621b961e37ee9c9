#pragma once

#include "tools/recorder/VyrRecorderSettings.h"
#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/AppTabbedComponent.h"
#include "widgets/controls/AppTextEditor.h"
#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/controls/SwitchButton.h"

namespace vyr
{

/** The recorder's settings in four tabs: what is recorded, how and where the file is written, and what happens when a
    recording starts and when it finishes. Every change goes at once into the settings in use, which the recorder
    stores. Message thread.
*/
class VyrRecorderSheet : public cmn::AppTabbedComponent,
                         private juce::Button::Listener,
                         private juce::ComboBox::Listener,
                         private juce::TextEditor::Listener
{
public:
    explicit VyrRecorderSheet (std::shared_ptr<VyrRecorderSettings>);
    ~VyrRecorderSheet() override;

    void updateControls();
    void enableNamingControls();
    void resized() override;

    /** The width that the pages are laid out in, at least 650 pixels. */
    int getContentWidth() const noexcept { return contentWidth; }

    /** Every control of every page; the tabs stay usable. */
    void setControlsEnabled (bool);
    std::vector<juce::Component*> getAllControls() const;

private:
    class SheetPage;

    struct SourceSwitch
    {
        cmn::BaseRecorderSettings::Source bit;
        std::unique_ptr<cmn::SwitchButton> button;
    };

    struct ActionSwitch
    {
        cmn::BaseRecorderSettings::Action bit;
        std::unique_ptr<cmn::SwitchButton> button;
    };

    void addSourcesPage(); // what is recorded
    void addOutputPage();  // how and where the file is written
    void addActionPages(); // what happens around a recording
    SheetPage& addPage (const juce::String& name);
    std::unique_ptr<cmn::SwitchButton> makeSwitch (SheetPage&, const juce::String& text);
    std::unique_ptr<cmn::AppComboBox> makeCombo (SheetPage&, const juce::StringArray& items);
    std::unique_ptr<cmn::AppLabel> makeLabel (SheetPage&, const juce::String& text);
    void layOutPages();

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void browseForFolder();
    void showTemplateHelp();

    const std::shared_ptr<VyrRecorderSettings> settings;
    std::vector<SheetPage*> pages;
    int contentWidth = 650;
    bool controlsEnabled = true;

    std::unique_ptr<cmn::AppLabel> channelLabel, formatLabel, namingLabel, folderLabel, templateLabel;
    std::unique_ptr<cmn::AppComboBox> channelCombo, formatCombo, namingCombo;
    std::unique_ptr<cmn::AppTextEditor> folderEditor, templateEditor;
    std::unique_ptr<cmn::SvgDrawableButton> browseButton, helpButton;
    std::vector<SourceSwitch> sourceSwitches;
    std::vector<ActionSwitch> actionSwitches;
    std::unique_ptr<juce::FileChooser> folderChooser;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrRecorderSheet)
    JUCE_DECLARE_NON_COPYABLE (VyrRecorderSheet)
};

} // namespace vyr
