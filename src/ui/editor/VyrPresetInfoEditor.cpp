#include "ui/editor/VyrPresetInfoEditor.h"

#include "base/AppServices.h"
#include "base/SettingsFile.h"
#include "base/VyrCommands.h"
#include "res/Icons.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr float lineScale = 1.7f, descriptionScale = 1.6f;

int getLineHeight()
{
    return juce::roundToInt (lineScale * (float) cmn::currentLookAndFeel().textHeight);
}

int getTextWidth (const juce::Font& font, const juce::String& text)
{
    return (int) std::ceil (font.getStringWidthFloat (text));
}

cmn::SettingsFile* findSettings()
{
    auto* services = cmn::AppServices::peekInstance();
    return services != nullptr ? &services->getSettings() : nullptr;
}
} // namespace

//==============================================================================
VyrPresetInfoEditor::EditableLabel::EditableLabel()
{
    setInterceptsMouseClicks (true, true);
}

juce::MouseCursor VyrPresetInfoEditor::EditableLabel::getMouseCursor()
{
    return isEditableOnSingleClick() || isEditableOnDoubleClick() ? juce::MouseCursor::IBeamCursor
                                                                  : juce::MouseCursor::NormalCursor;
}

bool VyrPresetInfoEditor::EditableLabel::keyPressed (const juce::KeyPress& key)
{
    auto* field = getCurrentTextEditor();

    if (field == nullptr)
        return AppLabel::keyPressed (key);

    field->grabKeyboardFocus();
    return field->keyPressed (key);
}

void VyrPresetInfoEditor::EditableLabel::focusGained (FocusChangeType cause)
{
    // A window that gets the focus back from the system gives it to the component that last had it, which may be
    // this label rather than the field that it opened since.
    if (auto* field = getCurrentTextEditor())
        field->grabKeyboardFocus();
    else
        AppLabel::focusGained (cause);
}

void VyrPresetInfoEditor::EditableLabel::editorAboutToBeHidden (juce::TextEditor*)
{
    repaint();
    cmn::giveKeysBackAfterField (*this);
}

juce::TextEditor* VyrPresetInfoEditor::EditableLabel::createEditorComponent()
{
    auto* editor = AppLabel::createEditorComponent();
    editor->setInputRestrictions (std::max (0, maximumLength), allowedCharacters);
    editor->setMultiLine (multiLine, true);
    return editor;
}

//==============================================================================
/** The places of the children for a size, in the units of the look. */
struct VyrPresetInfoEditor::Layout
{
    int g = getTitleHeight(), line = getLineHeight(), descriptionHeight = juce::roundToInt (descriptionScale * line);
};

VyrPresetInfoEditor::VyrPresetInfoEditor (VyrDeviceManager& manager, bool isReadOnly)
    : VyrBaseEditor (manager),
      readOnly (isReadOnly),
      saveAsPresetButton (res::iconSaveAs, 0.15f, juce::DrawableButton::ImageFitted, 1.0f, false),
      prevButton (res::iconPrevPreset, 80),
      nextButton (res::iconNextPreset, 80)
{
    for (auto* child : std::initializer_list<juce::Component*> { &titleLabel, &nameCaption, &nameLabel,
                                                                 &descriptionCaption, &descriptionLabel })
        addChildComponent (child);

    addChildComponent (saveAsPresetButton);
    addChildComponent (editButton);
    addChildComponent (prevButton);
    addChildComponent (nextButton);
    addAndMakeVisible (menuButton);
    menuButton.addListener (this);

    if (auto* settings = findSettings())
        settings->addChangeListener (this);
}

VyrPresetInfoEditor::~VyrPresetInfoEditor()
{
    if (auto* settings = findSettings())
        settings->removeChangeListener (this);

    menuButton.removeListener (this);
}

juce::String VyrPresetInfoEditor::getTitle() const
{
    return TRANS ("Preset");
}

