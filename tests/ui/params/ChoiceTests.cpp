#include "ParamFixtures.h"
#include "ui/params/VyrParamBoolControl.h"
#include "ui/params/VyrParamEditorEnum.h"
#include "ui/params/VyrParamEditorMemBlock.h"

using namespace test;
using namespace vyr;

namespace
{

/** A list may have steps without a name, which it does not offer. */
std::vector<int> getOfferedSteps (const VyrParamInfo& param)
{
    std::vector<int> steps;

    if (param.getKind() == ParamKind::list)
        std::ranges::transform (param.getNamedValues(), std::back_inserter (steps), &VyrParamInfo::NamedValue::step);
    else if (param.getKind() != ParamKind::data)
        for (int step = 0; step <= param.getMaximum(); ++step)
            steps.push_back (step);

    return steps;
}

struct Choice : ParamTest
{
    static void chooseFromMenu (std::initializer_list<const char*> keys)
    {
        waitForModal();

        for (const auto* key : keys)
            pressKey (key);

        pressKey ("Return");
    }

    VyrParamIrControl& showImpulse (SharedMemBlock loaded)
    {
        library = std::make_unique<VyrImpulseManager>();
        effect->getParam (impulse)->setData (loaded);
        return find<VyrParamIrControl> (show (impulse));
    }

    juce::String hashOfSlot (int slot) const { return juce::String (library->getImpulse (slot)->getHash()); }
};

TEST_F (Choice, EveryKindWordsItsValue)
{
    const std::pair<Param, const char*> cases[] {
        { level, "20 " },     { bass, "3.0 dB" }, { voice, "3 " }, { ratio, "4" },    { time, "457 ms" },
        { wave, "Triangle" }, { bright, "Off" },  { impulse, "" }, { trim, "0.0 s" }, { unknown, "" },
    };

    for (const auto& [position, text] : cases)
        EXPECT_EQ (getParamValueText (effect->getParam (position)), text);
}

TEST_F (Choice, EveryStepOfTheCatalogueSurvivesItsEditor)
{
    for (const auto& [typeId, entry] : getCatalogue().getEntries())
    {
        for (const auto copy = entry->clone(); const auto& param : copy->getParams())
        {
            const auto editor = createParamEditor (param);
            ASSERT_NE (editor, nullptr);

            for (const auto step : getOfferedSteps (*param))
            {
                editor->setIntValue (step);
                ASSERT_EQ (editor->getIntValue(), step) << entry->getName() << ", " << param->getName();
                ASSERT_EQ (param->getStep(), step);
            }
        }
    }
}

TEST_F (Choice, ASwitchTogglesOnTheLeftButtonOnly)
{
    auto& control = find<VyrParamBoolControl> (show (bright));

    click (control);
    rightClick (control, Spot (control) + juce::Point (8, 0));
    click (control);
    EXPECT_EQ (takeReports(), "1 menu:Bright 0");
}

TEST_F (Choice, AListOffersItsNamedSteps)
{
    auto& editor = dynamic_cast<VyrParamEditorEnum&> (show (wave));

    editor.selectNext();
    EXPECT_EQ (takeReports(), "4");
    editor.selectNext();
    EXPECT_EQ (takeReports(), "");
    editor.selectPrevious();
    EXPECT_EQ (takeReports(), "1");

    editor.setIntValue (5);
    EXPECT_EQ (editor.getIntValue(), -1);
    EXPECT_EQ (effect->getParamValue (wave), 5);

    click (editor.getControl());
    chooseFromMenu ({ "Down" });
    EXPECT_EQ (takeReports(), "0");
}

TEST_F (Choice, AListThatAPanelPaintsOpensOnlyOnRequest)
{
    auto& editor = dynamic_cast<VyrParamEditorEnum&> (show (wave));
    editor.getControl().customPainter = [] (auto&&...) {};

    click (editor.getControl());
    rightClick (editor.getControl());
    EXPECT_EQ (takeReports(), "menu:Wave");
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);

    editor.showItemsMenu (editor);
    chooseFromMenu ({ "Down" });
    EXPECT_EQ (takeReports(), "0");
}

