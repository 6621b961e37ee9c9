#include "widgets/WidgetFixtures.h"

#include "support/Analysis.h"
#include "support/Signals.h"
#include "support/TestServices.h"
#include "widgets/eq/MultiBandEQEditor.h"
#include "widgets/eq/MultiBandEQPresets.h"

namespace
{
using namespace cmn;
using namespace test;
using testing::ElementsAre;

constexpr double rate = 44100.0;

/** What the EQ does to a sine, measured after the filters have settled. */
double measureGainDb (MultiBandEQ& eq, double frequency)
{
    constexpr int length = 32768;
    const auto input = sine (frequency, 0.25f, length, rate);
    juce::AudioBuffer<float> buffer (2, length);

    for (int channel = 0; channel < 2; ++channel)
        buffer.copyFrom (channel, 0, input.data(), length);

    eq.process (buffer);
    const auto settled = std::span (buffer.getReadPointer (0), (size_t) length).subspan (length / 2);
    return levelAtDb (settled, frequency, rate) - levelAtDb (std::span (input).subspan (length / 2), frequency, rate);
}

struct EqEditor : WidgetTest
{
    EqEditor()
    {
        eq->setSampleRate (rate);
        window.setSize (editor.getWidth() + 40, editor.getHeight() + 40);
        window.add (editor, editor.getBounds().withPosition (20, 20));
        handleScreenEvents();
    }

    EQFilterControl& column (int band) { return *findAll<EQFilterControl> (editor).at ((size_t) band); }
    juce::Component& handle (int band) { return column (band).getHandle(); }

    juce::Point<float> handleCentre (int band)
    {
        return editor.getLocalPoint (&handle (band), handle (band).getLocalBounds().toFloat().getCentre());
    }

