#include "tools/recorder/VyrRecorderSheet.h"

#include "res/Icons.h"
#include "widgets/dialogs/HelpCalloutComp.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
using Settings = cmn::BaseRecorderSettings;

constexpr int minimumContentWidth = 650;
constexpr int comboWidth = 160;
constexpr int editorMaxWidth = 380;
constexpr float iconScale = 0.75f;

struct CodeHelp
{
    const char* code;
    const char* explanation;
};

constexpr CodeHelp templateCodes[] {
    { "%a", "is replaced by the abbreviated weekday name." },
    { "%A", "is replaced by the full weekday name." },
    { "%b", "is replaced by the abbreviated month name." },
    { "%B", "is replaced by the full month name." },
    { "%c", "is replaced by the date and time representation." },
    { "%x", "is replaced by the date representation." },
    { "%X", "is replaced by the time representation." },
    { "%d", "is replaced by the day of the month as a decimal number." },
    { "%H", "is replaced by the hour (24-hour clock) as a decimal number." },
    { "%I", "is replaced by the hour (12-hour clock) as a decimal number." },
    { "%m", "is replaced by the month as a decimal number [01,12]." },
    { "%M", "is replaced by the minute as a decimal number." },
    { "%p", "is replaced by the either AM or PM" },
    { "%S", "is replaced by the second as a decimal number." },
    { "%y", "is replaced by the year without century as a decimal number [00,99]." },
    { "%Y", "is replaced by the year with century as a decimal number." },
};

juce::String makeTemplateHelp()
{
    juce::StringArray lines { juce::translate ("The template may consist of one or more codes."),
                              juce::translate ("The formatting codes are preceded by a percent sign (%)."),
                              juce::translate ("Characters that do not begin with % are copied unchanged to the file "
                                               "name."),
                              " " };

    for (const auto& [code, explanation] : templateCodes)
        lines.add ("- " + juce::String (code) + " " + juce::translate (explanation));

    return lines.joinIntoString ("\n");
}
/** The gaps between the sheet's rows, and the margin at their left. */
struct Spacing
{
    int gap = cmn::textHeightUnits (0.4f);
    int halfGap = gap / 2;
    int margin = cmn::charWidthUnits (1.0f);
};

/** A row of a label and, at its right, a control of the control's own width. */
std::function<void (juce::Rectangle<int>)> labelAndControl (juce::Label& label, juce::Component& control, int margin)
{
    return [&label, &control, margin] (juce::Rectangle<int> row)
    {
        control.setBounds (row.removeFromRight (control.getWidth()));
        label.setBounds (row.withTrimmedLeft (margin));
    };
}

/** A row of a label, an editor and a square button at its right. */
std::function<void (juce::Rectangle<int>)> labelEditorButton (juce::Label& label, juce::Component& editor,
                                                              juce::Component& button, int margin)
{
    return [&label, &editor, &button, margin] (juce::Rectangle<int> row)
    {
        button.setBounds (row.removeFromRight (row.getHeight()));
        row.removeFromRight (2);
        editor.setBounds (row.removeFromRight (std::max (0, std::min (row.getWidth() - 20, editorMaxWidth))));
        label.setBounds (row.withTrimmedLeft (margin));
    };
}

std::function<void (juce::Rectangle<int>)> wholeRow (juce::Component& control, int margin)
{
    return [&control, margin] (juce::Rectangle<int> row) { control.setBounds (row.withTrimmedLeft (margin)); };
}
} // namespace

/** One tab: a scrolling view of the page's rows. */
class VyrRecorderSheet::SheetPage : public juce::Viewport
{
public:
    SheetPage()
    {
        setViewedComponent (&content, false);
        setScrollBarsShown (true, false);
    }

    juce::Component content;

    /** The rows from the top, each with its gap before it, and the room that the page leaves below them. */
    struct Row
    {
        std::function<void (juce::Rectangle<int>)> place;
        int gapBefore = 0;
    };

