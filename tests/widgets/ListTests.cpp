#include "widgets/WidgetFixtures.h"

#include "widgets/controls/ContextMenuButton.h"

namespace
{
using namespace cmn;
using namespace test;

struct List : WidgetTest
{
    List()
    {
        list.setRowHeight (24);
        rows.attachTo (list);
    }

    Spot getRow (int row) const { return { list, list.getRowPosition (row, true).getCentre() }; }
    juce::Colour getColourAt (int y) { return takeSnapshot (list).getPixelAt (120, y); }
    float getBounce() const { return list.getViewport()->getChildComponent (0)->getTransform().getTranslationY(); }

    NumberedRows rows;
    AppListBox& list = window.make<AppListBox> ({ 0, 0, 217, 240 });
};

TEST_F (List, TheRowUnderTheMouseIsHighlighted)
{
    moveMouse (getRow (2));
    EXPECT_EQ (getColourAt (60), look->highlightedBackgroundColour);
    EXPECT_EQ (getColourAt (30), look->listBackgroundColour);

    turnWheel (getRow (2), -2);
    ASSERT_GT (list.getViewport()->getViewPositionY(), 24);
    EXPECT_EQ (getColourAt (60), look->highlightedBackgroundColour);

    moveMouse (window);
    EXPECT_EQ (getColourAt (60), look->listBackgroundColour);
}

TEST_F (List, OnlyTheSelectedRowHasAMenuButton)
{
    click (getRow (1));
    click (getRow (3));
    EXPECT_TRUE (rows.menuRows.empty());
    EXPECT_FALSE (test::find<ContextMenuButton> (*list.getComponentForRowNumber (1)).isVisible());

    auto& button = test::find<ContextMenuButton> (*list.getComponentForRowNumber (3));
    EXPECT_EQ (button.getBounds(), juce::Rectangle (178, 2, 20, 20));

    click (button);
    EXPECT_EQ (button.getState(), juce::Button::buttonNormal) << "Though the pointer is still over it";
    EXPECT_THAT (rows.menuRows, testing::ElementsAre (3));
}

TEST_F (List, AMouseDragsRowsEvenWhereAFingerMayNot)
{
    struct : juce::Component, juce::DragAndDropContainer
    {
        void dragOperationStarted (const juce::DragAndDropTarget::SourceDetails& details) override
        {
            dragged = details.description;
        }
        juce::var dragged;
    } container;

    window.add (container, window.getLocalBounds());
    container.addAndMakeVisible (list);
    list.touchDragEnabled = false;

    drag (getRow (4), window);
    EXPECT_EQ (container.dragged, juce::var (4));
}

TEST_F (List, BouncesOffBothEndsAndComesBack)
{
    struct Recorder : juce::MouseListener
    {
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { onWheel(); }
        std::function<void()> onWheel;
    } recorder;

    // Measured within the event, before the spring has had any time.
    auto bounce = 0.0f;
    recorder.onWheel = [&] { bounce = getBounce(); };
    window.addMouseListener (&recorder, true);

    for (const auto& [position, notches, expected] :
         { std::tuple (0.0, 1, 4.4f), { 0.5, -1, 0.0f }, { 1.0, -1, -4.4f } })
    {
        list.setVerticalPosition (position);
        turnWheel (list, notches);
        EXPECT_NEAR (bounce, expected, 0.01f) << position;
        ASSERT_TRUE (waitUntil ([&] { return getBounce() == 0.0f; }));
        letTimePass (5);
    }

    window.removeMouseListener (&recorder);
}

TEST_F (List, AStringListFindsItemsByIdAndCanKeepQuiet)
{
    struct : AppStringListBox::Listener
    {
        void selectionChanged (AppStringListBox* source) override { ids.push_back (source->getSelectedId()); }
        std::vector<int> ids;
    } listener;

    AppStringListBox strings;
    strings.addListener (&listener);
    strings.addItem ("Ten", 10);
    strings.addItem ("Twenty", 20);
    strings.updateContent();
    EXPECT_EQ (strings.getTextForId (20), "Twenty");
    EXPECT_EQ (strings.getTextForId (30), "");

    strings.setSelectedRow (1);
    strings.setSelectedRow (2);
    strings.setNotificationsEnabled (false);
    strings.setSelectedRow (0);
    strings.selectDefaultItem();
    EXPECT_THAT (listener.ids, testing::ElementsAre (20, -1, -1));
}
} // namespace