void VyrPresetInfoEditor::buildControls()
{
    titleLabel.setOpaque (false);
    titleLabel.setText (getTitle() + ":", juce::dontSendNotification);
    titleLabel.setVisible (cellTitle.isNotEmpty());

    saveAsPresetButton.setTooltip (getCommandName (commands::saveChainAsPreset));
    prevButton.setTooltip (getCommandName (commands::prevPreset));
    nextButton.setTooltip (getCommandName (commands::nextPreset));

    for (auto* button : { &saveAsPresetButton, &prevButton, &nextButton })
    {
        button->addListener (this);
        button->setWantsKeyboardFocus (button == &saveAsPresetButton);
    }

    saveAsPresetButton.setVisible (cellTitle.isEmpty() && ! readOnly);
    editButton.setButtonText (TRANS ("Edit"));
    editButton.setTooltip (TRANS ("Open for editing"));
    editButton.setWantsKeyboardFocus (false);
    editButton.setEnabled (false);
    editButton.setVisible (readOnly);
    prevButton.setVisible (cellTitle.isNotEmpty());
    nextButton.setVisible (cellTitle.isNotEmpty());

    nameCaption.setText (TRANS ("Name:"), juce::dontSendNotification);
    nameCaption.setJustificationType (juce::Justification::centredLeft);
    descriptionCaption.setText (TRANS ("Description:") + "  ", juce::dontSendNotification);
    descriptionCaption.setJustificationType (juce::Justification::topLeft);

    for (auto* caption : { &nameCaption, &descriptionCaption })
    {
        caption->setOpaque (false);
        caption->setEnabled (false);
        caption->setVisible (true);
    }

    nameLabel.setFont (cmn::currentLookAndFeel().boldFont);
    nameLabel.maximumLength = VyrDevice::maxPresetNameLength;
    nameLabel.setJustificationType (juce::Justification::centredLeft);

    descriptionLabel.maximumLength = maxDescriptionLength;
    descriptionLabel.setJustificationType (juce::Justification::topLeft);
    descriptionLabel.setMinimumHorizontalScale (1.0f);
    descriptionLabel.multiLine = true;

    for (auto* label : { &nameLabel, &descriptionLabel })
    {
        label->setOpaque (false);
        label->setEditable (! readOnly, false, false);
        label->setVisible (true);
        label->addListener (this);
    }

    resized();
}

void VyrPresetInfoEditor::setCell (int cellIndex, const juce::String& newCellTitle)
{
    cellTitle = newCellTitle;
    const auto stored = cellTitle.isNotEmpty();
    const auto saveButtonWasVisible = saveAsPresetButton.isVisible();

    titleLabel.setVisible (stored);
    saveAsPresetButton.setVisible (! stored && ! readOnly);
    prevButton.setVisible (stored);
    nextButton.setVisible (stored);
    prevButton.setEnabled (cellIndex != 0);
    nextButton.setEnabled (cellIndex < getDeviceManager().getNumPresetCells() - 1);

    if (saveButtonWasVisible != saveAsPresetButton.isVisible())
        resized();

    repaint();
}

void VyrPresetInfoEditor::setName (const juce::String& name)
{
    nameLabel.setText (name, juce::dontSendNotification);
}

void VyrPresetInfoEditor::setDescription (const juce::String& description)
{
    descriptionLabel.setText (description, juce::dontSendNotification);
    descriptionLabel.setTooltip (description);
}

void VyrPresetInfoEditor::showNameEditor()
{
    if (! readOnly)
        nameLabel.showEditor();
}

void VyrPresetInfoEditor::showDescriptionEditor()
{
    if (! readOnly)
        descriptionLabel.showEditor();
}

void VyrPresetInfoEditor::refreshCellTitle()
{
    auto& manager = getDeviceManager();
    const auto cell = manager.getCurrentPresetIndex();
    const auto stored = manager.isDeviceOpen() && cell >= 0 && cell < VyrDevice::editSlot;
    setCell (cell, stored ? VyrPresetManager::getCellNumberText (cell) : juce::String());
}

int VyrPresetInfoEditor::getPreferredHeight()
{
    const Layout units;
    return units.line + units.descriptionHeight + 2 * units.g;
}

//==============================================================================
void VyrPresetInfoEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == findSettings())
        juce::MessageManager::callAsync (
            [editor = juce::WeakReference<VyrPresetInfoEditor> (this)]
            {
                if (editor != nullptr)
                    editor->refreshCellTitle();
            });
}

void VyrPresetInfoEditor::labelTextChanged (juce::Label* label)
{
    if (! isUpdating())
    {
        const auto text = label->getText();

        if (label == &nameLabel)
            listeners.call ([&] (Listener& listener) { listener.presetNameChanged (text); });
        else if (label == &descriptionLabel)
            listeners.call ([&] (Listener& listener) { listener.presetDescriptionChanged (text); });
    }

    notifyChanged();
}

