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

constexpr juce::uint32 bandColours[] { 0xff963d97, 0xffff2d55, 0xffff3b30, 0xffff9500, 0xffffcc00,
                                       0xff4cd964, 0xff5ac8fa, 0xff34aadc, 0xff007aff, 0xff5856d6 };

int getLetterWidth()
{
    return (int) std::ceil (currentLookAndFeel().baseFont.getStringWidthFloat ("W"));
}

int getRowHeight()
{
    return juce::roundToInt (1.7f * (float) currentLookAndFeel().textHeight);
}

juce::Colour getGridColour()
{
    return currentLookAndFeel().thumbColour;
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

        // Under the handle rather than the whole column, so that it stays beside what the user is moving.
        if (target != nullptr)
            setPosition (&target->getHandle(), 0, 0);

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
juce::String MultiBandEQEditor::getTypeName (EQBand::Type type)
{
    switch (type)
    {
        case EQBand::Type::lowPass:
            return "L.Pass";
        case EQBand::Type::highPass:
            return "H.Pass";
        case EQBand::Type::bandPass:
            return "Band";
        case EQBand::Type::notch:
            return "Notch";
        case EQBand::Type::allPass:
            return "None";
        case EQBand::Type::lowShelf:
            return "L.Shelf";
        case EQBand::Type::highShelf:
            return "H.Shelf";
        case EQBand::Type::peak:
            return "Peak";
    }

    return {};
}

juce::String MultiBandEQEditor::getLongTypeName (EQBand::Type type)
{
    switch (type)
    {
        case EQBand::Type::lowPass:
            return "Low Pass filter";
        case EQBand::Type::highPass:
            return "High Pass filter";
        case EQBand::Type::bandPass:
            return "Band Pass filter";
        case EQBand::Type::notch:
            return "Notch filter";
        case EQBand::Type::allPass:
            return "All Pass filter";
        case EQBand::Type::lowShelf:
            return "Low Shelf filter";
        case EQBand::Type::highShelf:
            return "High Shelf filter";
        case EQBand::Type::peak:
            return "Peak filter";
    }

    return {};
}

juce::Colour MultiBandEQEditor::getBandColour (int index)
{
    // The standard layouts have no more than ten bands; any further ones go round again.
    return juce::Colour (bandColours[(size_t) std::max (0, index) % std::size (bandColours)]);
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
void MultiBandEQEditor::paint (juce::Graphics& g)
{
    const auto& look = currentLookAndFeel();
    g.fillAll (look.windowBackgroundColour);
    g.setFont (look.baseFont);

    g.setColour (look.textColour);
    g.drawText (juce::translate ("EQ Gain"),
                juce::Rectangle (plot.getRight(), (float) toolbar.getBottom(), (float) getWidth() - plot.getRight(),
                                 plot.getY() - (float) toolbar.getBottom()),
                juce::Justification::centred, false);

    paintGrid (g);
    paintColumns (g);
    paintCurves (g);
}

void MultiBandEQEditor::paintGrid (juce::Graphics& g) const
{
    const auto& look = currentLookAndFeel();
    const auto grid = getGridColour();
    const auto gainLeft = (float) gainColumn->getX() - 6.0f, gainRight = (float) gainColumn->getRight() + 6.0f;

    for (int i = 1; i <= gridLines; ++i)
    {
        const auto y = plot.getY() + (float) i * plot.getHeight() / (float) (gridLines + 1);
        const auto isMiddle = i == (gridLines + 1) / 2;
        const auto height = isMiddle ? 2.0f : 1.0f;

        g.setColour (grid.withMultipliedAlpha (isMiddle ? 1.0f : (i % 2 != 0 ? 0.5f : 0.75f)));
        const auto from = isMiddle ? plot.getX() - 10.0f : plot.getX();
        g.fillRect (juce::Rectangle (from, y, plot.getRight() - from, height));
        g.fillRect (juce::Rectangle (gainLeft, y, gainRight - gainLeft, height));
    }

    g.setColour (grid.withMultipliedAlpha (0.5f));

    for (const auto y : { plot.getY(), plot.getBottom() - 1.0f })
        g.fillRect (juce::Rectangle (gainLeft, y, gainRight - gainLeft, 1.0f));

    const auto rowHeight = (float) getRowHeight();
    const auto margin = juce::Rectangle (0.0f, 0.0f, plot.getX(), rowHeight);
    const auto range = juce::String (juce::roundToInt (dbRange)) + "dB";

    g.setColour (look.textColour);
    g.drawText (range, margin.withY (plot.getY()), juce::Justification::centredTop, false);
    g.drawText ("0dB", margin.withCentre ({ plot.getX() * 0.5f, plot.getCentreY() }), juce::Justification::centred,
                false);
    g.drawText ("-" + range, margin.withBottomY (plot.getBottom()), juce::Justification::centredBottom, false);
}

void MultiBandEQEditor::paintColumns (juce::Graphics& g) const
{
    const auto& look = currentLookAndFeel();
    const auto grid = getGridColour();
    const auto fontHeight = look.baseFont.getHeight();
    constexpr float minorAlphas[] { 0.25f, 0.5f, 0.25f };

    const auto drawEdge = [&] (float x, float labelCentre, float labelWidth, double frequency)
    {
        g.setColour (grid);
        g.fillRect (juce::Rectangle (x, plot.getY(), 1.0f, plot.getHeight() + 10.0f));
        g.setColour (look.textColour);
        g.drawText (
            juce::String::formatted ("%gHz", frequency),
            juce::Rectangle (labelCentre - labelWidth * 0.5f, plot.getBottom() + 10.0f, labelWidth, 1.2f * fontHeight),
            juce::Justification::centred, false);
    };

    for (size_t i = 0; i < bandColumns.size(); ++i)
    {
        const auto& column = *bandColumns[i];
        const auto bounds = column.getBounds().toFloat();

        g.setColour (column.getHandleColour());
        g.fillRect (juce::Rectangle (bounds.getX(), plot.getBottom() - 2.0f, bounds.getWidth(), 3.0f));

        drawEdge (bounds.getX(), bounds.getX(), bounds.getWidth(), column.getSpanLow());

        for (size_t line = 0; line < column.getMinorLines().size(); ++line)
        {
            g.setColour (grid.withMultipliedAlpha (minorAlphas[std::min (line, std::size (minorAlphas) - 1)]));
            g.fillRect (juce::Rectangle (column.getMinorLines()[line], plot.getY(), 1.0f, plot.getHeight()));
        }

        if (i + 1 == bandColumns.size())
            drawEdge (bounds.getRight() - 1.0f, bounds.getRight(), bounds.getWidth(), column.getSpanHigh());
    }

    g.setColour (grid);
    g.drawText (juce::translate ("Drag a control point to change params, scroll over a band to change its Q."),
                getLocalBounds().toFloat().removeFromBottom (1.2f * fontHeight), juce::Justification::centred, false);
}

juce::Path MultiBandEQEditor::traceCurve (const std::function<double (double)>& magnitudeDb) const
{
    juce::Path curve;
    curve.startNewSubPath (plot.getX(), gainToY (magnitudeDb (lowestFrequency)));

    for (auto x = plot.getX() + 1.0f; x < plot.getRight(); x += 1.0f)
        curve.lineTo (x, gainToY (magnitudeDb (xToFrequency (x))));

    return curve;
}

void MultiBandEQEditor::paintCurves (juce::Graphics& g)
{
    if (plot.isEmpty() || bandCount == 0)
        return;

    juce::Graphics::ScopedSaveState clip (g);
    g.reduceClipRegion (plot.toNearestInt());

    if (juce::isPositiveAndBelow (hoverBand, bandCount))
    {
        if (bandCurve.isEmpty())
            bandCurve = traceCurve ([this] (double f) { return toDb (eq->getBandMagnitude (hoverBand, f)); });

        g.setColour (getBandColour (hoverBand).withAlpha ((juce::uint8) 0x80));
        g.strokePath (bandCurve, juce::PathStrokeType (2.0f));
    }

    if (totalCurve.isEmpty())
        totalCurve = traceCurve ([this] (double f) { return getTotalMagnitudeDb (f); });

    g.setColour (curveColour);
    g.strokePath (totalCurve, juce::PathStrokeType (3.0f));
}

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
