#include "PanelPage.h"
#include "model/NoteLengths.h"
#include "ui/params/ParamEditors.h"
#include "ui/params/PopupDisplayComponent.h"
#include "ui/params/VyrParamEditorBool.h"
#include "ui/params/VyrParamEditorNum.h"

using namespace test;
using namespace vyr;
using panels::PlaceRole;

namespace
{

struct PanelTable : testing::Test
{
    ScopedLook look;
    HeadlessEngine engine;
    PanelPage page { engine };
};

/** What a user does to change it: a switch is clicked, a knob or fader dragged away from the end it is nearer to. */
void operate (const VyrParamEditorBase& editor)
{
    if (dynamic_cast<const VyrParamEditorBool*> (&editor) != nullptr)
        return click (editor);

    const auto& param = *editor.getParameter();
    const auto direction = param.getStep() * 2 > param.getMaximum() ? 1 : -1;
    dragInSteps (editor, { 0, direction * std::max (12, editor.getHeight() / 3) }, 6);
}

TEST_F (PanelTable, EachControlChangesItsOwnParameterAndNoOther)
{
    for (const auto typeId : getTypesWithPanels())
    {
        auto& panel = page.show (typeId);
        auto shownControls = 0;

        for (int position = 0; position < (int) page.editors.size(); ++position)
        {
            const auto& editor = page.editorAt (position);
            const auto name = panel.getLayout().name + juce::String (" ") + editor.getParameter()->getName();

            if (editor.getBounds().isEmpty())
                continue;

            ASSERT_TRUE (panel.getLocalBounds().intersects (editor.getBounds())) << name;
            ++shownControls;

            auto expected = page.readSteps();
            const auto& display = panel.getLayout().findParameter (editor.getParameter()->getIndex());

            if (display->role == PlaceRole::display)
            {
                if (editor.getParameter()->getKind() == ParamKind::data)
                    continue; // The impulse's buttons are tried with a library, elsewhere.

                auto* next = page.findButton (PlaceRole::next);
                click (next->isEnabled() ? *next : *page.findButton (PlaceRole::previous));
            }
            else
            {
                operate (editor);
            }

            page.takeReports();
            const auto steps = page.readSteps();

            EXPECT_NE (steps[(size_t) position], expected[(size_t) position]) << name;
            expected[(size_t) position] = steps[(size_t) position];
            EXPECT_EQ (steps, expected) << name << " has changed another parameter";
            EXPECT_EQ (editor.getParameter()->getStep(), steps[(size_t) position]) << name;
        }

        EXPECT_GT (shownControls, 0) << panel.getLayout().name;
    }
}

/** The text of the bubble that pressing the knob opens, if one opens. */
std::optional<juce::String> bubbleOf (PanelPage& page, VyrParamEditorNum& knob)
{
    moveMouse (knob.getControl());
    pressMouse();
    const auto bubbles = findAll<PopupDisplayComponent> (page);
    const auto text =
        bubbles.size() == 1 ? std::optional (find<juce::Label> (*bubbles.front()).getText()) : std::nullopt;
    releaseMouse();
    page.takeReports();
    return text;
}

TEST_F (PanelTable, EveryKnobsBubbleShowsTheValueAsTheParameterDisplaysIt)
{
    for (const auto typeId : getTypesWithPanels())
    {
        auto& panel = page.show (typeId);

        for (int position = 0; position < (int) page.editors.size(); ++position)
        {
            auto* knob = dynamic_cast<VyrParamEditorNum*> (&page.editorAt (position));

            if (knob == nullptr || knob->getBounds().isEmpty() || ! knob->getControl().isShowing())
                continue;

            const auto name = panel.getLayout().name + juce::String (" ") + knob->getParameter()->getName();
            const auto text = bubbleOf (page, *knob);

            // A list's choice is written on the panel, as the microphone's are, without a bubble.
            if (knob->getParameter()->getKind() == ParamKind::list)
                EXPECT_FALSE (text.has_value()) << name;
            else
                EXPECT_EQ (text, std::optional (knob->getValueText())) << name;
        }
    }
}

struct BubbleCase
{
    EffectTypeId typeId;
    const char* parameter;
    bool atTop; // else at its default
    const char* text;
};

const BubbleCase bubbleCases[] {
    { EffectTypeId::ampCstClean, "Level (dB)", false, "0 dB" },
    { EffectTypeId::modDelay, "Time", false, "457 ms" },
    { EffectTypeId::modDelay, "Speed", false, "1.6 Hz" },
    { EffectTypeId::irCabGuitarMonoEx, "Low Cut (Hz)", false, "80 Hz" },
    { EffectTypeId::irCabGuitarMonoEx, "Hi Cut (kHz)", false, "20.0 kHz" },
    { EffectTypeId::modDelay, "Time", true, "1/1" }, // the top steps are note lengths
};

TEST_F (PanelTable, AKnobsBubbleGivesTheUnitAndScaleOfItsParameter)
{
    for (const auto& [typeId, parameter, atTop, expected] : bubbleCases)
    {
        page.show (typeId);
        const auto found = std::ranges::find_if (page.editors, [&] (const auto& editor)
                                                 { return editor->getParameter()->getName() == parameter; });
        ASSERT_NE (found, page.editors.end()) << parameter;
        auto& knob = dynamic_cast<VyrParamEditorNum&> (**found);

        if (atTop)
            knob.setIntValue (knob.getParameter()->getMaximum());

        EXPECT_EQ (bubbleOf (page, knob), juce::String (expected)) << parameter;
    }
}

TEST_F (PanelTable, TheFootswitchAndTheLampBypass)
{
    for (const auto typeId : getTypesWithPanels())
    {
        auto& panel = page.show (typeId);

        for (const auto role : { PlaceRole::onOff, PlaceRole::lamp })
        {
            auto* button = page.findButton (role);

            if (button == nullptr || ! button->isVisible())
                continue;

            const auto wasOn = page.isOn();
            click (*button);
            EXPECT_EQ (page.takeReports(), wasOn ? "off" : "on") << panel.getLayout().name;
            EXPECT_NE (page.isOn(), wasOn);

            for (auto* shown : { page.findButton (PlaceRole::onOff), page.findButton (PlaceRole::lamp) })
            {
                if (shown != nullptr)
                {
                    EXPECT_EQ (shown->getToggleState(), page.isOn()) << panel.getLayout().name;
                }
            }
        }
    }
}

TEST_F (PanelTable, TheSwitchAndTheLampFollowTheEffectFromOutside)
{
    for (const auto typeId : getTypesWithPanels())
    {
        auto& panel = page.show (typeId);

        for (const auto on : { false, true })
        {
            engine->setEffectEnabled (PanelPage::cell, 0, on, nullptr);
            engine.settle();
            page.refreshFromDevice();

            for (auto* shown : { page.findButton (PlaceRole::onOff), page.findButton (PlaceRole::lamp) })
            {
                if (shown != nullptr)
                {
                    EXPECT_EQ (shown->getToggleState(), on) << panel.getLayout().name;
                }
            }
        }
    }
}

TEST_F (PanelTable, APanelOutlivesTheSwitchThatItFollows)
{
    struct Switch final : EffectOnOffSwitch
    {
        bool isOn() const override { return false; }
        void flipByUser() override { ++flips; }
        int flips = 0;
    };

    auto replaced = std::make_unique<Switch>();
    page.otherSwitch = replaced.get();
    page.show (EffectTypeId::wickedRat);

    click (*page.findButton (PlaceRole::onOff));
    EXPECT_EQ (replaced->flips, 1);

    // The page drops its switch while the panel is shown: a click does nothing, and the panel then follows its effect.
    replaced.reset();
    page.otherSwitch = nullptr;
    click (*page.findButton (PlaceRole::onOff));
    page.refreshFromDevice();
    EXPECT_TRUE (page.findButton (PlaceRole::lamp)->getToggleState());
    page.show (EffectTypeId::compressor);
}

TEST_F (PanelTable, TheSplitterHasNoSwitchButItsOtherButtonsWork)
{
    page.show (EffectTypeId::splitter2);
    EXPECT_EQ (page.findButton (PlaceRole::onOff), nullptr);
    EXPECT_EQ (page.findButton (PlaceRole::lamp), nullptr);

    click (*page.findButton (PlaceRole::menu));
    EXPECT_EQ (page.takeReports(), "menu");

    engine.services->takeCommands();
    click (*page.findButton (PlaceRole::assign));
    handleScreenEvents();
    EXPECT_THAT (engine.services->takeCommands(), testing::ElementsAre (10047));
}

TEST_F (PanelTable, ControlsSitAtTheFloorAndCeilingOfTheirFractions)
{
    // Gain, bass and middle; the output level has no knob, but keeps its place among the editors.
    const std::pair<juce::Rectangle<int>, std::array<juce::Rectangle<int>, 3>> cases[] {
        { { 1348, 384 }, { { { 290, 241, 106, 112 }, { 392, 241, 107, 113 }, { 495, 241, 106, 113 } } } },
        { { 674, 192 }, { { { 145, 120, 53, 57 }, { 196, 120, 54, 57 }, { 247, 120, 54, 57 } } } },
    };

    for (const auto& [size, knobs] : cases)
    {
        page.show (EffectTypeId::ampBogdan, size);
        const std::array shown { page.editorAt (0).getBounds(), page.editorAt (1).getBounds(),
                                 page.editorAt (2).getBounds() };
        EXPECT_EQ (shown, knobs);
        EXPECT_EQ (page.editorAt (6).getParameter()->getName(), "Output");
        EXPECT_TRUE (page.editorAt (6).getBounds().isEmpty());
    }
}

TEST_F (PanelTable, TypesWithoutAPanelGetNone)
{
    for (const auto typeId : { EffectTypeId::ampMsPlexi, EffectTypeId::tubePreamp, EffectTypeId::wahPedal })
        EXPECT_EQ (createEffectEditor (page, makeEffect (typeId)), nullptr);
}

TEST_F (PanelTable, TheReverbsShareAPanelAndEachShowsItsOwnPicture)
{
    const std::pair<EffectTypeId, const char*> cases[] {
        { EffectTypeId::reverbSpring, "springReverb" },
        { EffectTypeId::reverbCanyon, "canyonReverb" },
        { EffectTypeId::reverbArena, "arenaReverb" },
    };

    for (const auto& [typeId, picture] : cases)
    {
        auto& panel = page.show (typeId);
        EXPECT_STREQ (panel.getPicture().name, picture);
        EXPECT_STREQ (panel.getLayout().name, "reverb");
    }
}

TEST_F (PanelTable, TheDelaysTopStepsReadAsNoteLengths)
{
    page.show (EffectTypeId::modDelay);
    auto& time = dynamic_cast<VyrParamEditorNum&> (page.editorAt (0));
    const auto& param = *time.getParameter();

    time.setIntValue (param.getMaximum());
    EXPECT_EQ (time.getValueText(), getNoteLengthText (param.getNoteTypes().back()));
    EXPECT_EQ (time.getControl().getTextFromValue (time.getControl().getValue()), time.getValueText());

    // Turning it further up keeps it at the top, and the bubble names the note.
    moveMouse (time);
    pressMouse();
    moveMouse (Spot (time).translated (0, -30));
    takeSnapshot (page, "delay-bubble");
    const auto bubbles = findAll<PopupDisplayComponent> (page);
    ASSERT_EQ (bubbles.size(), 1u);
    EXPECT_EQ (find<juce::Label> (*bubbles.front()).getText(), getNoteLengthText (param.getNoteTypes().back()));
    releaseMouse();
    EXPECT_EQ (page.takeReports(), "( )");

    time.setIntValue (param.getMaximum() - (int) param.getNoteTypes().size());
    EXPECT_TRUE (time.getValueText().endsWith ("ms")) << time.getValueText();
}

} // namespace

namespace
{

TEST_F (PanelTable, ButtonsAndControlsFollowTheTooltipSwitch)
{
    const auto countTooltips = [this]
    {
        auto count = 0;

        for (auto* knob : findAll<VyrParamNumControl> (*page.panel))
            count += knob->getTooltip().isNotEmpty() ? 1 : 0;

        for (const auto& button : page.panel->getButtons())
            count += button->getTooltip().isNotEmpty() ? 1 : 0;

        return count;
    };

    page.tooltipsShown = false;
    page.show (EffectTypeId::ampFourteen);
    EXPECT_EQ (countTooltips(), 0);

    page.panel->setShowTooltips (true);
    EXPECT_EQ (countTooltips(), 5 + 8); // Switch, lamp, assignment, menu and channel; each parameter.
}

} // namespace
