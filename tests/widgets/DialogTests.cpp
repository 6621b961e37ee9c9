#include "widgets/WidgetFixtures.h"

#include "support/TestServices.h"
#include "widgets/IDraggableComponent.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/FullClientDialog.h"
#include "widgets/dialogs/HelpCalloutComp.h"

namespace
{
using namespace cmn;
using namespace test;

/** Until a new call-out heeds clicks outside it. */
void letCallOutSettle()
{
    letTimePass (600);
}

template <typename Dialog>
bool closes (const juce::Component::SafePointer<Dialog>& dialog)
{
    return waitUntil ([&] { return dialog == nullptr; });
}

template <typename Dialog>
bool isOpen (const juce::Component::SafePointer<Dialog>& dialog)
{
    handleScreenEvents();
    return dialog != nullptr && dialog->isCurrentlyModal (false);
}

std::unique_ptr<AppTextEditor> makeEditor (int width)
{
    auto editor = std::make_unique<AppTextEditor>();
    editor->setSize (width, 30);
    return editor;
}

struct CallOut : WidgetTest
{
    juce::ToggleButton& button = window.make<juce::ToggleButton> ({ 380, 20, 40, 20 });
};

TEST_F (CallOut, StaysOnScreenAndOffItsTargetAtEveryEdge)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);

    // Inside a window that hangs over the edges, and with no window to lie in.
    for (const auto windowBounds : { screen.expanded (200), juce::Rectangle (500, 500, 10, 10) })
    {
        window.setBounds (windowBounds);
        handleScreenEvents();

        for (const auto x : { 0, screen.getCentreX(), screen.getRight() - 30 })
        {
            for (const auto y : { 0, screen.getBottom() - 30 })
            {
                const juce::Rectangle target (x, y, 30, 30);
                const auto callOut = CallOutDialog::launch ("Title", makeContent (300, 200), target);
                const auto content = callOut->getContent().getScreenBounds();

                EXPECT_EQ (callOut->isOnDesktop(), windowBounds.getWidth() == 10);
                EXPECT_TRUE (screen.contains (callOut->getScreenBounds())) << target.toString();
                EXPECT_FALSE (content.intersects (target)) << target.toString();
                EXPECT_TRUE (content.expanded (50).intersects (target)) << target.toString();

                callOut->dismissAsync();
                ASSERT_TRUE (closes (callOut));
            }
        }
    }
}

TEST_F (CallOut, LeavesAWindowInWhichItWouldCoverItsTarget)
{
    button.setCentrePosition (400, 300);
    const auto callOut = CallOutDialog::launch ("Title", makeContent (400, 400), button.getScreenBounds());

    EXPECT_TRUE (callOut->isOnDesktop());
    EXPECT_FALSE (callOut->getContent().getScreenBounds().intersects (button.getScreenBounds()));
}

TEST_F (CallOut, StaysOpenAndWholeWhenItOutgrowsItsWindow)
{
    const std::function<void (juce::Component&)> changes[] { [] (auto& content) { content.setSize (900, 100); },
                                                             [this] (auto&) { window.setSize (150, 100); } };

    for (const auto& change : changes)
    {
        const auto callOut = CallOutDialog::launch ("Title", makeContent (200, 100), button.getScreenBounds());
        ASSERT_FALSE (callOut->isOnDesktop());

        change (callOut->getContent());
        ASSERT_TRUE (isOpen (callOut));
        EXPECT_TRUE (callOut->isOnDesktop());

        click (findButton (*callOut, "Dismiss"));
        ASSERT_TRUE (closes (callOut));
    }
}

TEST_F (CallOut, KeepsKeysFromTheWindowsShortcutsAndStillTabs)
{
    struct : juce::KeyListener
    {
        bool keyPressed (const juce::KeyPress& key, juce::Component*) override
        {
            return heard = heard || key == juce::KeyPress::F2Key;
        }
        bool heard = false;
    } shortcuts;

    AppTextEditor first, second;
    auto form = makeContent (200, 100);
    form->addAndMakeVisible (first);
    form->addAndMakeVisible (second);
    first.setBounds (0, 0, 200, 30);
    second.setBounds (0, 50, 200, 30);

    window.addKeyListener (&shortcuts);
    const auto callOut = CallOutDialog::launch ("Title", std::move (form), button.getScreenBounds());
    click (first);
    pressKey ("Tab");
    EXPECT_TRUE (second.hasKeyboardFocus (false));

    pressKey ("F2");
    EXPECT_FALSE (shortcuts.heard);

    callOut->dismissAsync();
    EXPECT_TRUE (closes (callOut));
    pressKey ("F2");
    EXPECT_TRUE (shortcuts.heard);
    window.removeKeyListener (&shortcuts);
}