    std::vector<Row> rows;
    int bottomGap = 0;
};

//==============================================================================
VyrRecorderSheet::VyrRecorderSheet (std::shared_ptr<VyrRecorderSettings> recorderSettings)
    : AppTabbedComponent (juce::TabbedButtonBar::TabsAtTop, 0),
      settings (std::move (recorderSettings))
{
    setTabBarDepth (cmn::textHeightUnits (1.5f));
    setOutline (0);

    addSourcesPage();
    addOutputPage();
    addActionPages();

    enableNamingControls();
    resized();
    updateControls();
}

VyrRecorderSheet::~VyrRecorderSheet()
{
    clearTabs();
}

//==============================================================================
void VyrRecorderSheet::addSourcesPage()
{
    const Spacing space;

    auto& sources = addPage (juce::translate ("Recording sources"));
    channelLabel = makeLabel (sources, juce::translate ("Effects chain"));
    channelCombo = makeCombo (sources, { juce::translate ("No record"), juce::translate ("Input left"),
                                         juce::translate ("Input right"), juce::translate ("Input left & right"),
                                         juce::translate ("Output channels") });
    sources.rows.push_back (
        { labelAndControl (*channelLabel, *channelCombo, space.margin), 2 * space.gap + space.halfGap });

    for (const auto& [bit, text] : { std::pair { Settings::backingTrackPlayer, "Backing track player output" },
                                     std::pair { Settings::rhythmPlayer, "Rhythm player output" } })
    {
        auto& added = sourceSwitches.emplace_back (SourceSwitch { bit, makeSwitch (sources, juce::translate (text)) });
        sources.rows.push_back (
            { wholeRow (*added.button, space.margin), sourceSwitches.size() == 1 ? space.halfGap : 0 });
    }

    sources.bottomGap = 2 * space.gap;
}

void VyrRecorderSheet::addOutputPage()
{
    const Spacing space;

    auto& output = addPage (juce::translate ("Recording output"));
    formatLabel = makeLabel (output, juce::translate ("Audio format"));
    formatCombo = makeCombo (output, settings->getFormatNames());
    namingLabel = makeLabel (output, juce::translate ("File naming"));
    namingCombo = makeCombo (output, { juce::translate ("Automatic naming"), juce::translate ("Ask after recording") });
    folderLabel = makeLabel (output, juce::translate ("Recording folder"));
    templateLabel = makeLabel (output, juce::translate ("File name template "));

    for (auto* editor : { &folderEditor, &templateEditor })
    {
        *editor = std::make_unique<cmn::AppTextEditor>();
        (*editor)->addListener (this);
        output.content.addAndMakeVisible (**editor);
    }

    browseButton = std::make_unique<cmn::SvgDrawableButton> (res::iconBrowseFolder, iconScale,
                                                             juce::DrawableButton::ImageFitted, 1.0f, false);
    browseButton->setTooltip (juce::translate ("Browse for folder"));
    helpButton = std::make_unique<cmn::SvgDrawableButton> (res::iconTemplateHelp, iconScale,
                                                           juce::DrawableButton::ImageFitted, 1.0f, false);
    helpButton->setTooltip (juce::translate ("Template help"));

    for (auto* button : { browseButton.get(), helpButton.get() })
    {
        button->setToggleStyle (true);
        button->addListener (this);
        output.content.addAndMakeVisible (*button);
    }

    const auto outputGap = 2 * space.gap + space.halfGap;
    output.rows.push_back ({ labelAndControl (*formatLabel, *formatCombo, space.margin), outputGap });
    output.rows.push_back ({ labelAndControl (*namingLabel, *namingCombo, space.margin), space.gap });
    output.rows.push_back ({ labelEditorButton (*folderLabel, *folderEditor, *browseButton, space.margin), space.gap });
    output.rows.push_back (
        { labelEditorButton (*templateLabel, *templateEditor, *helpButton, space.margin), space.gap });
    output.bottomGap = space.gap + space.halfGap;
}