    TestServices services;
    std::shared_ptr<MultiBandEQ> eq = std::make_shared<MultiBandEQ> (10);
    MultiBandEQEditor editor { eq };
};

TEST_F (EqEditor, OpensWithAColumnPerBandOverTheWholeAxis)
{
    const auto letter = (int) std::ceil (currentLookAndFeel().baseFont.getStringWidthFloat ("W"));
    EXPECT_EQ (editor.getBounds().getWidth(), 11 * 80 + 3 * letter);
    EXPECT_EQ (editor.getHeight(), 400);

    const auto plot = editor.getPlotArea();
    EXPECT_NEAR (editor.frequencyToX (20.0), plot.getX(), 1.0);
    EXPECT_NEAR (editor.frequencyToX (20000.0), plot.getRight(), 1.0);
    EXPECT_NEAR (editor.xToFrequency (editor.frequencyToX (1000.0)), 1000.0, 0.01);
    EXPECT_EQ (editor.frequencyToX (10.0), 0.0f);
    EXPECT_NEAR (editor.yToGain (editor.gainToY (-7.5)), -7.5, 1.0e-4);

    for (int band = 0; band < 10; ++band)
        EXPECT_NEAR (handleCentre (band).y, editor.gainToY (0.0), 1.0) << band;

    takeSnapshot (editor, "eq-editor-flat");
}

TEST_F (EqEditor, DraggingAHandleChangesTheMeasuredResponseAsDrawn)
{
    drag (handle (5), Spot (handle (5)) + juce::Point (12, -70));
    drag (handle (1), Spot (handle (1)) + juce::Point (-20, 45));
    letTimePass (300);

    for (const auto band : { 5, 1 })
    {
        const auto frequency = eq->getBandFrequency (band);
        const auto drawnGain = editor.yToGain (handleCentre (band).y);
        EXPECT_NE (eq->getBandGainDb (band), 0.0);
        EXPECT_NEAR (editor.xToFrequency (handleCentre (band).x), frequency, frequency * 0.02) << band;
        EXPECT_NEAR (drawnGain, eq->getBandGainDb (band), 0.5) << band;
        EXPECT_NEAR (measureGainDb (*eq, frequency), drawnGain, 0.6) << band;
    }

    // The curve, pixel by pixel, is what the signal meets.
    for (const auto x : { 0.1f, 0.25f, 0.45f, 0.55f, 0.8f })
    {
        const auto plot = editor.getPlotArea();
        const auto frequency = editor.xToFrequency (plot.getX() + x * plot.getWidth());
        EXPECT_NEAR (measureGainDb (*eq, frequency), editor.getTotalMagnitudeDb (frequency), 0.1) << frequency;
    }

    takeSnapshot (editor, "eq-editor-dragged");
}

TEST_F (EqEditor, AHandleStaysInItsColumnAndSnapsToTheMiddleLine)
{
    const auto middle = editor.gainToY (0.0);

    struct Case
    {
        int band;
        juce::Point<int> move;
        double lowestGainDb, highestGainDb;
    };

    for (const auto& [band, move, lowest, highest] : {
             Case { 3, { 400, -400 }, 22.0, 24.0 },   // half a handle short of the top
             Case { 3, { -400, 400 }, -24.0, -22.0 }, // and of the bottom
             Case { 7, { 0, 0 }, 0.0, 0.0 },          // a drag that ends where it began
         })
    {
        drag (handle (band), Spot (handle (band)) + move);
        const auto range = eq->getBandRange (band);
        EXPECT_GE (eq->getBandFrequency (band), range.getStart()) << band;
        EXPECT_LE (eq->getBandFrequency (band), range.getEnd()) << band;
        EXPECT_GE (eq->getBandGainDb (band), lowest) << band;
        EXPECT_LE (eq->getBandGainDb (band), highest) << band;
        EXPECT_TRUE (column (band).getLocalBounds().contains (handle (band).getBounds())) << band;
    }

    // A handle sits on whole pixels, a fraction off the middle line, and within 0.2 dB of it is 0 dB.
    EXPECT_NE (handleCentre (4).y, middle);
    drag (handle (4), Spot (handle (4)) + juce::Point (6, 0));
    EXPECT_EQ (eq->getBandGainDb (4), 0.0);
    EXPECT_GT (eq->getBandFrequency (4), 480.0);

    auto& gainColumn = *findAll<EQFilterControl> (editor).back();
    drag (gainColumn.getHandle(), Spot (gainColumn.getHandle()) + juce::Point (0, -400));
    EXPECT_NEAR (eq->getOutputGainDb(), 24.0, 0.01);
    EXPECT_EQ (dynamic_cast<juce::TooltipClient&> (gainColumn.getHandle()).getTooltip(), "24.0dB");
}

TEST_F (EqEditor, TheWheelMovesTheQOverItsSkewedRange)
{
    column (2).wheelMoved (1.0f);
    EXPECT_NEAR (eq->getBandQ (2), 3.90, 0.01);

    column (2).wheelMoved (4.0f);
    EXPECT_NEAR (eq->getBandQ (2), 20.0, 1.0e-4);
    column (2).wheelMoved (1.0f);
    EXPECT_NEAR (eq->getBandQ (2), 20.0, 1.0e-4);

    column (2).wheelMoved (-9.0f);
    EXPECT_NEAR (eq->getBandQ (2), 0.15, 1.0e-4);
    EXPECT_TRUE (editor.getChildren().contains (findAll<juce::BubbleComponent> (editor).at (0)));
}

TEST_F (EqEditor, ResetAndAChangedLayoutRebuildTheColumns)
{
    eq->setBandFrequencyAndGain (0, 25.0, 6.0);
    eq->setBandType (0, EQBand::Type::lowPass);
    eq->setOutputGainDb (-3.0f);
    click (findButton (editor, "Reset EQ"));

    EXPECT_EQ (eq->getBandType (0), EQBand::Type::peak);
    EXPECT_EQ (eq->getBandFrequency (0), 30.0);
    EXPECT_EQ (eq->getBandGainDb (0), 0.0);
    EXPECT_EQ (eq->getOutputGainDb(), 0.0f);

    MultiBandEQ six (6);
    juce::XmlElement state ("preset");
    six.saveState (state);
    eq->loadState (state);
    EXPECT_EQ (findAll<EQFilterControl> (editor).size(), 7u);
    EXPECT_EQ (findAll<AppComboBox> (editor).size(), 6u);
    EXPECT_NEAR (editor.frequencyToX (17840.0), editor.getPlotArea().getRight(), 1.0);
}

TEST_F (EqEditor, HoveringABandDrawsItsOwnCurveWithItsGain)
{
    eq->setBandType (9, EQBand::Type::lowPass);
    eq->setBandGain (9, 6.0);
    letTimePass (300);
    EXPECT_EQ (findAll<AppComboBox> (editor).at (9)->getText(), "L.Pass");
    moveMouse (handle (9));
    const auto snapshot = takeSnapshot (editor, "eq-editor-hover");

    // The band's curve lies 6 dB above the total in the pass band.
    const auto x = juce::roundToInt (editor.frequencyToX (11000.0));
    const auto shiftedY = juce::roundToInt (editor.gainToY (editor.getTotalMagnitudeDb (11000.0) + 6.0));
    const auto bandColour = MultiBandEQEditor::getBandColour (9);
    const auto pixel = snapshot.getPixelAt (x, shiftedY);
    EXPECT_GT (pixel.getBlue(), pixel.getRed()) << pixel.toString() << " " << bandColour.toString();
}

/** The toolbar's items left to right, each of which must start where the one before it ends: "~" a spacer, "|" a
    separator, else the button's text or tooltip.
*/
struct ToolbarItems
{
    std::vector<juce::String> names;
    std::vector<int> widths;
};

ToolbarItems describeToolbar (const AppToolbar& toolbar)
{
    std::vector<juce::Component*> shown;

    for (auto* child : toolbar.getChildren())
        if (child->isVisible())
            shown.push_back (child);

    std::ranges::sort (shown, {}, &juce::Component::getX);
    ToolbarItems items;
    auto end = 0;

    for (auto* item : shown)
    {
        EXPECT_EQ (item->getX(), end) << items.names.size();
        EXPECT_NEAR (item->getBounds().getCentreY(), toolbar.getHeight() / 2, 1) << items.names.size();
        end = item->getRight();
        items.widths.push_back (item->getWidth());

        if (dynamic_cast<const AppToolbar::Spacer*> (item) != nullptr)
            items.names.push_back ("~");
        else if (auto* button = dynamic_cast<juce::Button*> (item); ! button->isEnabled())
            items.names.push_back ("|");
        else
            items.names.push_back (button->getButtonText().isNotEmpty() ? button->getButtonText()
                                                                        : button->getTooltip());
    }

    EXPECT_NEAR (end, toolbar.getWidth(), 1) << "the items fill the strip, with nothing left for \"More...\"";
    return items;
}

TEST_F (EqEditor, TheToolbarCentresEnableBetweenItsSeparatedButtonsAtEverySize)
{
    MultiBandEQEditor sixBands { std::make_shared<MultiBandEQ> (6) };

    for (auto* shown : { &editor, &sixBands })
    {
        const auto& toolbar = find<AppToolbar> (*shown);
        const auto thickness = textHeightUnits (2.0f);
        EXPECT_EQ (toolbar.getBounds(), juce::Rectangle (0, 0, shown->getWidth(), thickness));
        EXPECT_EQ (find<AppComboBox> (*shown).getY(), toolbar.getBottom());

        const auto [names, widths] = describeToolbar (toolbar);
        EXPECT_THAT (names, ElementsAre ("~", "Reset EQ", "|", "EQ Presets", "~", "Enable", "~", "|", "|", "|", "~"))
            << shown->getWidth();
        ASSERT_EQ (widths.size(), 11u);

        // Half a thickness at either end; the two flexible spacers share what is free, so "Enable" sits mid-gap.
        EXPECT_EQ (widths.front(), juce::roundToInt (0.5f * (float) thickness));
        EXPECT_EQ (widths.back(), widths.front());
        EXPECT_NEAR (widths[4], widths[6], 1);
        EXPECT_GT (widths[4], 2 * thickness) << shown->getWidth();
    }

    takeSnapshot (sixBands, "eq-editor-six-bands");
}

TEST_F (EqEditor, TheValueBubbleHangsUnderTheColumnOfWhatChanges)
{
    auto& gainColumn = *findAll<EQFilterControl> (editor).back();
    const std::pair<EQFilterControl*, std::function<void()>> actions[] {
        { &column (1), [&] { drag (handle (1), Spot (handle (1)) + juce::Point (-20, 45)); } },
        { &column (6),
          [&] {
              turnWheel (Spot (column (6), { 10, 20 }), 1);
          } },
        { &gainColumn, [&] { drag (gainColumn.getHandle(), Spot (gainColumn.getHandle()) + juce::Point (0, -60)); } },
    };

    for (const auto& [target, act] : actions)
    {
        act();
        const auto bubbles = findAll<juce::BubbleComponent> (editor);
        ASSERT_EQ (bubbles.size(), 1u) << target->getIndex();
        const auto& bubble = *bubbles[0];
        EXPECT_TRUE (bubble.isVisible()) << target->getIndex();
        EXPECT_EQ (bubble.getY(), target->getBottom()) << target->getIndex();
        EXPECT_NEAR (bubble.getBounds().getCentreX(), target->getBounds().getCentreX(), 1) << target->getIndex();

        if (target == &column (1))
            takeSnapshot (editor, "eq-editor-bubble");
    }
}

//==============================================================================
struct EqPresets : testing::Test
{
    std::optional<TestServices> services { std::in_place };
    std::shared_ptr<MultiBandEQ> eq = std::make_shared<MultiBandEQ> (10);