TEST (CallOutWithWindowManager, AnAlertOverOneThatIsAWindowTakesTheMouse)
{
    const WindowManager manager;
    const ScopedLook look;
    TestWindow window;

    for (const auto onTop : { false, true })
    {
        window.setAlwaysOnTop (onTop);
        letTimePass (200);

        const auto callOut = CallOutDialog::launch ("Title", makeContent (900, 400), {});
        EXPECT_EQ (callOut->isAlwaysOnTop(), onTop);
        letCallOutSettle();

        auto answer = -1;
        juce::AlertWindow::showOkCancelBox (
            juce::MessageBoxIconType::QuestionIcon, "Title", "Sure?", "Yes", "No", callOut,
            juce::ModalCallbackFunction::create ([&] (int result) { answer = result; }));
        auto& alert = waitForModal<juce::AlertWindow>();
        letTimePass (200);
        click (findButton (alert, "Yes"));
        ASSERT_TRUE (waitUntil ([&] { return answer == 1; })) << onTop;
        ASSERT_TRUE (isOpen (callOut));

        callOut->dismissAsync();
        ASSERT_TRUE (closes (callOut));
    }
}

TEST (CallOutWithWindowManager, TakesTypingAndClosesOnEscapeOrWithTheMainWindow)
{
    const WindowManager manager;
    const ScopedLook look;
    TestServices services;
    TestWindow window;
    services.setMainComponent (&window);

    auto& field = window.make<AppTextEditor> ({ 20, 20, 100, 30 });
    click (field);
    ASSERT_TRUE (waitUntil ([&] { return field.hasKeyboardFocus (false); })) << "The window manager gave no focus";

    // The wider one does not fit the window and becomes its own.
    for (const auto width : { 200, 900 })
    {
        const auto callOut = CallOutDialog::launch ("Name", makeEditor (width), field.getScreenBounds());
        auto& editor = test::find<AppTextEditor> (*callOut);
        letCallOutSettle();
        ASSERT_TRUE (waitUntil ([&] { return editor.hasKeyboardFocus (false); })) << width;

        type ("Lead 2");
        EXPECT_EQ (editor.getText(), "Lead 2");
        EXPECT_EQ (callOut->isOpaque(), width == 900) << "Without a compositor a window cannot have clear margins";
        takeSnapshot (*callOut, "call-out-" + juce::String (width));

        pressKey ("Escape");
        ASSERT_TRUE (closes (callOut));
        EXPECT_TRUE (waitUntil ([&] { return field.hasKeyboardFocus (false); }));
    }

    const auto callOut = CallOutDialog::launch ("Name", makeEditor (200), {});
    letCallOutSettle();
    window.getPeer()->setMinimised (true);
    EXPECT_TRUE (closes (callOut));
}

TEST_F (CallOut, AClickOutsideClosesItAndOnlyOneOnItsTargetIsSwallowed)
{
    auto& other = window.make<juce::ToggleButton> ({ 20, 550, 40, 20 });

    for (auto* clicked : { &button, &other })
    {
        const auto callOut = CallOutDialog::launch ("Title", makeContent (200, 100), button.getScreenBounds());
        callOut->inputAttemptWhenModal();
        ASSERT_TRUE (callOut->isCurrentlyModal()) << "It has only just opened";

        letCallOutSettle();
        click (*clicked);
        EXPECT_TRUE (closes (callOut));
        EXPECT_EQ (clicked->getToggleState(), clicked == &other);
    }
}

TEST_F (CallOut, FollowsItsContentsSizeAndCannotBeDraggedOutOfView)
{
    const auto callOut = CallOutDialog::launch ({}, std::make_unique<HelpCalloutComp> ("One\nTwo\nThree"), {}, &window);
    EXPECT_EQ (callOut->getContent().getHeight(), 3 * 18 + 20);

    callOut->getContent().setBounds (0, 0, 300, 200);
    EXPECT_EQ (callOut->getBounds(), window.getLocalBounds().withSizeKeepingCentre (340, 240));
    EXPECT_EQ (callOut->getContent().getPosition(), juce::Point (20, 20));

    drag ({ *callOut, { 18, 100 } }, juce::Point (0, 0));
    EXPECT_EQ (callOut->getPosition(), juce::Point (0, 0));

    callOut->getContent().setSize (1000, 800);
    EXPECT_EQ (callOut->getBounds().getTopRight(), juce::Point (800, 0)) << "That corner has the way out";
}

