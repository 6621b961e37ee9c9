#include "widgets/WidgetFixtures.h"

#include "res/Icons.h"
#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/AppToolbar.h"
#include "widgets/controls/AppTooltipWindow.h"
#include "widgets/controls/MouseOverHighlights.h"
#include "widgets/controls/PanSlider.h"
#include "widgets/controls/SlidingPanelComponent.h"
#include "widgets/controls/SvgButtonsGroup.h"
#include "widgets/controls/ToolbarDock.h"
#include "widgets/controls/ValueBubble.h"

namespace
{
using namespace cmn;
using namespace test;
using testing::_;
using Controls = WidgetTest;

TEST_F (Controls, ALabelLetsClicksThroughButCanBeEdited)
{
    auto& button = window.make<juce::ToggleButton> ({ 0, 0, 200, 30 });
    auto& label = window.make<AppLabel> ({ 0, 0, 200, 30 }, "", "Clean");
    click (label);
    EXPECT_TRUE (button.getToggleState());

    label.showEditor();
    type ("Lead");
    click ({ label, { 190, 15 } });
    type (" 2");
    pressKey ("Return");
    EXPECT_EQ (label.getText(), "Lead 2");
}

TEST_F (Controls, AComboBoxLightsUpUntilItsListOpensAndAnEditableOneTakesTyping)
{
    auto& box = window.make<AppComboBox> ({ 0, 0, 200, 30 });
    box.addItemList ({ "One", "Two" }, 1);

    moveMouse (box);
    EXPECT_EQ (takeSnapshot (box).getPixelAt (100, 15), look->highlightedBackgroundColour);

    click (box);
    waitForModal();
    EXPECT_FALSE (box.isHighlighted());

    auto& editable = window.make<juce::ComboBox> ({ 300, 0, 200, 30 });
    editable.setEditableText (true);
    pressKey ("Escape");
    click (editable);
    type ("/tmp");
    pressKey ("Return");
    EXPECT_EQ (editable.getText(), "/tmp");
}

TEST_F (Controls, AButtonGroupJoinsItsButtonsAndReportsKeys)
{
    struct : SvgButtonsGroup::Listener
    {
        MOCK_METHOD (void, buttonsGroupClicked, (int), (override));
    } listener;

    auto& group = window.make<SvgButtonsGroup> ({ 0, 0, 100, 30 });
    group.addListener (&listener);

    for (const auto key : { 7, 8, 7, 9 })
        group.addButton (key, res::iconPlus, {});

    const auto buttons = findAll<juce::Button> (group);
    ASSERT_EQ (buttons.size(), 3u);
    EXPECT_EQ (buttons[2]->getBounds(), juce::Rectangle (66, 0, 33, 30));
    EXPECT_TRUE (buttons[1]->isConnectedOnLeft() && buttons[1]->isConnectedOnRight());
    EXPECT_FALSE (buttons[0]->isConnectedOnLeft() || buttons[2]->isConnectedOnRight());

    EXPECT_CALL (listener, buttonsGroupClicked (8));
    click (*buttons[1]);
    EXPECT_FALSE (buttons[1]->getToggleState());

    group.setSelectedKey (8);
    EXPECT_TRUE (buttons[1]->getToggleState());
}

TEST_F (Controls, APanKnobReportsADragAndCentresOnADoubleClickUnlessDisabled)
{
    struct Listener : PanSlider::Listener
    {
        MOCK_METHOD (void, panSliderValueChanged, (PanSlider*, float), (override));
        MOCK_METHOD (void, panSliderDragEnded, (PanSlider*, float, float), (override));
    } listener;

    auto& knob = window.make<PanSlider> ({ 100, 100, 60, 60 });
    knob.addListener (&listener);
    knob.setPan (-150.0f);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "Pan: -100 %");
    EXPECT_EQ (knob.getTextFromValue (0.4), "Pan: 0 %");
    EXPECT_EQ (knob.getTextFromValue (0.6), "Pan: +1 %");

    // JUCE takes 250 pixels for the whole range.
    EXPECT_CALL (listener, panSliderValueChanged (&knob, _)).Times (testing::AtLeast (1));
    EXPECT_CALL (listener, panSliderDragEnded (&knob, -100.0f, 40.0f));
    drag (knob, { knob, { 30 + 175, 30 } });
    knob.removeListener (&listener);

    knob.setEnabled (false);
    doubleClick (knob);
    EXPECT_EQ (knob.getPan(), 40.0f);

    knob.setEnabled (true);
    doubleClick (knob);
    EXPECT_EQ (knob.getPan(), 0.0f);
}

