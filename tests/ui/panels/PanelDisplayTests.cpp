#include "PanelPage.h"
#include "ui/panels/VyrCabinetEditor.h"
#include "ui/panels/VyrDisplayEffectEditor.h"
#include "ui/params/ParamEditors.h"
#include "ui/params/PopupDisplayComponent.h"

using namespace test;
using namespace vyr;
using panels::PlaceRole;

namespace
{

struct PanelDisplays : testing::Test
{
    VyrDisplayEffectEditor& showDisplay (std::shared_ptr<VyrEffectInfo> effect)
    {
        return dynamic_cast<VyrDisplayEffectEditor&> (page.show (std::move (effect)));
    }

    VyrDisplayEffectEditor& showDisplay (EffectTypeId typeId) { return showDisplay (makeEffect (typeId)); }

    juce::Button& button (PlaceRole role) { return *page.findButton (role); }

    std::vector<bool> readIndicators()
    {
        std::vector<bool> lit;

        for (const auto& shown : page.panel->getButtons())
            if (shown->getPlace().role == PlaceRole::indicator)
                lit.push_back (shown->getToggleState());

        return lit;
    }

    /** Of the display's pixels. */
    float measureBrightness (const juce::Component& display)
    {
        const auto image = takeSnapshot (*page.panel).getClippedImage (display.getBounds());
        auto sum = 0.0f;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                sum += image.getPixelAt (x, y).getPerceivedBrightness();

        return sum / (float) (image.getWidth() * image.getHeight());
    }