void VyrPresetInfoEditor::buttonClicked (juce::Button* button)
{
    if (button == &menuButton)
    {
        showPresetMenu (&menuButton, ! readOnly, ! readOnly);
        return;
    }

    cmn::sendMouseExit (button);

    if (button == &saveAsPresetButton)
        cmn::postCommandAsync (commands::saveChainAsPreset);
    else if (button == &prevButton)
        cmn::postCommandAsync (commands::prevPreset);
    else if (button == &nextButton)
        cmn::postCommandAsync (commands::nextPreset);
}

void VyrPresetInfoEditor::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        showPresetMenu (nullptr, ! readOnly, ! readOnly);
}

//==============================================================================
void VyrPresetInfoEditor::paint (juce::Graphics& g)
{
    paintBackground (g, *this, true);

    if (cellTitle.isEmpty())
        return;

    constexpr float titleAlpha = 0.8f;
    const auto box = cellTitleBox.withTrimmedLeft (2).withTrimmedTop (1).withTrimmedRight (2).withTrimmedBottom (1);

    g.setFont (cellTitleFont);
    g.setColour (cmn::currentLookAndFeel().textColour.withMultipliedAlpha (titleAlpha));
    g.drawFittedText (cellTitle, box, juce::Justification::bottomLeft, 1, 0.0f);
}

void VyrPresetInfoEditor::updateCellTitleFont()
{
    constexpr float largest = 0.75f, smallest = 0.5f, step = 0.025f;
    const auto& look = cmn::currentLookAndFeel();
    const auto available = cellTitleBox.getWidth() - 8;
    const auto height = (float) (cellTitleBox.getHeight() - 2);
    auto scale = largest;
    auto font = look.boldFont.withHeight (height * scale);

    // In steps, so that the font comes out the same from any earlier size.
    while (scale > smallest && getTextWidth (font, "DDD") > available)
    {
        scale -= step;
        font = look.boldFont.withHeight (height * scale);
    }

    cellTitleFont = font;
}

void VyrPresetInfoEditor::resized()
{
    const Layout units;
    const auto& look = cmn::currentLookAndFeel();
    const auto [g, line, descriptionHeight] = units;
    auto area = getLocalBounds().reduced (2 * g, g);

    titleLabel.setBounds (area.withHeight (std::min (area.getHeight(), line)));

    if (area.getWidth() > 0 && area.getHeight() > 0)
    {
        cellTitleBox = { 2 * g, g, 3 * line + 2 * g, line + descriptionHeight };
        updateCellTitleFont();
    }

    saveAsPresetButton.setBounds (cellTitleBox.reduced (cellTitleBox.getWidth() / 8));
    editButton.setBounds (cellTitleBox.withSizeKeepingCentre (cellTitleBox.getWidth() - g, line));
    area.removeFromLeft (3 * line + 2 * g);

    if (prevButton.isVisible() && nextButton.isVisible())
    {
        constexpr float buttonShare = 0.8f * 0.5f;
        const auto size = juce::roundToInt ((float) cellTitleBox.getHeight() * buttonShare);
        auto column = area.removeFromLeft (size);
        const auto gap = (column.getHeight() - 2 * size) / 3;

        column.removeFromTop (gap);
        prevButton.setBounds (column.removeFromTop (size));
        column.removeFromBottom (gap);
        nextButton.setBounds (column.removeFromBottom (size));
        area.removeFromLeft (line / 3);
    }

    const auto captionWidth = std::max (getTextWidth (look.baseFont, nameCaption.getText()),
                                        getTextWidth (look.baseFont, descriptionCaption.getText()))
                              + look.charWidth;

    auto nameRow = area.removeFromTop (line);
    nameCaption.setBounds (nameRow.removeFromLeft (captionWidth));
    nameRow.removeFromLeft (g);
    menuButton.setBounds (nameRow.removeFromRight (nameRow.getHeight()));
    nameRow.removeFromRight (g);
    nameLabel.setBounds (nameRow);

    descriptionCaption.setBounds (area.removeFromLeft (captionWidth).withHeight (std::min (area.getHeight(), line)));
    area.removeFromLeft (g);
    descriptionLabel.setBounds (area.withHeight (descriptionHeight));
}

} // namespace vyr
