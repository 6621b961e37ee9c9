#include "widgets/eq/MultiBandEQEditor.h"

#include "res/Icons.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/eq/MultiBandEQPresets.h"

namespace cmn
{

namespace
{
constexpr int columnWidth = 80, editorHeight = 400, gainColumnWidth = 40, popupHideMs = 1000;
constexpr float iconScale = 0.15f;

// The order of the type selector's items.
constexpr EQBand::Type selectorTypes[] { EQBand::Type::peak,     EQBand::Type::bandPass,  EQBand::Type::allPass,
                                         EQBand::Type::lowShelf, EQBand::Type::highShelf, EQBand::Type::lowPass,
                                         EQBand::Type::highPass, EQBand::Type::notch };

int getLetterWidth()
{
    return (int) std::ceil (currentLookAndFeel().baseFont.getStringWidthFloat ("W"));
}

} // namespace

//==============================================================================
/** The bubble under a column that shows what the user is changing. */
class MultiBandEQEditor::PopupDisplayComponent final : public juce::BubbleComponent, private juce::Timer
{
public:
    PopupDisplayComponent (MultiBandEQEditor& editorToUse, EQFilterControl& targetColumn)
        : editor (editorToUse),
          target (&targetColumn)
    {
        setAlwaysOnTop (true);
        setAllowedPlacement (BubbleComponent::below);
        setInterceptsMouseClicks (false, false);
    }

    const EQFilterControl* getTarget() const noexcept { return target.getComponent(); }

    void setText (const juce::String& newText)
    {
        text = newText;

        // Under the column, where it covers neither the handle nor the curve the user is shaping.
        if (target != nullptr)
            setPosition (target.getComponent(), 0, 0);

        setVisible (text.isNotEmpty());
        repaint();
    }

    void hideAfter (int milliseconds) { startTimer (milliseconds); }

    void getContentSize (int& width, int& height) override
    {
        width = (int) std::ceil (font.getStringWidthFloat (text)) + 18;
        height = juce::roundToInt (1.6f * font.getHeight());
    }

    void paintContent (juce::Graphics& g, int width, int height) override
    {
        g.setFont (font);
        g.setColour (currentLookAndFeel().textColour);
        g.drawText (text, 0, 0, width, height, juce::Justification::centred, false);
    }

private:
    // Deletes this; nothing of it is touched afterwards.
    void timerCallback() override { editor.popup.reset(); }