    ScopedLook look;
    HeadlessEngine engine;
    PanelPage page { engine };
};

TEST_F (PanelDisplays, TheDetailedCabinetFollowsTheDeviceWithItsTextsAndLamps)
{
    auto& panel = showDisplay (EffectTypeId::irCabGuitarMonoEx);

    page.setStepBehindTheBack (1, 3);
    page.setStepBehindTheBack (2, 0);
    page.setStepBehindTheBack (3, 2);
    page.refreshFromDevice();

    EXPECT_EQ (panel.getDisplayTexts()[1], "Ribbon 160");
    EXPECT_EQ (panel.getDisplayTexts()[2], getParamValueText (page.editorAt (2).getParameter()));
    EXPECT_EQ (panel.getDisplayTexts()[3], getParamValueText (page.editorAt (3).getParameter()));
    EXPECT_THAT (readIndicators(), testing::ElementsAre (0, 0, 0, 1, 1, 0, 0, 0, 0, 1));

    const auto litDisplay = measureBrightness (page.editorAt (0));
    engine->setEffectEnabled (PanelPage::cell, 0, false, nullptr);
    engine.settle();
    page.refreshFromDevice();

    EXPECT_THAT (readIndicators(), testing::Each (false));
    EXPECT_LT (measureBrightness (page.editorAt (0)), litDisplay * 0.8f) << "The display is not veiled";
}

TEST_F (PanelDisplays, TheCabinetsDisplayFollowsItsFadersAndTheDevice)
{
    auto& panel = showDisplay (EffectTypeId::irCabGuitarMono);

    dragInSteps (page.editorAt (1), { 0, page.editorAt (1).getHeight() / 2 }, 4);
    page.takeReports();
    EXPECT_EQ (panel.getDisplayTexts()[2], getParamValueText (page.editorAt (1).getParameter()));

    page.setStepBehindTheBack (0, 5);
    page.setStepBehindTheBack (2, 2);
    page.refreshFromDevice();
    EXPECT_EQ (panel.getDisplayTexts()[0], getParamValueText (page.editorAt (0).getParameter()));
    EXPECT_EQ (panel.getDisplayTexts()[3], getParamValueText (page.editorAt (2).getParameter()));
    EXPECT_TRUE (panel.getDisplayTexts()[1].isEmpty());
}

TEST_F (PanelDisplays, TheMicrophoneControlsShowNoBubbleAndTheKnobsDo)
{
    const auto showsBubbleWhileTurned = [this] (const juce::Component& control)
    {
        moveMouse (control);
        pressMouse();
        moveMouse (Spot (control).translated (0, -20));
        auto shown = ! findAll<PopupDisplayComponent> (page).empty();

        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            shown = shown || dynamic_cast<PopupDisplayComponent*> (juce::Desktop::getInstance().getComponent (i));

        releaseMouse();
        page.takeReports();
        return shown;
    };

    for (const auto& [typeId, microphones] :
         { std::pair (EffectTypeId::irCabGuitarMono, 2), std::pair (EffectTypeId::irCabGuitarMonoEx, 3) })
    {
        showDisplay (typeId);

        for (int position = 1; position <= microphones; ++position)
            EXPECT_FALSE (showsBubbleWhileTurned (page.editorAt (position))) << position;

        EXPECT_TRUE (showsBubbleWhileTurned (page.editorAt (microphones + 1)));
    }
}

TEST_F (PanelDisplays, NextWalksTheModelsInTheirListedOrderAndStopsAtTheEnds)
{
    auto& panel = showDisplay (EffectTypeId::irCabGuitarMonoEx);
    page.setStepBehindTheBack (0, 6);
    page.refreshFromDevice();
    std::vector walked { page.readSteps()[0] };

    EXPECT_FALSE (button (PlaceRole::previous).isEnabled());

    while (button (PlaceRole::next).isEnabled() && walked.size() < 20)
    {
        click (button (PlaceRole::next));
        page.takeReports();
        walked.push_back (page.readSteps()[0]);
        EXPECT_EQ (panel.getDisplayTexts()[0], getParamValueText (page.editorAt (0).getParameter()));
    }

    EXPECT_THAT (walked, testing::ElementsAre (6, 2, 4, 5, 1, 3, 8, 10, 0));
    EXPECT_TRUE (button (PlaceRole::previous).isEnabled());
}

TEST_F (PanelDisplays, TheChorusModeFollowsItsButtonsAndTheDevice)
{
    for (const auto typeId : { EffectTypeId::biChorus, EffectTypeId::phaserBlkOrg })
    {
        auto& panel = showDisplay (typeId);
        const auto mode = page.findPosition (4);
        const auto& names = page.editorAt (mode).getParameter()->getNamedValues();
        page.setStepBehindTheBack (mode, names.front().step);
        page.refreshFromDevice();

        EXPECT_FALSE (button (PlaceRole::previous).isEnabled());
        EXPECT_TRUE (button (PlaceRole::next).isEnabled());

        click (button (PlaceRole::next));
        EXPECT_EQ (page.takeReports(), juce::String (mode) + "=" + juce::String (names[1].step));
        EXPECT_EQ (panel.getDisplayTexts()[0], names[1].label);
        EXPECT_TRUE (button (PlaceRole::previous).isEnabled());

        page.setStepBehindTheBack (mode, names.back().step);
        page.refreshFromDevice();
        EXPECT_FALSE (button (PlaceRole::next).isEnabled());
        EXPECT_EQ (panel.getDisplayTexts()[0], names.back().label);

        // The display itself opens nothing; the list button does.
        click (page.editorAt (mode));
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
        click (button (PlaceRole::list));
        EXPECT_NO_THROW (waitForModal());
        pressKey ("Escape");
        handleScreenEvents();
    }
}

TEST_F (PanelDisplays, TheImpulseLoaderStepsThroughTheLibrary)
{
    auto& library = engine.getDevice().getImpulseManager();
    ASSERT_TRUE (library.setImpulse (10, *makeBlock ("Open back 1x12", "first")));
    ASSERT_TRUE (library.setImpulse (20, *makeBlock ("Closed back 4x12", "second")));

    auto& panel = showDisplay (makeImpulseLoader (makeBlock ("From elsewhere", "other")));
    EXPECT_EQ (panel.getDisplayTexts()[0], "From elsewhere");
    EXPECT_FALSE (button (PlaceRole::previous).isEnabled());
    EXPECT_TRUE (button (PlaceRole::next).isEnabled());

    click (button (PlaceRole::next));
    page.takeReports();
    auto firstSlot = 0;

    while (library.isSlotEmpty (firstSlot))
        ++firstSlot;

    EXPECT_EQ (panel.getDisplayTexts()[0], library.getImpulseName (firstSlot));
    EXPECT_EQ (page.editorAt (0).getParameter()->getData()->getName(), library.getImpulseName (firstSlot));

    engine->setEffectParamData (PanelPage::cell, 0, 0, makeBlock ("Undone", "third"), nullptr);
    engine.settle();
    page.refreshFromDevice();
    EXPECT_EQ (panel.getDisplayTexts()[0], "Undone");
}

TEST_F (PanelDisplays, TheChannelSwitchReportsTheChannelAndFollowsTheDevice)
{
    page.show (EffectTypeId::ampFourteen);
    auto& channel = button (PlaceRole::channel);
    const auto wasOn = channel.getToggleState();

    click (channel);
    EXPECT_EQ (page.takeReports(), wasOn ? "0=0" : "0=1");
    EXPECT_EQ (page.readSteps()[0], wasOn ? 0 : 1);
    EXPECT_NE (channel.getToggleState(), wasOn);

    page.setStepBehindTheBack (0, wasOn ? 1 : 0);
    page.refreshFromDevice();
    EXPECT_EQ (channel.getToggleState(), wasOn);
}

} // namespace
