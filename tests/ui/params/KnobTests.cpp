#include "ParamFixtures.h"
#include "ui/params/PopupDisplayComponent.h"
#include "ui/params/VyrParamEditorTime.h"
#include "ui/params/VyrParamNumControlLabel.h"
#include "widgets/dialogs/HelpCalloutComp.h"

#include "res/Panels.h"

using namespace test;
using namespace vyr;

namespace
{

struct Knob : ParamTest
{
    static Spot faceOf (VyrParamEditorBase& editor)
    {
        auto& control = find<VyrParamNumControl> (editor);
        return { control, cmn::currentLookAndFeel().getSliderLayout (control).sliderBounds.getCentre() };
    }

    static void enter (juce::Component& box, const juce::String& text)
    {
        click (box);
        type (text);
        pressKey ("Return");
    }

    VyrParamNumControl& showOnPanel (Param position, cmn::ResourceId strip = res::bogdanKnobStrip)
    {
        auto& editor = show (position);
        editor.setImageStrip (std::make_unique<VyrControlImageStrip> (strip));
        editor.setSize (100, 100);

        auto& control = find<VyrParamNumControl> (editor);
        control.setPopupDisplayEnabled (true, &window);
        return control;
    }
};

TEST_F (Knob, ALongDragIsOneGestureAnd250PixelsCoverTheRange)
{
    auto& editor = show (level);

    dragInSteps (faceOf (editor), { 25, 0 }, 5);
    EXPECT_EQ (takeReports(), "( 30 40 50 60 70 )");

    dragInSteps (faceOf (editor), { -10, 90 }, 3);
    EXPECT_EQ (takeReports(), "( 30 0 )");
}

TEST_F (Knob, CtrlMakesTheDragFine)
{
    auto& editor = show (time);

    dragInSteps (faceOf (editor), { 1, 0 }, 10, "Control_L");
    EXPECT_EQ (takeReports(), "( )");

    // These 50 pixels would be 400 steps without the key.
    dragInSteps (faceOf (editor), { 10, 0 }, 5, "Control_L");
    EXPECT_NEAR (editor.getIntValue(), 454 + 20, 5);
}

TEST_F (Knob, TheWheelMovesAtLeastOneStepButNotOverTheValueBox)
{
    auto& editor = show (voice);

    turnWheel (faceOf (editor), 1);
    turnWheel (find<VyrParamNumControlLabel> (editor), 1);
    EXPECT_EQ (takeReports(), "( 3 )");
}

TEST_F (Knob, TakesTypedValues)
{
    const std::tuple<Param, const char*, const char*, const char*> cases[] {
        // parameter, typed, reported, shown
        { bass, "3.3", "( 31 )", "3.5" },
        { bass, "+ 12 dB", "( 48 )", "12.0" },
        { bass, "-99", "( 0 )", "-12.0" },
        { level, "loud", "( 0 )", "0" },
        { voice, "4", "( 3 )", "4" },
        { ratio, "100", "3", "8" },
        { ratio, "3", "2", "4" },
        { ratio, "0", "0", "1" },
        { time, "9999", "( 1997 )", "2000" },
    };

    for (const auto& [position, typed, reported, shown] : cases)
    {
        SCOPED_TRACE (typed);
        editors.clear();
        auto& box = find<VyrParamNumControlLabel> (show (position));

        enter (box, typed);
        EXPECT_EQ (takeReports(), reported);
        EXPECT_EQ (box.getText(), shown);
    }
}

TEST_F (Knob, ARightClickAsksForTheMenuWhoseResetIsShownSilently)
{
    auto& editor = show (level);
    dragInSteps (faceOf (editor), { 50, 0 }, 1);
    takeReports();

    rightClick (faceOf (editor), faceOf (editor) + juce::Point (60, 0));
    doubleClick (faceOf (editor));
    EXPECT_EQ (takeReports(), "menu:Level ( ) ( )");

    const auto reloaded = effect->clone();
    reloaded->resetToDefaults();
    editor.setParameter (reloaded->getParam (level));
    EXPECT_EQ (find<VyrParamNumControlLabel> (editor).getText(), "20");
    EXPECT_EQ (takeReports(), "");

    dragInSteps (faceOf (editor), { 25, 0 }, 1);
    EXPECT_EQ (reloaded->getParamValue (level), 30);
    EXPECT_EQ (effect->getParamValue (level), 40);
}

TEST_F (Knob, TheTimeEditorSwapsBetweenMillisecondsAndNotes)
{
    auto& editor = show (time);
    auto& sync = findButton (editor, "Note sync on/off");

    click (sync);
    EXPECT_EQ (takeReports(), "2008");
    EXPECT_EQ (editor.getValueText(), "Note sync, 1/4");
    EXPECT_FALSE (find<VyrParamNumControl> (editor).isVisible());

    find<VyrParamEnumControl> (editor).setSelectedItemIndex (15);
    EXPECT_EQ (takeReports(), "2013");

    click (sync);
    EXPECT_EQ (takeReports(), "454");
    EXPECT_FALSE (find<VyrParamEnumControl> (editor).isVisible());
}

TEST_F (Knob, TheBubbleFollowsTheDragTakesAValueAndGoes)
{
    auto& first = showOnPanel (level);
    auto& second = showOnPanel (bass);

    click (first);
    dragInSteps (second, { 0, -125 }, 1);
    ASSERT_EQ (findAll<PopupDisplayComponent> (window).size(), 1u);

    auto& label = find<juce::Label> (find<PopupDisplayComponent> (window));
    EXPECT_EQ (label.getText(), "12.0 dB");
    takeReports();

    second.popupHideDelayMs = 300;
    enter (label, "-6");
    EXPECT_EQ (takeReports(), "12");
    EXPECT_TRUE (waitUntil ([&] { return findAll<PopupDisplayComponent> (window).empty(); }));
}

TEST_F (Knob, AFaderJumpsToThePointer)
{
    auto& fader = showOnPanel (level, res::cabinetFaderStrip);
    fader.setSliderStyle (juce::Slider::LinearVertical);

    click ({ fader, { 50, 30 } });
    EXPECT_EQ (takeReports(), "( 75 )");
}

TEST_F (Knob, HasHelpTooltipsAndAControllerLed)
{
    auto& editor = show (level);
    auto& box = find<VyrParamNumControlLabel> (editor);

    EXPECT_EQ (box.getTooltip(), "How loud it is.");
    editor.setShowTooltip (false);
    EXPECT_EQ (box.getTooltip(), "");

    EXPECT_TRUE (findAll<Led> (editor).empty());
    effect->setAssignment (AssignmentList::controller, level, 1, 0.0, 1.0);
    editor.updateControllerLed();
    EXPECT_EQ (find<Led> (editor).getName(), "0");

    editor.setParameter (makeEffectOfEveryKind()->getParam (level));
    EXPECT_TRUE (findAll<Led> (editor).empty());

    click ({ editor, { 20, 15 } });
    EXPECT_EQ (findAll<cmn::HelpCalloutComp> (waitForModal()).size(), 1u);
}

TEST_F (Knob, AFilmStripRoundsUpAndDrawsIntoItsBox)
{
    const VyrControlImageStrip strip (res::bogdanKnobStrip, {}, { 76, 0, 76, 76 });

    for (const auto& [position, frame] : { std::pair (0.0, 0), { 0.001, 1 }, { 0.1 * 3 / 0.6, 32 }, { 1.0, 64 } })
        EXPECT_EQ (strip.getFrameIndex (position), frame);

    const auto isDrawnAt = [&] (int frame, int x, int y)
    {
        juce::Image image (juce::Image::ARGB, 76, 76, true);
        juce::Graphics g (image);
        strip.drawFrame (g, frame, image.getBounds().toFloat());
        return ! image.getPixelAt (x, y).isTransparent();
    };

    EXPECT_TRUE (isDrawnAt (64, 57, 19));
    EXPECT_FALSE (isDrawnAt (64, 30, 30));
    EXPECT_FALSE (isDrawnAt (65, 57, 19));
    EXPECT_EQ (VyrControlImageStrip (0).getFrameCount(), 0);
}

} // namespace