    MultiBandEQEditor& editor;
    juce::Component::SafePointer<EQFilterControl> target;
    juce::Font font = currentLookAndFeel().baseFont;
    juce::String text;
};

//==============================================================================
int MultiBandEQEditor::getRowHeight()
{
    return juce::roundToInt (1.7f * (float) currentLookAndFeel().textHeight);
}

MultiBandEQEditor::MultiBandEQEditor (std::shared_ptr<MultiBandEQ> eqToEdit)
    : eq (std::move (eqToEdit)),
      curveColour (currentLookAndFeel().accentColour)
{
    jassert (eq != nullptr);

    toolbar.addHalfSpacer();
    resetButton = toolbar.addSvgButton (juce::translate ("Reset EQ"), res::iconResetEq, iconScale);
    toolbar.addSeparator();
    presetsButton = toolbar.addSvgButton (juce::translate ("EQ Presets"), res::iconEqPresets, iconScale);
    toolbar.addFlexibleSpacer();
    enableButton = toolbar.addTextButton (juce::translate ("Equalizer on/off"), juce::translate ("Enable"));
    enableButton->setClickingTogglesState (true);
    enableButton->setToggleState (eq->isActive(), juce::dontSendNotification);
    toolbar.addFlexibleSpacer();

    for (int i = 0; i < 3; ++i)
        toolbar.addSeparator();

    toolbar.addHalfSpacer();

    for (auto* button : { resetButton, presetsButton, static_cast<juce::Button*> (enableButton) })
        button->addListener (this);

    addAndMakeVisible (toolbar);

    gainColumn = std::make_unique<EQFilterControl> (*this, EQFilterControl::outputGainIndex);
    gainColumn->setSize (gainColumnWidth, 60);
    addAndMakeVisible (*gainColumn);

    rebuildControls (false);
    setSize ((bandCount + 1) * columnWidth + 3 * getLetterWidth(), editorHeight);
    eq->addListener (this);
}

MultiBandEQEditor::~MultiBandEQEditor()
{
    eq->removeListener (this);
    popup.reset();
}

//==============================================================================
float MultiBandEQEditor::frequencyToX (double frequency) const
{
    for (size_t i = 0; i < bandColumns.size(); ++i)
    {
        const auto& column = *bandColumns[i];
        const double low = column.getSpanLow(), high = column.getSpanHigh();
        const auto isLast = i + 1 == bandColumns.size();

        if (low <= frequency && (frequency < high || (isLast && frequency <= high)))
        {
            const auto fraction = high > low ? std::log (frequency / low) / std::log (high / low) : 0.0;
            return (float) column.getX() + (float) column.getWidth() * (float) fraction;
        }
    }

    return 0.0f;
}

double MultiBandEQEditor::xToFrequency (float x) const
{
    for (const auto& column : bandColumns)
    {
        const auto left = (float) column->getX(), width = (float) column->getWidth();

        if (left <= x && x <= left + width && width > 0.0f)
            return column->getSpanLow()
                   * std::pow ((double) column->getSpanHigh() / column->getSpanLow(), (double) (x - left) / width);
    }

    return 0.0;
}

float MultiBandEQEditor::gainToY (double gainDb) const
{
    return plot.getY() + plot.getHeight() * 0.5f - plot.getHeight() * (float) gainDb / (2.0f * dbRange);
}

double MultiBandEQEditor::yToGain (float y) const
{
    if (y < plot.getY() || y > plot.getBottom() || plot.getHeight() <= 0.0f)
        return 0.0;

    return dbRange - (y - plot.getY()) * 2.0f * dbRange / plot.getHeight();
}

double MultiBandEQEditor::toDb (double magnitude)
{
    return magnitude > 0.0 ? std::max (-100.0, 20.0 * std::log10 (magnitude)) : -100.0;
}

double MultiBandEQEditor::getTotalMagnitudeDb (double frequency) const
{
    double magnitude = 1.0;

    for (int i = 0; i < bandCount; ++i)
        magnitude *= eq->getBandResponse (i, frequency);

    return toDb (magnitude);
}

//==============================================================================
void MultiBandEQEditor::rebuildControls (bool relayout)
{
    popup.reset();
    typeSelectors.clear();
    bandColumns.clear();

    bandCount = eq->getNumBands();
    lowestFrequency = eq->getMinFrequency();
    dbRange = MultiBandEQ::getGainLimitDb();

    for (int i = 0; i < bandCount; ++i)
    {
        auto& selector = *typeSelectors.emplace_back (std::make_unique<AppComboBox>());

        for (const auto type : selectorTypes)
            if (const auto name = getTypeName (type); name.isNotEmpty())
                selector.addItem (juce::translate (name), (int) type);

        selector.setWantsKeyboardFocus (false);
        selector.setSelectedId ((int) eq->getBandType (i), juce::dontSendNotification);
        selector.addListener (this);
        addAndMakeVisible (selector);

        auto& column = *bandColumns.emplace_back (std::make_unique<EQFilterControl> (*this, i));
        column.setHandleColour (getBandColour (i));
        addAndMakeVisible (column);
        updateBandInfo (i);
    }

    gainColumn->toFront (false);
    curvesChanged();

    if (relayout)
        resized();

    gainColumn->updatePosition();
    updateBandInfo (EQFilterControl::outputGainIndex);
    repaint();
}

void MultiBandEQEditor::updateBandInfo (int index)
{
    if (index == EQFilterControl::outputGainIndex)
    {
        gainColumn->updateTooltip (juce::String (eq->getOutputGainDb(), 1) + "dB");
        return;
    }

    const auto range = eq->getBandRange (index);
    const auto longName = juce::translate (getLongTypeName (eq->getBandType (index)));
    const auto typeText = longName.isNotEmpty() ? longName + ", " : juce::String();
    const auto qText = "Q = " + juce::String (eq->getBandQ (index), 2);

    typeSelectors[(size_t) index]->setTooltip (juce::String (range.getStart(), 1) + "-"
                                               + juce::String (range.getEnd(), 1) + " Hz, \r\n" + typeText + qText);
    bandColumns[(size_t) index]->updateTooltip (juce::String (eq->getBandFrequency (index), 1) + "Hz, "
                                                + juce::String (eq->getBandGainDb (index), 1) + "dB\r\n" + longName
                                                + ", " + qText);
}

void MultiBandEQEditor::setHoverBand (int index)
{
    if (index == hoverBand)
        return;

    hoverBand = index;
    bandCurve.clear();
    repaint();
}

void MultiBandEQEditor::curvesChanged()
{
    totalCurve.clear();
    bandCurve.clear();
}

void MultiBandEQEditor::showPresets()
{
    auto presets = std::make_unique<MultiBandEQPresets> (eq);
    presets->updatePresetList();
    CallOutDialog::launch (juce::translate ("EQ"), std::move (presets), presetsButton->getScreenBounds());
}

//==============================================================================
void MultiBandEQEditor::openPopup (EQFilterControl& column)
{
    popup = std::make_unique<PopupDisplayComponent> (*this, column);
    addChildComponent (*popup);
}

void MultiBandEQEditor::setPopupText (const juce::String& text)
{
    if (popup != nullptr)
        popup->setText (text);
}

void MultiBandEQEditor::hidePopupSoon (EQFilterControl* onlyIfFor)
{
    if (popup != nullptr && (onlyIfFor == nullptr || hasPopupFor (*onlyIfFor)))
        popup->hideAfter (popupHideMs);
}

bool MultiBandEQEditor::hasPopupFor (const EQFilterControl& column) const
{
    return popup != nullptr && popup->getTarget() == &column;
}

EQFilterControl* MultiBandEQEditor::findColumnAt (float x) const
{
    for (const auto& column : bandColumns)
        if ((float) column->getX() <= x && x < (float) column->getRight())
            return column.get();

    return nullptr;
}

//==============================================================================
void MultiBandEQEditor::resized()
{
    const auto letterWidth = getLetterWidth(), rowHeight = getRowHeight();
    const auto fontHeight = currentLookAndFeel().baseFont.getHeight();

    // A little taller than the toolbar's own thickness, so that "Enable", which is as high as a push button, does not
    // touch its edges.
    toolbar.setBounds (0, 0, getWidth(), textHeightUnits (2.0f));
    const auto top = (float) toolbar.getBottom();
    const auto plotTop = top + (float) rowHeight;
    const auto left = (float) std::min (getWidth(), 3 * letterWidth);
    const auto plotHeight = std::max (0.0f, (float) getHeight() - plotTop - 3.0f * fontHeight);
    const auto slot = ((float) getWidth() - left) / (float) (bandCount + 1);

    plot = { left, plotTop, slot * (float) bandCount, plotHeight };

    for (int i = 0; i < bandCount; ++i)
    {
        const auto x = left + (float) i * slot;
        typeSelectors[(size_t) i]->setBounds (juce::Rectangle (x, top, slot, (float) rowHeight).toNearestInt());
        bandColumns[(size_t) i]->setBounds (juce::Rectangle (x, plotTop, slot, plotHeight).toNearestInt());
    }

    const auto gainX = left + (float) bandCount * slot + (slot - (float) gainColumnWidth) * 0.5f;
    gainColumn->setBounds (
        juce::Rectangle (gainX, plotTop - 5.0f, (float) gainColumnWidth, plotHeight + 10.0f).toNearestInt());

    // The columns' own lines need every column in place, as they map through the whole axis.
    for (auto& column : bandColumns)
    {
        column->updateMinorLines();
        column->updatePosition();
    }

    curvesChanged();
}

//==============================================================================
//==============================================================================
void MultiBandEQEditor::mouseMove (const juce::MouseEvent& event)
{
    const auto position = event.position;

    if (! plot.contains (position))
    {
        setTooltip ({});
        return;
    }

    const auto frequency = xToFrequency (position.x);
    setTooltip (juce::String (frequency, 1) + "Hz, " + juce::String (getTotalMagnitudeDb (frequency), 1) + "dB");
}

void MultiBandEQEditor::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (plot.contains (event.position))
        if (auto* column = findColumnAt (event.position.x))
            column->wheelMoved (wheel.deltaY);
}

