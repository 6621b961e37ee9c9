#include "app/AppBase.h"
#include "ui/chain/ChainScreen.h"
#include "ui/chain/EffectsMenu.h"
#include "ui/chain/VyrBasePopup.h"
#include "ui/chain/VyrCellSelector.h"
#include "ui/chain/VyrDspMeter.h"
#include "ui/chain/VyrEffectPropertiesComp.h"
#include "widgets/dialogs/CallOutDialog.h"

using namespace test;
using namespace vyr;
using testing::ElementsAre;

namespace
{
class ChainPanels : public testing::Test
{
protected:
    struct Window : TestWindow, VyrEffectPropertiesComp::Owner, VyrCellSelector::Listener
    {
        void goToPreset (int cell) override { cells.push_back (cell); }
        void cellSelected (int cell, juce::CommandID) override { cells.push_back (cell); }
        void toggleFavourite (EffectTypeId typeId) override { favourites.push_back (typeId); }

        std::vector<int> cells;
        std::vector<EffectTypeId> favourites;
    };

    juce::Component& open (std::unique_ptr<juce::Component> content)
    {
        cmn::CallOutDialog::launch ("Title", std::move (content), {}, &window);
        return waitForModal<cmn::CallOutDialog>();
    }

    static void clickRow (juce::Component& dialog, int row)
    {
        auto& list = find<juce::ListBox> (dialog);
        click (Spot (list, list.getRowPosition (row, true).getCentre()));
    }

    static void closeWith (juce::Component& button)
    {
        click (button);
        EXPECT_TRUE (waitUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    }

    ScopedLook look;
    HeadlessEngine engine;
    VyrEffectFactory& factory = engine.getDevice().getEffectFactory();
    Window window;
};
} // namespace

TEST_F (ChainPanels, TheEffectsMenuListsFavouritesThenGroupsThenImpulses)
{
    factory.setFavourite (EffectTypeId::gain, 1);
    factory.addToRecentlyUsed (EffectTypeId::splitter2);

    juce::PopupMenu menu;
    fillEffectsMenu (menu, factory, &engine.getDevice().getImpulseManager(), EffectTypeId::gain);

    std::vector<juce::String> top, ticked;

    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        top.push_back (items.getItem().text);

    for (juce::PopupMenu::MenuItemIterator items (menu, true); items.next();)
        if (items.getItem().isTicked)
            ticked.push_back (items.getItem().text);

    const auto name = factory.getEffectInfo (EffectTypeId::gain)->getName();
    EXPECT_THAT (top, ElementsAre (factory.getGroupName (VyrEffectFactory::favouritesGroupId), "", "Splitter", "",
                                   "Stomp", "Amp", "Cabinet", "Rack", "", "Impulses"));
    EXPECT_THAT (ticked, ElementsAre ("Stmp :  " + name, "Stomp", name));
}

TEST_F (ChainPanels, ThePropertiesPageLeadsToAPresetThatUsesTheEffect)
{
    const auto effect = makeEffect (EffectTypeId::ampComet);
    engine.load (makePreset ({ effect }), 9);

    const auto properties = factory.createEffectProperties (*effect);
    auto& dialog = open (std::make_unique<VyrEffectPropertiesComp> (window, properties));
    EXPECT_FALSE (findButton (dialog, "Go To Preset").isEnabled());
    clickRow (dialog, 0);
    takeSnapshot (dialog, "properties");
    closeWith (findButton (dialog, "Go To Preset"));
    EXPECT_THAT (window.cells, ElementsAre (properties->usages.at (0).cellIndex));

    closeWith (find<cmn::SwitchButton> (open (std::make_unique<VyrEffectPropertiesComp> (window, properties))));
    EXPECT_THAT (window.favourites, ElementsAre (EffectTypeId::ampComet));
}

TEST_F (ChainPanels, TheCellSelectorReportsTheChosenCellOrNone)
{
    engine.load (makeRichPreset(), 70);

    for (const auto* button : { "OK", "Cancel" })
    {
        auto selector = std::make_unique<VyrCellSelector> (*engine.processor);
        selector->addListener (&window);
        auto& dialog = open (std::move (selector));
        EXPECT_EQ (find<juce::ListBox> (dialog).getSelectedRow(), 70);
        clickRow (dialog, 69);
        takeSnapshot (dialog, "cell-selector");
        closeWith (findButton (dialog, button));
    }

    EXPECT_THAT (window.cells, ElementsAre (69, -1));
}

TEST_F (ChainPanels, TheLoadMeterFollowsTheEngine)
{
    auto& meter = window.make<VyrDspMeter> ({ 0, 0, 60, 32 }, *engine.processor);
    const auto getFirstSegment = [&] { return takeSnapshot (meter, "dsp-meter").getPixelAt (2, 28).getBrightness(); };
    const auto idle = getFirstSegment();

    // Far more than any machine plays without effort.
    engine.load (makePreset (EffectList (60, makeEffect (EffectTypeId::ampComet))));
    EXPECT_TRUE (waitUntil ([&] { return getFirstSegment() > 2.0f * idle; }));
}

TEST (BasePopup, ClosesOnTheTunersKeyOnly)
{
    cmn::AppBase app;
    ScopedLook look;
    TestWindow window;

    juce::ApplicationCommandInfo showTuner (vyr::commands::showTuner);
    showTuner.shortName = "Tuner";
    showTuner.addDefaultKeypress ('t', {});
    app.getCommandManager().registerCommand (showTuner);

    auto popup = std::make_unique<VyrBasePopup> (nullptr);
    popup->setSize (200, 100);
    popup->setWantsKeyboardFocus (true);
    const auto dialog = cmn::CallOutDialog::launch ("Title", std::move (popup), {}, &window);

    pressKey ("a");
    EXPECT_NE (dialog, nullptr);
    pressKey ("t");
    EXPECT_TRUE (waitUntil ([&] { return dialog == nullptr; }));
}

TEST (SeasonalPicture, IsShownFromThe21stOfOctoberAndOfDecember)
{
    const auto on = [] (int month, int day) {
        return VyrChainEditor::getSeasonalPictureId ({ 2030, month - 1, day, 12, 0 });
    };

    EXPECT_FALSE (on (12, 20) || on (10, 20) || on (11, 25));
    EXPECT_TRUE (on (12, 21) && on (10, 31) && on (12, 21) != on (10, 31));
}
