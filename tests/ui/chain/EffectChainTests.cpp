#include "ui/chain/ChainScreen.h"
#include "ui/chain/VyrChainItemComp.h"

using namespace test;
using namespace vyr;
using enum EffectTypeId;
using testing::ElementsAre;

namespace
{
juce::String getName (EffectTypeId typeId)
{
    return getCatalogue().getEffectInfo (typeId)->getName();
}

/** "Booster (Hall | Room)": names in order, and a splitter's branches in brackets. */
juce::String describe (const EffectList& effects)
{
    juce::StringArray names;

    for (const auto& effect : effects)
        names.add (effect->getSplitCount() == 0
                       ? effect->getName()
                       : "(" + describe (effect->getBranches()[0]) + " | " + describe (effect->getBranches()[1]) + ")");

    return names.joinIntoString (" ");
}

/** The same from where the tiles lie on the screen. */
juce::String describe (const cmn::ChainBranchComp& branch)
{
    std::map<int, juce::String> byPosition;

    for (const auto* child : branch.getChildren())
        if (const auto* split = dynamic_cast<const cmn::ChainSegment*> (child))
            byPosition[child->getX()] =
                "(" + describe (*split->getBranches()[0]) + " | " + describe (*split->getBranches()[1]) + ")";
        else if (dynamic_cast<const cmn::ChainItemComp*> (child) != nullptr && child->isShowing())
            byPosition[child->getX()] = child->getName();

    juce::StringArray names;

    for (const auto& [x, name] : byPosition)
        names.add (name);

    return names.joinIntoString (" ");
}

class EffectChain : public ChainScreen
{
protected:
    void expectChain (const EffectList& expected)
    {
        EXPECT_EQ (describe (page.preset->getEffects().items), describe (expected));
        EXPECT_EQ (describe (editor.getRootBranch()), describe (expected));
    }

    void move (Spot from, const std::function<Spot()>& getTarget)
    {
        carry (from, getTarget);
        drop (editor);
    }

    static std::function<Spot()> startOf (const cmn::ChainBranchComp& branch)
    {
        return [&branch] { return Spot (branch, { 30, branch.getHeight() / 2 }); };
    }

    static std::function<Spot()> endOf (const cmn::ChainBranchComp& branch)
    {
        return [&branch] { return Spot (branch, { branch.getWidth() - 30, branch.getHeight() / 2 }); };
    }

    static void add (const cmn::ChainBranchComp& branch, std::initializer_list<juce::String> path)
    {
        for (auto* child : branch.getChildren())
            if (child->getName() == "add_new")
                click (*child);

        chooseFromMenu (path);
    }

    void useMenu (int index, std::initializer_list<juce::String> path)
    {
        rightClick (Spot (item (index), { 12, item (index).getHeight() - 16 }));
        chooseFromMenu (path);
    }

    const std::shared_ptr<VyrEffectInfo> booster = makeEffect (gain, { 77 }), amp = makeEffect (ampComet),
                                         hall = makeEffect (reverbHall), room = makeEffect (reverbRoom);
};

/** Offers one tile, as the list of effects does. */
struct OneTilePalette : juce::Component, juce::DragAndDropContainer, cmn::IChainItemsPalette
{
    void replaceItem (const cmn::ChainItemPtr& old) override
    {
        tile = old->getEditor().createChainItem (old->getTypeCode(), true);
        tile->setBounds (getLocalBounds());
        addAndMakeVisible (*tile);
    }

    cmn::ChainItemPtr tile;
};
} // namespace

TEST_F (EffectChain, GivesBackThePresetItShowsEvenAfterTheSwitchesAreTurnedOn)
{
    const auto preset = makeRichPreset();
    show (preset);
    showBypassSwitches();

    VyrPresetData copy;
    editor.fillEffectList (copy);
    EXPECT_TRUE (copy.getEffects().isEqual (preset->getEffects()));
    EXPECT_EQ (copy.getSelection(), 4);
    EXPECT_EQ (editor.getSelectedItem()->getName(), getName (impulseResponse));
    EXPECT_EQ (findAll<VyrBypassBranchButton> (editor).size(), 4u);
}

