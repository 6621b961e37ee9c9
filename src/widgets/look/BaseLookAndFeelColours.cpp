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

juce::Colour BaseLookAndFeel::findColour (int colourId, const juce::Component* asking) const
{
    if (asking != nullptr && ! asking->isOpaque() && std::ranges::count (backgroundIds, colourId) > 0)
        return juce::Colours::transparentWhite;

    return findColour (colourId);
}

} // namespace cmn