//==============================================================================
void MultiBandEQEditor::bandsReset (MultiBandEQ* changed)
{
    if (changed != eq.get())
        return;

    // A loaded state may switch the EQ on or off as well.
    enableButton->setToggleState (eq->isActive(), juce::dontSendNotification);
    rebuildControls (true);
}

void MultiBandEQEditor::bandsChanged (MultiBandEQ* changed)
{
    if (changed != eq.get())
        return;

    for (int i = 0; i < bandCount; ++i)
    {
        typeSelectors[(size_t) i]->setSelectedId ((int) eq->getBandType (i), juce::dontSendNotification);
        bandColumns[(size_t) i]->updatePosition();
        updateBandInfo (i);
    }

    gainColumn->updatePosition();
    updateBandInfo (EQFilterControl::outputGainIndex);
    curvesChanged();
    repaint();
}

void MultiBandEQEditor::buttonClicked (juce::Button* button)
{
    if (button == enableButton)
        eq->setActive (enableButton->getToggleState());
    else if (button == resetButton)
        eq->resetBands (MultiBandEQ::standardLayout, 0, true);
    else if (button == presetsButton)
        showPresets();
}

void MultiBandEQEditor::comboBoxChanged (juce::ComboBox* box)
{
    for (int i = 0; i < bandCount; ++i)
    {
        if (typeSelectors[(size_t) i].get() != box)
            continue;

        if (const auto type = (EQBand::Type) box->getSelectedId(); type != eq->getBandType (i))
            eq->setBandType (i, type);

        updateBandInfo (i);
        curvesChanged();
        repaint();
    }
}

} // namespace cmn
