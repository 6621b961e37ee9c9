#include "widgets/look/BaseLookAndFeel.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace cmn
{

namespace
{
/** The backgrounds that only an opaque component has. */
constexpr int backgroundIds[] {
    juce::AlertWindow::backgroundColourId,
    juce::BooleanPropertyComponent::backgroundColourId,
    juce::CodeEditorComponent::backgroundColourId,
    juce::ColourSelector::backgroundColourId,
    juce::ComboBox::backgroundColourId,
    juce::DrawableButton::backgroundColourId,
    juce::FileSearchPathListComponent::backgroundColourId,
    juce::KeyMappingEditorComponent::backgroundColourId,
    juce::Label::backgroundColourId,
    juce::ListBox::backgroundColourId,
    juce::PopupMenu::backgroundColourId,
    juce::ProgressBar::backgroundColourId,
    juce::PropertyComponent::backgroundColourId,
    juce::ResizableWindow::backgroundColourId,
    juce::ScrollBar::backgroundColourId,
    juce::Slider::backgroundColourId,
    juce::TabbedComponent::backgroundColourId,
    juce::TextEditor::backgroundColourId,
    juce::TextPropertyComponent::backgroundColourId,
    juce::Toolbar::backgroundColourId,
    juce::TooltipWindow::backgroundColourId,
    juce::TreeView::backgroundColourId,
};

using Lasso = juce::LassoComponent<int>;
using FileList = juce::DirectoryContentsDisplayComponent;

struct ColourUse
{
    juce::Colour Palette::*entry;
    std::vector<int> ids;
};

// DocumentWindow::textColourId is left out: a title bar then dims its text while the window is inactive.
// clang-format off
const ColourUse colourUses[] {
    { &Palette::textColour,
      { juce::AlertWindow::textColourId, juce::CaretComponent::caretColourId,
        juce::CodeEditorComponent::defaultTextColourId, juce::ColourSelector::labelTextColourId,
        juce::ComboBox::arrowColourId, juce::ComboBox::textColourId, juce::DrawableButton::textColourId,
        juce::FileBrowserComponent::currentPathBoxArrowColourId, juce::FileBrowserComponent::currentPathBoxTextColourId,
        juce::FileBrowserComponent::filenameBoxTextColourId, juce::FileChooserDialogBox::titleTextColourId,
        FileList::highlightedTextColourId, FileList::textColourId, juce::GroupComponent::textColourId,
        juce::KeyMappingEditorComponent::textColourId, juce::Label::textColourId, juce::ListBox::textColourId,
        juce::PopupMenu::headerTextColourId, juce::PopupMenu::highlightedTextColourId, juce::PopupMenu::textColourId,
        juce::PropertyComponent::labelTextColourId, juce::SidePanel::dismissButtonNormalColour,
        juce::SidePanel::titleTextColour, juce::Slider::textBoxTextColourId, juce::TableHeaderComponent::textColourId,
        juce::TextButton::textColourOffId, juce::TextEditor::textColourId, juce::TextPropertyComponent::textColourId,
        juce::ToggleButton::textColourId, juce::ToggleButton::tickColourId, juce::Toolbar::labelTextColourId,
        juce::TooltipWindow::textColourId } },

    { &Palette::highlightedTextColour,
      { juce::TextButton::textColourOnId, juce::TextEditor::highlightedTextColourId } },

    { &Palette::accentColour,
      { juce::CodeEditorComponent::highlightColourId, juce::ComboBox::focusedOutlineColourId,
        juce::DrawableButton::backgroundOnColourId, juce::DrawableButton::textColourOnId,
        juce::HyperlinkButton::textColourId, juce::SidePanel::dismissButtonDownColour,
        juce::SidePanel::dismissButtonOverColour, juce::Slider::rotarySliderFillColourId,
        juce::Slider::textBoxHighlightColourId, juce::Slider::thumbColourId, juce::TextButton::buttonOnColourId,
        juce::TextEditor::focusedOutlineColourId, juce::TextEditor::highlightColourId,
        juce::Toolbar::editingModeOutlineColourId, juce::TreeView::dragAndDropIndicatorColourId } },

    { &Palette::outlineColour,
      { juce::AlertWindow::outlineColourId, juce::BooleanPropertyComponent::outlineColourId,
        juce::BubbleComponent::outlineColourId, juce::CodeEditorComponent::lineNumberTextId,
        juce::ComboBox::outlineColourId, juce::GroupComponent::outlineColourId, juce::ListBox::outlineColourId,
        juce::Slider::rotarySliderOutlineColourId, juce::Slider::textBoxOutlineColourId, juce::Slider::trackColourId,
        juce::TabbedButtonBar::frontOutlineColourId, juce::TabbedButtonBar::tabOutlineColourId,
        juce::TabbedComponent::outlineColourId, juce::TableHeaderComponent::outlineColourId,
        juce::TextEditor::outlineColourId, juce::TextPropertyComponent::outlineColourId,
        juce::ToggleButton::tickDisabledColourId, juce::Toolbar::separatorColourId,
        juce::TooltipWindow::outlineColourId, juce::TreeView::linesColourId } },

    { &Palette::editorBackgroundColour,
      { juce::BooleanPropertyComponent::backgroundColourId, juce::CodeEditorComponent::backgroundColourId,
        juce::CodeEditorComponent::lineNumberBackgroundId, juce::FileBrowserComponent::currentPathBoxBackgroundColourId,
        juce::FileBrowserComponent::filenameBoxBackgroundColourId, juce::ProgressBar::backgroundColourId,
        juce::PropertyComponent::backgroundColourId, juce::Slider::textBoxBackgroundColourId,
        juce::TextEditor::backgroundColourId, juce::TextPropertyComponent::backgroundColourId } },

    { &Palette::windowBackgroundColour,
      { juce::AlertWindow::backgroundColourId, juce::BubbleComponent::backgroundColourId,
        juce::ColourSelector::backgroundColourId, juce::FileSearchPathListComponent::backgroundColourId,
        juce::PopupMenu::backgroundColourId, juce::ResizableWindow::backgroundColourId,
        juce::SidePanel::backgroundColour, juce::TableHeaderComponent::backgroundColourId } },

    { &Palette::controlBackgroundColour,
      { juce::TabbedComponent::backgroundColourId, juce::Toolbar::backgroundColourId,
        juce::TooltipWindow::backgroundColourId } },

    { &Palette::listBackgroundColour,
      { juce::ComboBox::backgroundColourId, juce::ComboBox::buttonColourId, juce::ListBox::backgroundColourId,
        juce::TextButton::buttonColourId } },

    { &Palette::highlightedBackgroundColour,
      { juce::PopupMenu::highlightedBackgroundColourId, juce::TableHeaderComponent::highlightColourId,
        juce::Toolbar::buttonMouseOverBackgroundColourId, juce::TreeView::selectedItemBackgroundColourId } },

    { &Palette::pressedBackgroundColour,
      { FileList::highlightColourId, juce::Toolbar::buttonMouseDownBackgroundColourId } },

    { &Palette::thumbColour,  { juce::ScrollBar::thumbColourId } },
    { &Palette::greenColour,  { juce::ProgressBar::foregroundColourId } },
    { &Palette::shadowColour, { juce::SidePanel::shadowBaseColour, juce::TextEditor::shadowColourId } },
};
// clang-format on
} // namespace

void BaseLookAndFeel::registerColours()
{
    for (const auto& [entry, ids] : colourUses)
        for (const auto id : ids)
            setColour (id, this->*entry);

    setColour (Lasso::lassoFillColourId, accentColour.withAlpha (0.25f));
    setColour (Lasso::lassoOutlineColourId, accentColour.withAlpha (0.75f));
}

namespace
{
/** What the lookup with a component answers from the palette or with a colour of its own. */
struct Answer
{
    int id;
    juce::Colour Palette::*entry;
    juce::uint32 fixed = 0;
};

// clang-format off
const Answer answers[] {
    { juce::TextEditor::backgroundColourId,               &Palette::editorBackgroundColour },
    { juce::TextEditor::textColourId,                     &Palette::textColour },
    { juce::TextEditor::highlightColourId,                &Palette::accentColour },
    { juce::TextEditor::highlightedTextColourId,          &Palette::highlightedTextColour },
    { juce::CaretComponent::caretColourId,                &Palette::textColour },
    { juce::TextEditor::outlineColourId,                  &Palette::outlineColour },
    { juce::TextEditor::focusedOutlineColourId,           &Palette::accentColour },
    { juce::TreeView::backgroundColourId,                 nullptr, 0x00ffffff },
    { juce::TreeView::linesColourId,                      &Palette::outlineColour },
    { juce::TreeView::selectedItemBackgroundColourId,     &Palette::highlightedBackgroundColour },
    { juce::TreeView::oddItemsColourId,                   nullptr, 0x00ffffff },
    { juce::TreeView::evenItemsColourId,                  nullptr, 0x00ffffff },
    { juce::FileChooserDialogBox::titleTextColourId,      &Palette::textColour },
    { juce::ComboBox::textColourId,                       &Palette::textColour },
    { juce::BubbleComponent::backgroundColourId,          &Palette::windowBackgroundColour },
    { juce::BubbleComponent::outlineColourId,             &Palette::outlineColour },
    { juce::AlertWindow::backgroundColourId,              &Palette::windowBackgroundColour },
    { juce::AlertWindow::textColourId,                    &Palette::textColour },
    { juce::AlertWindow::outlineColourId,                 &Palette::outlineColour },
    { juce::TooltipWindow::backgroundColourId,            &Palette::controlBackgroundColour },
    { juce::TooltipWindow::textColourId,                  &Palette::textColour },
    { juce::TooltipWindow::outlineColourId,               &Palette::outlineColour },
    { juce::HyperlinkButton::textColourId,                &Palette::accentColour },
    { juce::ListBox::backgroundColourId,                  &Palette::listBackgroundColour },
    { juce::ListBox::outlineColourId,                     &Palette::outlineColour },
    { juce::ListBox::textColourId,                        &Palette::textColour },
    { juce::DrawableButton::textColourId,                 &Palette::textColour },
    { juce::DrawableButton::textColourOnId,               &Palette::accentColour },
    { juce::CodeEditorComponent::backgroundColourId,      &Palette::editorBackgroundColour },
    { juce::CodeEditorComponent::highlightColourId,       &Palette::accentColour },
    { juce::CodeEditorComponent::defaultTextColourId,     &Palette::textColour },
    { juce::CodeEditorComponent::lineNumberBackgroundId,  &Palette::editorBackgroundColour },
    { juce::CodeEditorComponent::lineNumberTextId,        &Palette::outlineColour },
    // The on-screen keyboard's: white and black notes, separators, hover and key-down overlays, labels, the
    // up-down buttons' background and arrow, and the shadow.
    { 0x1005000, nullptr, 0xffffffff }, { 0x1005001, nullptr, 0xff000000 }, { 0x1005002, nullptr, 0x66000000 },
    { 0x1005003, nullptr, 0x80ffff00 }, { 0x1005004, nullptr, 0xffb6b600 }, { 0x1005005, nullptr, 0xff000000 },
    { 0x1005006, nullptr, 0xffd3d3d3 }, { 0x1005007, nullptr, 0xff000000 }, { 0x1005008, nullptr, 0x4c000000 },
    { juce::ResizableWindow::backgroundColourId,          &Palette::windowBackgroundColour },
    { juce::TabbedComponent::backgroundColourId,          &Palette::controlBackgroundColour },
    { juce::TabbedComponent::outlineColourId,             &Palette::outlineColour },
    { juce::TabbedButtonBar::tabOutlineColourId,          &Palette::outlineColour },
    { juce::TabbedButtonBar::frontOutlineColourId,        &Palette::outlineColour },
};

/** The ids the lookup answers magenta, so that whoever draws with one of them sees at once that it has no answer. */
constexpr std::pair<int, int> magentaIds[] {
    { 0x1000100, 0x1000103 }, { 0x1000207, 0x1000207 }, { 0x1000280, 0x1000282 }, { 0x1000300, 0x1000300 },
    { 0x1000400, 0x1000400 }, { 0x1000440, 0x1000441 }, { 0x1000502, 0x1000502 }, { 0x1000540, 0x1000541 },
    { 0x1000600, 0x1000601 }, { 0x1000640, 0x1000644 }, { 0x1000700, 0x1000700 }, { 0x1000800, 0x1000800 },
    { 0x1000900, 0x1000900 }, { 0x1000b00, 0x1000b00 }, { 0x1000c00, 0x1000c00 }, { 0x1000d00, 0x1000d00 },
    { 0x1000e00, 0x1000e00 }, { 0x1001200, 0x1001200 }, { 0x1001300, 0x1001300 }, { 0x1001310, 0x1001312 },
    { 0x1001400, 0x1001400 }, { 0x1001500, 0x1001500 }, { 0x1001600, 0x1001600 }, { 0x1001700, 0x1001700 },
    { 0x1001900, 0x1001900 }, { 0x1001a00, 0x1001a00 }, { 0x1003200, 0x1003250 }, { 0x1004011, 0x1004012 },
    { 0x1004100, 0x1004100 }, { 0x1005400, 0x1005400 }, { 0x1005410, 0x1005410 }, { 0x1005701, 0x1005701 },
    { 0x1006501, 0x1006503 }, { 0x1007000, 0x1007001 }, { 0x1008300, 0x1008301 }, { 0x100ad00, 0x100ad01 },
    { 0x100e401, 0x100e403 }, { 0x100e801, 0x100e801 }, { 0x100e803, 0x100e803 },
};
// clang-format on
} // namespace

// This lookup is a fixed table and never reads the colours registered above: those are what JUCE's own widgets paint
// with, and they must keep palette colours where this table answers magenta or red.
juce::Colour BaseLookAndFeel::findColour (int colourId, const juce::Component* asking) const
{
    if (asking != nullptr && ! asking->isOpaque() && std::ranges::count (backgroundIds, colourId) > 0)
        return juce::Colours::transparentWhite;

    if (const auto found = std::ranges::find (answers, colourId, &Answer::id); found != std::end (answers))
        return found->entry != nullptr ? this->*(found->entry) : juce::Colour (found->fixed);

    for (const auto& [first, last] : magentaIds)
        if (colourId >= first && colourId <= last)
            return juce::Colour (0xffff00ff);

    return juce::Colour (0xffff0000);
}

} // namespace cmn