    std::unique_ptr<MultiBandEQPresets> openDialog()
    {
        auto dialog = std::make_unique<MultiBandEQPresets> (eq);
        dialog->updatePresetList();
        return dialog;
    }

    static std::vector<juce::String> namesOf (const MultiBandEQPresets& dialog)
    {
        std::vector<juce::String> names;

        for (const auto& preset : dialog.getPresets())
            names.push_back (preset->name);

        return names;
    }
};

TEST_F (EqPresets, SurviveARestart)
{
    eq->setBandFrequencyAndGain (3, 300.0, -9.0);
    eq->setBandQ (3, 2.5);
    eq->setOutputGainDb (4.0f);

    auto dialog = openDialog();
    ASSERT_TRUE (dialog->savePreset ("Scooped"));
    dialog->savePresetList();
    dialog.reset();

    services.reset();
    services.emplace();
    eq = std::make_shared<MultiBandEQ> (6);
    dialog = openDialog();

    ASSERT_THAT (namesOf (*dialog), ElementsAre ("Scooped"));
    ASSERT_TRUE (dialog->loadPreset ("Scooped"));
    EXPECT_EQ (eq->getNumBands(), 10);
    EXPECT_EQ (eq->getBandFrequency (3), 300.0);
    EXPECT_NEAR (eq->getBandGainDb (3), -9.0, 1.0e-3);
    EXPECT_NEAR (eq->getBandQ (3), 2.5, 1.0e-4);
    EXPECT_NEAR (eq->getOutputGainDb(), 4.0, 1.0e-3);
    EXPECT_FALSE (dialog->loadPreset ("scooped"));
}

TEST_F (EqPresets, KeepTheirOrderAndUseTheFirstOfAName)
{
    auto stored = juce::parseXML (R"(<eq_presets>
        <preset name="B"><eq_fx ver="1" bands="6"/></preset>
        <preset><eq_fx/></preset>
        <preset name="A"><eq_fx ver="1" bands="10" gain="-6.00"/></preset>
        <preset name="A"><eq_fx ver="1" bands="10" gain="6.00"/></preset>
        <preset name=""/>
    </eq_presets>)");
    services->getSettings().setValue (MultiBandEQPresets::settingsKey, stored.get());

    auto dialog = openDialog();
    EXPECT_THAT (namesOf (*dialog), ElementsAre ("B", "A", "A"));

    ASSERT_TRUE (dialog->loadPreset ("A"));
    EXPECT_NEAR (eq->getOutputGainDb(), -6.0, 1.0e-3);

    ASSERT_TRUE (dialog->savePreset ("B")); // replaces in place
    ASSERT_TRUE (dialog->savePreset ("C"));
    ASSERT_TRUE (dialog->deletePreset ("A"));
    EXPECT_FALSE (dialog->deletePreset ("D"));
    dialog->savePresetList();

    dialog = openDialog();
    EXPECT_THAT (namesOf (*dialog), ElementsAre ("B", "A", "C"));
    ASSERT_TRUE (dialog->loadPreset ("B"));
    EXPECT_EQ (eq->getNumBands(), 10);
    ASSERT_TRUE (dialog->loadPreset ("A"));
    EXPECT_NEAR (eq->getOutputGainDb(), 6.0, 1.0e-3);
}

} // namespace