TEST_F (EffectChain, TilesAreDraggedWithinAndBetweenBranchesAndOffTheChain)
{
    show (makePreset ({ booster, amp, makeSplitter ({ makeSplitter ({}, {}) }, { hall }) }));
    editor.setZoom (0.6f);
    const auto& outer = splitter (2).getBranches();
    const auto& inner = splitter (3).getBranches();

    move (item (1), startOf (editor.getRootBranch()));
    expectChain ({ amp, booster, makeSplitter ({ makeSplitter ({}, {}) }, { hall }) });
    EXPECT_EQ (page.preset->getSelection(), 0);

    move (item (0), endOf (*outer[1]));
    expectChain ({ booster, makeSplitter ({ makeSplitter ({}, {}) }, { hall, amp }) });

    move (item (0), startOf (*inner[1]));
    expectChain ({ makeSplitter ({ makeSplitter ({}, { booster }) }, { hall, amp }) });
    EXPECT_EQ (page.preset->getSelection(), 2);
    EXPECT_EQ (page.preset->getEffects().getItems (true)[2]->getParamValue (0), 77);

    // A splitter is held by the empty part of a branch, and takes its effects along.
    move (Spot (*inner[0], { 10, 10 }), endOf (editor.getRootBranch()));
    expectChain ({ makeSplitter ({}, { hall, amp }), makeSplitter ({}, { booster }) });

    const auto removed = item (1).weak_from_this();
    carry (item (1), [&] { return Spot (page, { 600, 500 }); });
    EXPECT_EQ (editor.getDragOutItem(), removed.lock().get());
    takeSnapshot (editor, "drag-delete");
    drop (editor);
    expectChain ({ makeSplitter ({}, { amp }), makeSplitter ({}, { booster }) });
    EXPECT_TRUE (removed.expired());
    EXPECT_EQ (page.preset->getSelection(), 0);
}

TEST_F (EffectChain, EscapePutsADraggedTileBack)
{
    show (makePreset ({ booster, amp, hall }));

    carry (item (1), [&] { return Spot (page, { 600, 500 }); });
    pressKey ("Escape");
    drop (editor);
    expectChain ({ booster, amp, hall });
}

TEST_F (EffectChain, ATileDoesNotLandInAPresetThatWasLoadedDuringItsDrag)
{
    show (makePreset ({ booster, amp }));

    carry (item (0), endOf (editor.getRootBranch()));
    show (makePreset ({ hall, room }));
    moveMouse (item (0));
    drop (editor);
    expectChain ({ hall, room });
}

TEST_F (EffectChain, ValuesThatArriveDuringADragReachTheirOwnTiles)
{
    show (makePreset ({ makeEffect (gain, { 1 }), makeEffect (gain, { 2 }) }));

    carry (item (0), endOf (editor.getRootBranch()));
    editor.updateRecords (*makePreset ({ makeEffect (gain, { 10 }), makeEffect (gain, { 20 }) }));
    drop (editor);
    EXPECT_TRUE (page.preset->getEffects().isEqual (
        makePreset ({ makeEffect (gain, { 20 }), makeEffect (gain, { 10 }) })->getEffects()));
}

TEST_F (EffectChain, AnotherEditorDoesNotTakeATile)
{
    show (makePreset ({ booster }));
    VyrChainEditor other (engine.getDevice(), false);
    other.buildChainView();
    page.add (other, { 0, 400, 1000, 200 });

    move (item (0), endOf (other.getRootBranch()));
    EXPECT_EQ (other.getRootBranch().getNumItems(), 0);
}

TEST_F (EffectChain, TheZoomThatFitsDoesNotDependOnTheOneBefore)
{
    editor.setSize (editor.getWidth(), 220);
    show (makeRichPreset());
    const auto fitting = editor.getZoom();

    editor.setZoom (0.01f);
    editor.zoomToFit (true);
    EXPECT_EQ (editor.getZoom(), fitting);
}

TEST_F (EffectChain, APaletteTileBecomesPartOfTheChainAndIsReplaced)
{
    show (makePreset ({ amp }));
    OneTilePalette palette;
    page.add (palette, { 20, 400, 200, 140 });

    for (const auto typeId : { splitter2, reverbRoom })
    {
        palette.replaceItem (editor.createChainItem ((int) typeId, true));
        carry (palette,
               typeId == splitter2 ? endOf (editor.getRootBranch()) : startOf (*splitter (1).getBranches()[0]));
        takeSnapshot (page, "drag-from-palette");
        drop (palette);
    }

    expectChain ({ amp, makeSplitter ({ room }, {}) });
    EXPECT_THAT (editor.getEffectFactory().getGroupItems (VyrEffectFactory::recentlyUsedGroupId),
                 testing::Contains (reverbRoom));

    click (findButton (palette, "Add to favorites"));
    EXPECT_EQ (editor.getEffectFactory().getEffectInfo (reverbRoom)->getRank(), 1);
    click (find<VyrChainItemMenuButton> (palette));
    EXPECT_THAT (page.requests, ElementsAre ("properties " + room->getName()));
}