TEST_F (Controls, AHighlightLastsWhileSomethingModalIsUp)
{
    auto& watched = window.make<juce::Component> ({ 0, 0, 100, 100 });
    auto& modal = window.make<juce::Component> ({ 200, 0, 100, 100 });
    const MouseOverHighlights highlights (window, &watched);
    EXPECT_FALSE (highlights.isHighlighted());

    moveMouse (watched);
    modal.enterModalState();
    moveMouse (modal);
    letTimePass (300);
    EXPECT_TRUE (highlights.isHighlighted());

    modal.exitModalState (0);
    EXPECT_TRUE (waitUntil ([&] { return ! highlights.isHighlighted(); }));
}

TEST_F (Controls, ASlidingPanelAnnouncesAPageWhenItHasArrived)
{
    struct : SlidingPanelComponent::Listener
    {
        void slidingPanelChanged (int index, juce::Component* panel) override
        {
            arrivals.emplace_back (index, panel->getScreenX());
        }
        std::vector<std::pair<int, int>> arrivals;
    } listener;

    auto& slides = window.make<SlidingPanelComponent> ({ 0, 0, 400, 300 });
    slides.addListener (&listener);

    for (int i = 0; i < 3; ++i)
        slides.addPanel ({}, makeContent (1, 1));

    delete slides.getPanel (1);
    EXPECT_EQ (slides.getPanel (1), nullptr);
    EXPECT_FALSE (slides.hasUserNavigated());

    click (*findAll<juce::Button> (slides)[2]);
    slides.setSize (500, 300);
    ASSERT_TRUE (waitUntil ([&] { return ! listener.arrivals.empty(); }));
    slides.setCurrentPanel (2, false);
    slides.setCurrentPanel (0, false);

    EXPECT_TRUE (slides.hasUserNavigated());
    EXPECT_THAT (listener.arrivals,
                 testing::ElementsAre (std::pair (2, slides.getScreenX()), std::pair (0, slides.getScreenX())));
}

struct Toolbar : WidgetTest
{
    /** Six buttons of 31 pixels, with a flexible spacer before the last. */
    Toolbar()
    {
        for (int i = 0; i < 6; ++i)
        {
            if (i == 5)
                toolbar->addFlexibleSpacer();

            buttons.push_back (toolbar->addSvgButton (juce::String (i), res::iconPlus, 0.2f));
            buttons.back()->setClickingTogglesState (true);
        }

        window.add (*toolbar, { 0, 0, 400, toolbar->getThickness() });
    }

    juce::String getShownButtons (const juce::Component& parent) const
    {
        juce::String shown;

        for (auto* button : findAll<juce::Button> (parent))
            if (button->isVisible())
                shown << button->getTooltip();

        return shown;
    }

    juce::Component& openMenu()
    {
        click (findButton (*toolbar, "More..."));
        letTimePass (300);
        return waitForModal();
    }

    std::unique_ptr<AppToolbar> toolbar = std::make_unique<AppToolbar>();
    std::vector<juce::Button*> buttons;
};

TEST_F (Toolbar, SpacersGiveWayBeforeButtonsDo)
{
    EXPECT_EQ (buttons[5]->getRight(), 400);

    toolbar->setSize (6 * 31 + 4, 32);
    EXPECT_EQ (getShownButtons (*toolbar), "012345");

    toolbar->setSize (6 * 31 + 3, 32);
    EXPECT_EQ (getShownButtons (*toolbar), "01234More...");

    toolbar->setItemHidden (buttons[1], true);
    EXPECT_EQ (getShownButtons (*toolbar), "02345");

    toolbar->setVertical (true);
    toolbar->setSize (32, 400);
    EXPECT_EQ (buttons[2]->getBounds(), juce::Rectangle (0, 31, 31, 31));
}

TEST_F (Toolbar, OffersWhatDoesNotFitUnderMoreWhereItWorks)
{
    toolbar->setItemHidden (buttons[4], true);
    toolbar->setSize (100, 32);

    auto& menu = openMenu();
    toolbar->setSize (101, 32);
    EXPECT_EQ (getShownButtons (menu), "235");
    takeSnapshot (menu, "toolbar-more");

    click (*buttons[3]);
    EXPECT_TRUE (buttons[3]->getToggleState());
    ASSERT_TRUE (waitUntil ([&] { return buttons[3]->getParentComponent() == toolbar.get(); }));
    EXPECT_EQ (getShownButtons (*toolbar), "01More...");

    toolbar->setSize (400, 32);
    EXPECT_EQ (getShownButtons (*toolbar), "01235");
}

TEST_F (Toolbar, MayBeDeletedUnderItsMenu)
{
    toolbar->setSize (100, 32);
    const juce::Component::SafePointer menu (&openMenu());

    toolbar.reset();
    EXPECT_TRUE (waitUntil ([&] { return menu == nullptr; }));
}