TEST_F (CallOut, NestedOnesCloseOneAtATimeAndInEitherOrder)
{
    const auto launch = [this]
    { return CallOutDialog::launch ("Title", makeContent (100, 50), button.getScreenBounds()); };
    const auto outer = launch();
    auto inner = launch();
    letCallOutSettle();

    pressKey ("Escape");
    EXPECT_TRUE (closes (inner));
    ASSERT_TRUE (isOpen (outer));

    inner = launch();
    outer->dismissAsync();
    EXPECT_TRUE (closes (outer));
    ASSERT_TRUE (isOpen (inner));

    click (findButton (*inner, "Dismiss"));
    EXPECT_TRUE (closes (inner));
}

TEST_F (CallOut, DialogsGoWithTheWindowThatTheyLieIn)
{
    auto doomed = std::make_unique<TestWindow>();
    const auto dialog = FullClientDialog::show (*doomed, "Title", makeContent (100, 50), true, true, 0.25f);
    const auto callOut = CallOutDialog::launch ("Title", makeContent (100, 50), {}, doomed.get());

    doomed.reset();
    EXPECT_TRUE (closes (dialog));
    EXPECT_TRUE (closes (callOut));
}

using Dialogs = WidgetTest;

TEST_F (Dialogs, LetOnlyAMarkedComponentTakeDrags)
{
    struct Plain : juce::Component
    {
        void mouseDrag (const juce::MouseEvent&) override { dragged = true; }
        bool dragged = false;
    };

    struct Marked : Plain, IDraggableComponent
    {
    };

    auto& parent = window.make<juce::Component> ({ 200, 0, 600, 600 });
    auto& plain = window.make<Plain> ({ 0, 0, 100, 100 });
    auto& marked = window.make<Marked> ({ 0, 200, 100, 100 });

    const auto check = [&] (const auto& dialog)
    {
        drag (marked, { marked, { 90, 90 } });
        EXPECT_TRUE (std::exchange (marked.dragged, false));
        EXPECT_TRUE (isOpen (dialog));
    };

    check (FullClientDialog::show (parent, "Title", makeContent (100, 50), true, false, 0.25f));
    drag (plain, { plain, { 90, 90 } });
    EXPECT_FALSE (plain.dragged);

    check (CallOutDialog::launch ("Title", makeContent (100, 50), {}, &parent));
}

TEST_F (Dialogs, ThoseOverOneWindowCanBeDeletedAtOnce)
{
    TestWindow other ({ 950, 100, 300, 300 });
    const auto elsewhere = CallOutDialog::launch ("Title", makeContent (100, 50), {}, &other);
    const auto inside = FullClientDialog::show (window, "Title", makeContent (100, 50), true, true, 0.25f);
    const auto ownWindow = CallOutDialog::launch ("Title", makeContent (900, 50), { 200, 200, 20, 20 });

    ModalDialog::deleteAll (&window);
    EXPECT_TRUE (inside == nullptr && ownWindow == nullptr);
    EXPECT_TRUE (isOpen (elsewhere));
}

using FullClient = WidgetTest;

TEST_F (FullClient, EscapeAndOutsideClicksCloseItOnlyWhenBothFlagsAreSet)
{
    const std::function<void()> attempts[] { [] { pressKey ("Escape"); }, [this] { click ({ window, { 5, 5 } }); } };

    for (const auto& attempt : attempts)
    {
        for (const auto& [withButton, onOutsideClick] : { std::pair (true, true), { true, false }, { false, true } })
        {
            const auto dialog =
                FullClientDialog::show (window, "Title", makeEditor (200), withButton, onOutsideClick, 0.25f);
            const juce::Component::SafePointer content (&dialog->getContent());
            EXPECT_EQ (findButton (*dialog, "Dismiss").isVisible(), withButton);

            attempt();
            EXPECT_EQ (isOpen (dialog), ! (withButton && onOutsideClick));

            closeModalDialogs (content, 0);
            EXPECT_TRUE (closes (content));
        }
    }
}

TEST_F (FullClient, ItsPanelIsDraggedWithinTheWindowAndCentredWhenThatChangesSize)
{
    const auto dialog = FullClientDialog::show (window, "Title", makeContent (200, 100), true, true, 0.25f);
    auto& content = dialog->getContent();

    drag ({ content, { 50, -10 } }, juce::Point (0, 0));
    EXPECT_EQ (content.getPosition(), juce::Point (20, 25));

    drag ({ content, { 50, -10 } }, juce::Point (1500, 1000));
    EXPECT_EQ (content.getBounds().getBottomRight(), juce::Point (800, 600));

    window.setSize (600, 400);
    EXPECT_EQ (content.getBounds(), juce::Rectangle (200, 150, 200, 100));
}

using DialogPanel = WidgetTest;