void VyrRecorderSheet::addActionPages()
{
    const Spacing space;

    const std::pair<Settings::Action, const char*> onStart[] { { Settings::startRhythm, "Start the rhythm playback" },
                                                               { Settings::startBackingTrack,
                                                                 "Start the backing track playback" } };
    const std::pair<Settings::Action, const char*> onFinish[] {
        { Settings::stopAnyPlayback, "Stop any playback" },
        { Settings::showHistoryWindow, "Show 'Recording history' window" },
        { Settings::playRecording, "Play the recorded audio" },
        { Settings::showFileLocation, "Open the recording file location" },
        { Settings::copyPathToClipboard, "Copy the recording path to Clipboard" },
    };

    const auto addActionPage =
        [&] (const juce::String& name, std::span<const std::pair<Settings::Action, const char*>> actions)
    {
        auto& page = addPage (name);

        for (const auto& [bit, text] : actions)
        {
            auto& added = actionSwitches.emplace_back (ActionSwitch { bit, makeSwitch (page, juce::translate (text)) });
            page.rows.push_back (
                { wholeRow (*added.button, space.margin), page.rows.empty() ? 2 * space.gap + space.halfGap : 0 });
        }

        page.bottomGap = space.gap;
    };

    addActionPage (juce::translate ("On start recording"), onStart);
    addActionPage (juce::translate ("On finish recording"), onFinish);
}

//==============================================================================
VyrRecorderSheet::SheetPage& VyrRecorderSheet::addPage (const juce::String& name)
{
    auto* const page = new SheetPage();
    pages.push_back (page);
    addTab (name, cmn::currentLookAndFeel().controlBackgroundColour, page, true);
    return *page;
}

std::unique_ptr<cmn::SwitchButton> VyrRecorderSheet::makeSwitch (SheetPage& page, const juce::String& text)
{
    auto button = std::make_unique<cmn::SwitchButton> (text);
    button->painter =
        [] (juce::Graphics& g, cmn::SwitchButton& b, bool highlighted, bool down, bool textOnLeft, bool alternative)
    { VyrDrawUtils::drawToolButton (g, b, highlighted, down, textOnLeft, alternative); };
    button->setClickingTogglesState (true);
    button->addListener (this);
    page.content.addAndMakeVisible (*button);
    return button;
}

std::unique_ptr<cmn::AppComboBox> VyrRecorderSheet::makeCombo (SheetPage& page, const juce::StringArray& items)
{
    auto combo = std::make_unique<cmn::AppComboBox>();
    combo->addItemList (items, 1);
    combo->setSize (comboWidth, cmn::textHeightUnits (1.7f));
    combo->addListener (this);
    page.content.addAndMakeVisible (*combo);
    return combo;
}

std::unique_ptr<cmn::AppLabel> VyrRecorderSheet::makeLabel (SheetPage& page, const juce::String& text)
{
    auto label = std::make_unique<cmn::AppLabel> (juce::String(), text);
    label->setJustificationType (juce::Justification::centredLeft);
    page.content.addAndMakeVisible (*label);
    return label;
}

std::vector<juce::Component*> VyrRecorderSheet::getAllControls() const
{
    std::vector<juce::Component*> all;

    for (auto* page : pages)
        for (auto* child : page->content.getChildren())
            all.push_back (child);

    return all;
}

//==============================================================================
void VyrRecorderSheet::updateControls()
{
    const auto& preset = settings->getPreset();
    channelCombo->setSelectedId ((int) settings->getChannelChoice() + 1, juce::dontSendNotification);

    for (auto& [bit, button] : sourceSwitches)
        button->setToggleState (settings->getSource (bit), juce::dontSendNotification);

    formatCombo->setSelectedId (settings->getFormatIndex() + 1, juce::dontSendNotification);
    namingCombo->setSelectedId (preset.naming ? 1 : 2, juce::dontSendNotification);
    folderEditor->setText (settings->getFolder(), false);
    templateEditor->setText (settings->getTemplate(), false);

    for (auto& [bit, button] : actionSwitches)
        button->setToggleState (settings->getAction (bit), juce::dontSendNotification);

    enableNamingControls();
}