TEST_F (Choice, ImpulsesAreSteppedThroughPastEmptySlotsAndCopies)
{
    constexpr int lastSlot = ImpulseSource::numSlots - 1;
    auto& control = showImpulse (nullptr);
    ASSERT_TRUE (library->setImpulse (lastSlot - 3, { "Near", library->getImpulse (0)->getData() }));
    ASSERT_TRUE (library->setImpulse (lastSlot - 1, { "Far", library->getImpulse (0)->getData() }));
    ASSERT_TRUE (library->setImpulse (lastSlot, { "Far", library->getImpulse (0)->getData() }));

    control.selectNextImpulse();
    EXPECT_EQ (takeReports(), hashOfSlot (0));
    EXPECT_FALSE (control.canSelectPreviousImpulse());

    effect->getParam (impulse)->setData (library->getImpulse (lastSlot));
    EXPECT_FALSE (control.canSelectNextImpulse());
    control.selectNextImpulse();
    EXPECT_EQ (takeReports(), "");

    control.selectPreviousImpulse();
    EXPECT_EQ (takeReports(), hashOfSlot (lastSlot - 3));
    EXPECT_EQ (control.getText(), "Near");
}

TEST_F (Choice, EveryCopyOfTheLoadedImpulseIsTickedAndTheFirstIsSelected)
{
    constexpr int lastSlot = ImpulseSource::numSlots - 1;
    auto& control = showImpulse (nullptr);
    const auto loaded = library->getImpulse (1);
    ASSERT_TRUE (library->setImpulse (lastSlot - 1, { "Other", loaded->getData() }));
    ASSERT_TRUE (library->setImpulse (lastSlot, { loaded->getName(), loaded->getData() }));
    effect->getParam (impulse)->setData (loaded);

    // The menu that is shown, item by item as it offers them to a screen reader; empty slots have none.
    click (control);
    waitForModal();
    juce::StringArray items;
    std::vector<int> ticked;
    ASSERT_TRUE (test::waitUntil (
        [&]
        {
            items.clear();
            ticked.clear();

            if (const auto* menu = juce::Component::getCurrentlyModalComponent())
                for (auto* child : menu->getChildren())
                    if (const auto* item = child->getAccessibilityHandler())
                    {
                        if (item->getCurrentState().isChecked())
                            ticked.push_back (items.size());

                        items.add (item->getTitle());
                    }

            return items.contains ("Other");
        }));

    // The slot of the first default impulse, then the second, and the last slot, past "Other".
    const auto last = items.indexOf ("Other") + 1;
    ASSERT_LT (last, items.size());
    EXPECT_THAT (ticked, testing::ElementsAre (1, last));
    EXPECT_EQ (items[1], loaded->getName());
    EXPECT_EQ (items[last], loaded->getName());
    EXPECT_EQ (control.getSelectedId(), 2);

    pressKey ("Escape");
    EXPECT_EQ (takeReports(), "");
    EXPECT_EQ (control.getText(), loaded->getName());
}

TEST_F (Choice, ShowingAnImpulseNeverLoadsItsNamesakeButChoosingDoes)
{
    const auto namesake = makeBlock (VyrImpulseManager::getDefaultImpulse (0)->getName());
    auto& control = showImpulse (namesake);

    click (control);
    chooseFromMenu ({ "Down" });
    EXPECT_EQ (takeReports(), hashOfSlot (0));

    // As an undo does.
    editors[0]->setParameter (makeImpulseLoader (namesake)->getParam (0));
    EXPECT_EQ (takeReports(), "");
    EXPECT_EQ (editors[0]->getParameter()->getData(), namesake);

    control.selectNextImpulse();
    EXPECT_EQ (takeReports(), hashOfSlot (0));
}

TEST_F (Choice, TheLastItemOpensTheImpulseManager)
{
    auto& control = showImpulse (makeBlock ("Mine"));

    control.showImpulseMenuFor (control);
    chooseFromMenu ({ "Down", "Up" });
    EXPECT_EQ (takeReports(), "");
    EXPECT_THAT (services.takeCommands(), testing::ElementsAre (10044));
    EXPECT_EQ (control.getText(), "Mine");
}

} // namespace
