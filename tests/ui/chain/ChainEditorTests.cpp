#include "ui/chain/ChainItemPaletteComp.h"
#include "ui/chain/ChainScreen.h"
#include "widgets/dialogs/CallOutDialog.h"

using namespace test;
using namespace cmn;

namespace
{
class GenericChain : public testing::Test
{
protected:
    GenericChain()
    {
        editor.setEditable (true);
        editor.buildChainView();
        window.add (editor, { 0, 0, 900, 300 });
    }

    ChainSegment& addSplitter (ChainTypeCode type)
    {
        return dynamic_cast<ChainSegment&> (*editor.getRootBranch().insertItem (type));
    }

    ScopedLook look;
    TestWindow window { { 50, 20, 900, 740 } };
    ChainEditor editor;
};
} // namespace

TEST_F (GenericChain, BranchesShareALengthAndKeepTheirOrderInBothOrientations)
{
    editor.getRootBranch().insertItem (ChainType::separatorBar);
    editor.getRootBranch().insertItem (ChainType::flexibleSpacer);
    const auto& branches = addSplitter (ChainType::threeWaySplitter).getBranches();
    branches[1]->insertItem (ChainType::plainItem);
    branches[1]->insertItem (ChainType::plainItem);

    for (const auto vertical : { false, true })
    {
        editor.setVerticalLayout (vertical);
        const auto [along, across] = editor.getItemSize (vertical);
        const auto first = orient (branches[0]->getBounds(), vertical);

        for (int i = 0; i < branches.size(); ++i)
            EXPECT_EQ (orient (branches[i]->getBounds(), vertical),
                       first.withSize (3 * along, across).translated (0, i * across));

        takeSnapshot (editor, vertical ? "generic-vertical" : "generic-horizontal");
    }
}

TEST_F (GenericChain, TheSelectionFollowsItsItemOrFallsBackToTheOneBefore)
{
    auto& branch = editor.getRootBranch();
    const auto first = branch.insertItem (ChainType::plainItem), second = branch.insertItem (ChainType::plainItem);
    const auto expectSelected = [&] (const ChainItemPtr& item, int index)
    {
        editor.revalidateSelection();
        EXPECT_EQ (editor.getSelectedItem(), item);
        EXPECT_EQ (editor.getSelectedIndex(), index);
    };

    expectSelected (second, 1);
    const auto front = branch.insertItem (ChainType::plainItem, 0);
    expectSelected (second, 2);
    branch.removeItem (*second);
    expectSelected (first, 1);
    branch.removeAllItems();
    expectSelected (nullptr, -1);
}

TEST_F (GenericChain, ZoomIsLimitedAndFitsTheChainIntoTheView)
{
    for (int i = 0; i < 4; ++i)
        addSplitter (ChainType::fourWaySplitter);

    editor.setZoom (0.1f);
    EXPECT_EQ (editor.getZoom(), 0.25f);
    editor.setZoom (3.0f);
    handleScreenEvents();
    EXPECT_EQ (find<juce::Slider> (editor).getValue(), 200.0);

    const auto last = editor.getAllItems (true).back();
    editor.scrollToItem (last);
    EXPECT_TRUE (editor.getScreenBounds().getHorizontalRange().contains (last->getScreenBounds().getHorizontalRange()));

    click (findButton (editor, "Zoom to fit"));
    const auto view = editor.getViewport()->getScreenBounds(), chain = editor.getRootSegment().getScreenBounds();
    EXPECT_TRUE (view.contains (chain)) << chain.toString() << " in " << view.toString();
    EXPECT_TRUE (chain.getWidth() > view.getWidth() * 0.9 || chain.getHeight() > view.getHeight() * 0.85);
}

TEST_F (GenericChain, ThePaletteStaysOpenWhileItsItemsAreDraggedIn)
{
    click (findButton (editor, "Add new chain element"));
    auto& palette = find<ChainItemPaletteComp> (waitForModal<CallOutDialog>());
    takeSnapshot (window, "generic-palette");

    carry (find<ChainItemComp> (palette), [&] { return Spot (editor.getRootBranch()); });
    drop (palette);
    EXPECT_EQ (editor.getRootBranch().getNumItems(), 1);
    EXPECT_EQ (findAll<ChainItemComp> (palette).size(), 4u);

    click (findButton (waitForModal<CallOutDialog>(), "Reset chain"));
    EXPECT_EQ (editor.getRootBranch().getNumItems(), 0);
}

TEST_F (GenericChain, ItemsThatDoNotFitTheViewWaitInAPopUpWhileTheChainIsNotEdited)
{
    editor.setEditable (false);
    auto& branch = editor.getRootBranch();

    for (int i = 0; i < 12; ++i)
        branch.insertItem (i == 1 ? ChainType::flexibleSpacer : ChainType::plainItem);

    editor.setZoom (2.0f);
    handleScreenEvents();

    const auto& items = branch.getItems();
    const auto isShown = [] (const ChainItemPtr& item) { return item->isVisible(); };
    const auto firstHidden = (size_t) (std::ranges::find_if_not (items, isShown) - items.begin());
    auto& button = branch.getMissingItemsButton();

    // The chain fits the view, the items that fit stand before the button, and the spacer has given way first.
    ASSERT_TRUE (button.isShowing());
    EXPECT_TRUE (button.isEnabled());
    EXPECT_FALSE (editor.getViewport()->getHorizontalScrollBar().isVisible());
    EXPECT_TRUE (editor.getViewport()->getScreenBounds().contains (editor.getRootSegment().getScreenBounds()));
    ASSERT_TRUE (firstHidden > 2 && firstHidden < items.size());
    EXPECT_TRUE (std::ranges::none_of (items.begin() + (long) firstHidden, items.end(), isShown));
    EXPECT_LE (items[firstHidden - 1]->getRight(), button.getX());
    EXPECT_EQ (items[1]->getWidth(), 4);
    takeSnapshot (editor, "generic-folded");

    // Its pop-up shows them in rows, at their own size.
    click (button);
    auto& menu = waitForModal();
    ASSERT_TRUE (waitUntil ([&] { return items.back()->isShowing(); }));
    takeSnapshot (*menu.getTopLevelComponent(), "generic-missing-items");
    const auto* popUp = items.back()->getParentComponent();
    const auto [along, across] = editor.getItemSize (false);

    for (auto i = firstHidden; i < items.size(); ++i)
    {
        const auto row = (int) (i - firstHidden) / (400 / along), column = (int) (i - firstHidden) % (400 / along);
        EXPECT_EQ (items[i]->getParentComponent(), popUp);
        EXPECT_EQ (items[i]->getBounds(), juce::Rectangle (8 + column * along, 8 + row * across, along, across));
    }

    // Closing it gives them back, hidden, in their places.
    pressKey ("Escape");
    ASSERT_TRUE (waitUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    handleScreenEvents();

    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (branch.getIndexOfChildComponent (items[i].get()), (int) i);
        EXPECT_EQ (items[i]->isVisible(), i < firstHidden);
    }

    // While it is edited, the chain takes its full length and the view scrolls.
    editor.setEditable (true);
    handleScreenEvents();
    EXPECT_FALSE (button.isVisible());
    EXPECT_TRUE (std::ranges::all_of (items, isShown));
    EXPECT_TRUE (editor.getViewport()->getHorizontalScrollBar().isVisible());
}