TEST_F (EffectChain, TakesNoMoreEffectsThanAPresetHolds)
{
    constexpr auto most = static_cast<size_t> (VyrEffectInfo::maxRecords);
    EffectList effects;

    for (size_t i = 0; i + 2 < most; ++i)
        effects.push_back (booster->clone());

    effects.push_back (makeSplitter ({}, {}));
    show (makePreset (effects));
    add (*splitter (most - 2).getBranches()[1], { "Rack", hall->getName() });
    ASSERT_EQ (page.preset->getEffects().getItems (true).size(), most);
    EXPECT_TRUE (engine.services->takeMessageTexts().empty());

    // Neither the menu nor the palette adds one more, and the user is told why.
    add (*splitter (most - 2).getBranches()[0], { "Rack", room->getName() });
    OneTilePalette palette;
    page.add (palette, { 20, 400, 200, 140 });
    palette.replaceItem (editor.createChainItem ((int) reverbRoom, true));
    carry (palette, startOf (editor.getRootBranch()));
    drop (palette);

    EXPECT_EQ (page.preset->getEffects().getItems (true).size(), most);
    EXPECT_EQ (editor.getAllItems (true).size(), most);
    EXPECT_THAT (engine.services->takeMessageTexts(),
                 ElementsAre ("A preset holds no more than 128 effects!", "A preset holds no more than 128 effects!"));

    // Moving one that is already in the chain is still allowed.
    move (item (1), endOf (*splitter (most - 2).getBranches()[0]));
    EXPECT_EQ (page.preset->getEffects().getItems (true).size(), most);
    EXPECT_EQ (describe (page.preset->getEffects().items.back()->getBranches()[0]), booster->getName());
}

TEST_F (EffectChain, MenusAddReplaceCopyPasteAndRemove)
{
    show (makePreset ({ booster }));

    add (editor.getRootBranch(), { "Splitter" });
    add (*splitter (1).getBranches()[1], { "Rack", hall->getName() });
    expectChain ({ booster, makeSplitter ({}, { hall }) });
    EXPECT_EQ (page.preset->getSelection(), 2);

    useMenu (2, { "Replace", "Rack", room->getName() });
    expectChain ({ booster, makeSplitter ({}, { room }) });
    EXPECT_EQ (page.preset->getSelection(), 2);

    useMenu (0, { "Copy" });
    add (*splitter (1).getBranches()[0], { "Paste '" + booster->getName() + "'" });
    expectChain ({ booster, makeSplitter ({ booster }, { room }) });
    EXPECT_TRUE (page.preset->getEffects().getItems (true)[2]->isEqual (*booster));

    // The splitter's own record is still the empty one that it was made from.
    useMenu (1, { "Cut" });
    expectChain ({ booster });
    add (editor.getRootBranch(), { "Paste 'Splitter'" });
    useMenu (0, { "Remove" });
    expectChain ({ makeSplitter ({ booster }, { room }) });
}

TEST_F (EffectChain, ARecordWithoutATypeOffersNothingThatWouldChangeIt)
{
    show (makePreset ({ booster, std::make_shared<VyrEffectInfo>() }));
    ASSERT_EQ (editor.getAllItems (true).size(), 2u);

    juce::StringArray offered;
    rightClick (Spot (item (1), { 12, item (1).getHeight() - 16 }));
    ASSERT_TRUE (waitUntil (
        [&]
        {
            if (const auto* menu = juce::Component::getCurrentlyModalComponent())
                for (auto* child : menu->getChildren())
                    if (const auto* handler = child->getAccessibilityHandler())
                        offered.addIfNotAlreadyThere (handler->getTitle());

            return offered.contains ("Reset params");
        }));
    pressKey ("Escape");
    ASSERT_TRUE (waitUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));

    // Without a group there is nothing to replace it with either, so no empty submenu.
    for (const auto* action : { "Copy", "Cut", "Remove", "Properties", "Replace" })
        EXPECT_FALSE (offered.contains (action)) << action;

    EXPECT_EQ (page.preset->getEffects().items.size(), 2u);
}

TEST_F (EffectChain, SwitchingAndBypassingAreLeftToTheHost)
{
    show (makePreset ({ booster, makeSplitter ({ makeSplitter ({ amp }, {}) }, { hall }, { 1 }) }));
    showBypassSwitches();

    // None inside the bypassed branch.
    auto switches = findAll<VyrBypassBranchButton> (editor);
    std::erase_if (switches, [] (auto* button) { return ! button->isVisible(); });
    ASSERT_EQ (switches.size(), 2u);

    click (find<VyrActiveLedButton> (item (0)));
    click (*switches[0]);
    doubleClick (item (4));
    doubleClick (Spot (*splitter (1).getBranches()[1], { 300, 10 }));
    useMenu (4, { "Reset params" });
    useMenu (0, { "Turn Off" });
    EXPECT_THAT (page.requests,
                 ElementsAre ("switch 0 0", "set 1 0 0", "switch 4 0", "set 1 3 1", "reset 4", "toggle 0"));

    // A double click on a bypassed tile brings its branch back.
    show (makePreset ({ makeSplitter ({}, { hall }, { 0, 0, 0, 1 }) }));
    doubleClick (item (1));
    EXPECT_EQ (page.requests.back(), "set 0 3 0");
}

TEST_F (EffectChain, ALongChainScrollsWhileATileIsHeldNearItsEdge)
{
    editor.buildChain (page.preset = makePreset (EffectList (14, booster)));
    letChainSettle();

    carry (item (1), [&] { return Spot (editor, { editor.getWidth() - 20, editor.getHeight() / 2 }); });
    const auto position = editor.getViewport()->getViewPositionX();
    EXPECT_TRUE (waitUntil ([&] { return editor.getViewport()->getViewPositionX() > position + 20; }));
    drop (editor);
}
