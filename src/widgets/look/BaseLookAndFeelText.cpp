#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/look/BaseLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cmn
{

namespace
{
/** Strokes a downward chevron from each of `tops`, which are proportions of the area's height. */
void drawChevrons (juce::Graphics& g, juce::Colour colour, bool enabled, juce::Rectangle<float> area,
                   std::initializer_list<float> tops)
{
    juce::Path path;

    for (const auto top : tops)
    {
        path.startNewSubPath (area.getRelativePoint (0.3f, top));
        path.lineTo (area.getRelativePoint (0.5f, top + 0.2f));
        path.lineTo (area.getRelativePoint (0.7f, top));
    }

    g.setColour (colour.withMultipliedAlpha (enabled ? 0.55f : 0.1f));
    g.strokePath (path, juce::PathStrokeType (2.0f));
}

juce::Font fittedInto (const juce::Component& component, const juce::Font& font)
{
    return font.withHeight (std::min ((float) component.getHeight() * 0.85f, font.getHeight()));
}
} // namespace

void BaseLookAndFeel::drawDropDownArrow (juce::Graphics& g, juce::Colour colour, bool enabled,
                                         juce::Rectangle<int> area)
{
    drawChevrons (g, colour, enabled, area.toFloat(), { 0.45f });
}

void BaseLookAndFeel::drawDoubleDropDownArrow (juce::Graphics& g, juce::Colour colour, bool enabled,
                                               juce::Rectangle<int> area)
{
    drawChevrons (g, colour, enabled, area.toFloat(), { 0.3f, 0.55f });
}

void BaseLookAndFeel::drawComboBoxBackground (juce::Graphics& g, int width, int height, bool down, bool highlighted,
                                              juce::Rectangle<int> arrowArea, const juce::ComboBox& box) const
{
    const auto colours = getButtonColours (box.isEnabled(), false, box.hasKeyboardFocus (false), down,
                                           highlighted && ! box.isPopupActive());

    g.fillAll (box.isTextEditable() ? editorBackgroundColour : colours.fill);
    g.setColour (colours.outline);
    g.drawRect (0, 0, width, height);
    drawDropDownArrow (g, textColour, box.isEnabled(), arrowArea);
}

void BaseLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool down, int arrowX, int arrowY,
                                    int arrowWidth, int arrowHeight, juce::ComboBox& box)
{
    const auto* appBox = dynamic_cast<const AppComboBox*> (&box);

    drawComboBoxBackground (g, width, height, down, appBox != nullptr && appBox->isHighlighted(),
                            { arrowX, arrowY, arrowWidth, arrowHeight }, box);
}

juce::Font BaseLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return fittedInto (box, baseFont);
}

juce::Label* BaseLookAndFeel::createComboBoxTextBox (juce::ComboBox&)
{
    return new AppLabel();
}

void BaseLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (1, 1, box.getWidth() - box.getHeight() + 3, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));

    // An AppLabel lets clicks through, but the text of an editable box has to be reachable.
    label.setInterceptsMouseClicks (label.isEditable(), true);
}

juce::PopupMenu::Options BaseLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withItemThatMustBeVisible (box.getSelectedId())
        .withMinimumWidth (box.getWidth())
        .withMaximumNumColumns (1)
        .withStandardItemHeight (label.getHeight())
        .withParentComponent (box.findParentComponentOfClass<juce::AudioProcessorEditor>());
}

void BaseLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (label.isBeingEdited())
    {
        g.setColour (label.isEnabled() ? outlineColour : juce::Colours::transparentBlack);
        g.drawRect (label.getLocalBounds());
        return;
    }

    if (label.findColour (juce::Label::backgroundColourId).getARGB() == editFieldMarker)
    {
        g.fillAll (editorBackgroundColour);
        drawEditFieldFrame (g, label, label.hasKeyboardFocus (true));
    }

    // A label keeps a colour of its own when disabled, but a combo box merely hands its label the text colour.
    const auto keepsColour = label.isColourSpecified (juce::Label::textColourId)
                             && dynamic_cast<juce::ComboBox*> (label.getParentComponent()) == nullptr;

    const auto font = getLabelFont (label);
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());

    g.setColour (fadedUnless (label.isEnabled() || keepsColour, label.findColour (juce::Label::textColourId)));
    g.setFont (font);
    g.drawFittedText (label.getText(), area, label.getJustificationType(),
                      std::max (1, (int) ((float) area.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}

juce::Font BaseLookAndFeel::getLabelFont (juce::Label& label)
{
    return fittedInto (label, label.getFont());
}

void BaseLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int, int, juce::TextEditor&)
{
    g.fillAll (editorBackgroundColour);
}

void BaseLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int, int, juce::TextEditor& editor)
{
    // This is painted over the text, which JUCE leaves at full strength in a disabled editor.
    if (! editor.isEnabled())
        g.fillAll (editorBackgroundColour.withAlpha (0.5f));

    drawEditFieldFrame (g, editor, editor.hasKeyboardFocus (true) && ! editor.isReadOnly());
}

void BaseLookAndFeel::drawEditFieldFrame (juce::Graphics& g, const juce::Component& field, bool focused) const
{
    g.setColour ((focused ? accentColour : thumbColour).withAlpha (field.isEnabled() ? 0.6f : 0.2f));
    g.drawRect (field.getLocalBounds());
}

//==============================================================================
// What the framework's text fields ask besides

void BaseLookAndFeel::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    const auto font = label.getLookAndFeel().getLabelFont (label);
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());

    g.setColour (findColour (juce::ComboBox::textColourId, nullptr).withMultipliedAlpha (0.5f));
    g.setFont (font);
    g.drawFittedText (box.getTextWhenNothingSelected(), area, label.getJustificationType(),
                      std::max (1, (int) ((float) area.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}

juce::BorderSize<int> BaseLookAndFeel::getLabelBorderSize (juce::Label& label)
{
    return label.getBorderSize();
}

juce::CaretComponent* BaseLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    return new juce::CaretComponent (keyFocusOwner);
}

} // namespace cmn