TEST (ToolbarSeparators, DrawOnlyBetweenTwoItemsOfOneGroup)
{
    test::ScopedLook look;
    test::TestWindow window;
    AppToolbar toolbar;
    std::map<juce::String, juce::Button*> buttons;
    const auto addButton = [&] (const char* name) { buttons[name] = toolbar.addSvgButton (name, res::iconPlus, 0.2f); };

    // Two groups that a flexible spacer parts, each with a separator between its items and one at its end.
    addButton ("a");
    toolbar.addSeparator();
    addButton ("b");
    toolbar.addSeparator();
    toolbar.addFlexibleSpacer();
    addButton ("c");
    toolbar.addSeparator();
    toolbar.addHalfSpacer();
    addButton ("d");
    window.add (toolbar, { 0, 0, 600, toolbar.getThickness() });

    /** What is drawn, left to right: a button's name, "|" for a separator, " " for the flexible gap. */
    const auto drawn = [&toolbar]
    {
        auto children = toolbar.getChildren();
        std::sort (children.begin(), children.end(), [] (auto* l, auto* r) { return l->getX() < r->getX(); });
        juce::String seen;

        for (auto* child : children)
            if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->isVisible())
                seen << (button->getTooltip().isEmpty() ? (child->getAlpha() > 0.0f ? "|" : "") : button->getTooltip());
            else if (child->isVisible() && child->getWidth() > toolbar.getThickness())
                seen << " ";

        return seen;
    };

    const std::pair<const char*, const char*> cases[] {
        { "", "a|b c|d" },
        { "b", "a c|d" },
        { "c", "a|b d" },
        { "d", "a|b c" },
    };

    for (const auto& [hidden, expected] : cases)
    {
        SCOPED_TRACE (juce::String ("hidden: ") + hidden);

        if (*hidden != 0)
            toolbar.setItemHidden (buttons[hidden], true);

        EXPECT_EQ (drawn(), expected);

        if (*hidden != 0)
            toolbar.setItemHidden (buttons[hidden], false);
    }
}

TEST_F (Toolbar, HoldsBackMoreWhileItsDockSlides)
{
    struct : juce::Component, ToolbarDock
    {
        bool arePagesInTransition() const override { return true; }
    } dock;

    dock.addAndMakeVisible (*toolbar);
    toolbar->setSize (100, 32);
    EXPECT_EQ (getShownButtons (*toolbar), "012");
}

struct Tipped final : juce::Component, juce::SettableTooltipClient
{
};

TEST (Tooltips, StayAwayThroughADragWhereItEndsAndFromASliderThatShowsItsValue)
{
    const test::ScopedLook look;
    test::TestWindow window;
    auto& tile = window.make<Tipped> ({ 20, 20, 160, 60 });
    tile.setTooltip ("Spring Rvb");
    auto& fader = window.make<juce::Slider> ({ 20, 120, 200, 30 });
    fader.setSliderStyle (juce::Slider::LinearHorizontal);
    fader.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    fader.setTooltip ("Master");
    cmn::ValueBubble bubble (fader);
    bubble.setDisplay (true, false, &window);
    cmn::AppTooltipWindow tips;

    test::moveMouse ({ tile, { 30, 30 } });
    EXPECT_EQ (tips.getTipFor (tile), "Spring Rvb");

    test::pressMouse();
    test::moveMouse ({ tile, { 90, 40 } });
    EXPECT_EQ (tips.getTipFor (tile), "") << "while dragged";
    test::releaseMouse();
    EXPECT_EQ (tips.getTipFor (tile), "") << "where the drag ended";
    test::moveMouse ({ tile, { 100, 40 } });
    EXPECT_EQ (tips.getTipFor (tile), "Spring Rvb") << "once the pointer moves on";

    test::moveMouse (fader);
    EXPECT_EQ (tips.getTipFor (fader), "Master");
    bubble.setDisplay (true, true, &window);
    test::moveMouse ({ fader, { 60, 15 } });
    ASSERT_TRUE (test::waitUntil ([&] { return fader.getCurrentPopupDisplay() != nullptr; }));
    EXPECT_EQ (tips.getTipFor (fader), "") << "while its bubble shows the value";
}

TEST (Tooltips, GoWhenThePointerLeftWhileAnotherProgramHeldIt)
{
    const test::ScopedLook look;
    test::TestWindow window;
    auto& back = window.make<Tipped> ({ 20, 20, 40, 40 });
    back.setTooltip ("Back");
    cmn::AppTooltipWindow tips;

    test::moveMouse (back);
    ASSERT_TRUE (test::waitUntil ([&] { return tips.isVisible(); }));

    // Out of the window, where it hears of no move once the pointer is let go.
    {
        const test::PointerHeldElsewhere held;
        test::moveMouse (window.getScreenBounds().getBottomRight() + juce::Point (100, 100));
    }

    EXPECT_TRUE (test::waitUntil ([&] { return ! tips.isVisible(); }));
}

} // namespace