void VyrRecorderSheet::enableNamingControls()
{
    const auto automatic = settings->isAutomaticNaming();

    for (juce::Component* control :
         std::initializer_list<juce::Component*> { folderLabel.get(), folderEditor.get(), browseButton.get(),
                                                   templateLabel.get(), templateEditor.get(), helpButton.get() })
        control->setEnabled (automatic && controlsEnabled);
}

void VyrRecorderSheet::setControlsEnabled (bool enabled)
{
    controlsEnabled = enabled;

    for (auto* control : getAllControls())
        control->setEnabled (enabled);

    enableNamingControls();
}

void VyrRecorderSheet::resized()
{
    AppTabbedComponent::resized();
    auto& bar = getTabbedButtonBar();
    auto width = 0;

    for (int i = 0; i < bar.getNumTabs(); ++i)
        width += cmn::currentLookAndFeel().baseFont.getStringWidth (bar.getTabButton (i)->getButtonText())
                 + cmn::charWidthUnits (3.0f);

    contentWidth = std::max (minimumContentWidth, width);
    layOutPages();
}

void VyrRecorderSheet::layOutPages()
{
    const auto rowHeight = cmn::textHeightUnits (1.7f);

    for (auto* page : pages)
    {
        auto y = 0;

        for (const auto& row : page->rows)
        {
            y += row.gapBefore;
            row.place ({ 0, y, contentWidth, rowHeight });
            y += rowHeight;
        }

        page->content.setSize (contentWidth, y + page->bottomGap);
    }
}

//==============================================================================
void VyrRecorderSheet::buttonClicked (juce::Button* button)
{
    if (button == browseButton.get())
        return browseForFolder();

    if (button == helpButton.get())
        return showTemplateHelp();

    for (auto& [bit, sourceButton] : sourceSwitches)
        if (sourceButton.get() == button)
            settings->setSource (bit, button->getToggleState());

    for (auto& [bit, actionButton] : actionSwitches)
        if (actionButton.get() == button)
            settings->setAction (bit, button->getToggleState());
}

void VyrRecorderSheet::comboBoxChanged (juce::ComboBox* combo)
{
    const auto index = combo->getSelectedId() - 1;

    if (combo == formatCombo.get())
    {
        settings->setFormatIndex (index);
    }
    else if (combo == namingCombo.get())
    {
        settings->setAutomaticNaming (index == 0);
        enableNamingControls();
        resized();
    }
    else if (combo == channelCombo.get())
    {
        using Choice = Settings::ChannelChoice;
        settings->setChannelChoice (juce::isPositiveAndBelow (index, 5) ? (Choice) index : Choice::none);
    }
}

void VyrRecorderSheet::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor == folderEditor.get())
        settings->setFolder (editor.getText());
    else if (&editor == templateEditor.get())
        settings->setTemplate (editor.getText());
}

void VyrRecorderSheet::browseForFolder()
{
    folderChooser = std::make_unique<juce::FileChooser> (folderLabel->getText(), juce::File (folderEditor->getText()),
                                                         juce::String(), false);
    folderChooser->launchAsync (
        juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
        [sheet = juce::WeakReference<VyrRecorderSheet> (this)] (const juce::FileChooser& chooser)
        {
            if (sheet != nullptr && chooser.getResult() != juce::File())
                sheet->folderEditor->setText (chooser.getResult().getFullPathName(), true);
        });
}

void VyrRecorderSheet::showTemplateHelp()
{
    cmn::showHelpCallout (templateLabel->getText(), makeTemplateHelp(), helpButton.get());
}

} // namespace vyr