TEST_F (DialogPanel, GrowsToHoldItsButtonRow)
{
    struct : AppDialogPanel
    {
        using AppDialogPanel::AppDialogPanel;
        void buttonClicked (juce::Button*) override {}
        juce::Rectangle<int> layoutContent (int width) override { return { width, 100 }; }
    } panel ("Panel");

    const auto* first = panel.addButton ("OK");
    const auto* second = panel.addButton ("Cancel");
    panel.fitToContent();
    EXPECT_EQ (panel.getBounds(), juce::Rectangle (300, 146));
    EXPECT_EQ (first->getBounds(), juce::Rectangle (44, 107, 90, 32));
    EXPECT_EQ (second->getRight(), 300 - 44);

    panel.addButton ("Retry");
    const auto* last = panel.addButton ("Help");
    panel.fitToContent();
    EXPECT_EQ (panel.getWidth() - last->getRight(), first->getX());
    EXPECT_GT (first->getX(), 0);
}

struct Presets : WidgetTest
{
    Presets() { storage.presets = { { "EQ Settings 1", 1 }, { "eq settings 2", 2 } }; }

    void open() { dialog = CallOutDialog::launch ("EQ", std::make_unique<NumberPresetsDialog> (storage), {}, &window); }
    void press (const juce::String& text) { click (findButton (*dialog, text)); }
    AppTextEditor& getEditor() { return test::find<AppTextEditor> (*dialog); }

    Spot getRow (int row)
    {
        auto& list = test::find<AppStringListBox> (*dialog);
        return { list, list.getRowPosition (row, true).getCentre() };
    }

    /** Answers the one question that must have been asked, and returns it. */
    juce::String answer (int result)
    {
        const auto question = services.takeMessages().at (0);
        question.callback (result);
        return question.text;
    }

    TestServices services;
    PresetStorage storage;
    juce::Component::SafePointer<ModalDialog> dialog;
};

TEST_F (Presets, SavesUnderAFreeNameWithoutAsking)
{
    storage.current = 3;
    open();
    EXPECT_EQ (getEditor().getText(), "EQ Settings 3");

    getEditor().clear();
    press ("Save settings");
    ASSERT_TRUE (isOpen (dialog));

    click (getEditor());
    type ("eq settings 1");
    press ("Save settings");
    EXPECT_TRUE (closes (dialog));
    EXPECT_EQ (storage.stored, (std::map<juce::String, int> {
                                   { "EQ Settings 1", 1 }, { "eq settings 1", 3 }, { "eq settings 2", 2 } }));
}

TEST_F (Presets, OverwritesOnlyWhenTheUserAgreesAndTheDialogIsStillThere)
{
    storage.current = 3;
    open();
    click (getRow (0));
    press ("Save settings");
    EXPECT_EQ (answer (0), "The preset whith name \"EQ Settings 1\" is exist. Do you want to overwrite?");

    press ("Save settings");
    press ("Dismiss");
    ASSERT_TRUE (closes (dialog));
    answer (1);
    EXPECT_EQ (storage.presets["EQ Settings 1"], 1);

    open();
    click (getRow (0));
    press ("Save settings");
    answer (1);
    EXPECT_TRUE (closes (dialog));
    EXPECT_EQ (storage.stored["EQ Settings 1"], 3);
}

TEST_F (Presets, LoadsByButtonAndByDoubleClick)
{
    open();
    EXPECT_FALSE (findButton (*dialog, "Load settings").isEnabled());
    click (getRow (1));
    press ("Load settings");
    EXPECT_TRUE (closes (dialog));
    EXPECT_EQ (storage.current, 2);

    open();
    doubleClick (getRow (0));
    EXPECT_TRUE (closes (dialog));
    EXPECT_EQ (storage.current, 1);
}

TEST_F (Presets, DeletesAfterAskingAndStaysOpen)
{
    open();
    click (getRow (0));
    press ("Delete preset");
    answer (1);

    ASSERT_TRUE (isOpen (dialog));
    EXPECT_THAT (storage.stored, testing::ElementsAre (testing::Key ("eq settings 2")));
    EXPECT_EQ (test::find<AppStringListBox> (*dialog).getNumRows(), 1);
    EXPECT_FALSE (findButton (*dialog, "Delete preset").isEnabled());
}

TEST_F (Presets, AFailingStorageLeavesTheDialogAsItWas)
{
    storage.failing = true;
    open();
    press ("Save settings");
    click (getRow (0));
    press ("Load settings");
    press ("Delete preset");
    answer (1);

    ASSERT_TRUE (isOpen (dialog));
    EXPECT_EQ (test::find<AppStringListBox> (*dialog).getNumRows(), 2);
    EXPECT_TRUE (storage.stored.empty());
}
} // namespace
