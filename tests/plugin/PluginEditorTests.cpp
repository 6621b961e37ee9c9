#include "app/LatestVersionChecker.h"
#include "app/OnlineUtils.h"
#include "app/QuickStartWizard.h"
#include "base/VyrCommands.h"
#include "engine/PresetFileDialogs.h"
#include "online/browser/VyrOnlineBrowser.h"
#include "plugin/PluginEditorFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TunersOnScreen.h"
#include "support/VirtualDisplay.h"
#include "tools/tuner/VyrTunerPopup.h"
#include "ui/editor/VyrBpmEditor.h"
#include "ui/editor/VyrControlledLed.h"
#include "ui/editor/VyrEditorToolbar.h"
#include "ui/editor/VyrEffectOnOffButton.h"
#include "ui/editor/VyrLeftSideBar.h"
#include "ui/editor/VyrPresetEffectsEditor.h"
#include "ui/editor/VyrPresetInfoEditor.h"
#include "ui/editor/VyrPresetListEditor.h"
#include "ui/mainwindow/VyrQuickStartWizard.h"
#include "ui/midi/VyrPresetAutoComp.h"
#include "ui/params/VyrParamEditorNum.h"
#include "widgets/controls/ContextMenuButton.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/FullClientDialog.h"
#include "widgets/dialogs/ModalDialogs.h"

namespace
{

using namespace vyr;

using PluginEditor = test::PluginEditorFixture;

/** Opens the online page from the side bar and waits until it shows; null if it never does. */
VyrOnlineBrowser* showOnlinePage (VyrEditorManager& view)
{
    test::find<VyrLeftSideBar> (view).getTabButton (VyrLeftSideBar::onlinePage)->triggerClick();

    if (! test::waitUntil ([&] { return view.getOnlineBrowser() != nullptr; }))
        return nullptr;

    auto* browser = dynamic_cast<VyrOnlineBrowser*> (view.getOnlineBrowser());
    return browser != nullptr && test::waitUntil ([&] { return browser->isShowing(); }) ? browser : nullptr;
}

TEST_F (PluginEditor, ShowsTheKnobsLampAndTheAssignmentPanelWithItsAutomationColumn)
{
    const auto editor = open (*processor);
    auto& page = editorOf (*editor)->getPresetPage();
    ASSERT_TRUE (test::waitUntil ([&] { return ! test::findAll<VyrControlledLed> (page).empty(); }));

    const auto lamps = test::findAll<VyrControlledLed> (page);
    ASSERT_EQ (lamps.size(), 1u);
    EXPECT_EQ (lamps[0]->getLabel(), "A3");
    EXPECT_EQ (lamps[0]->getTooltip(), "");
    const auto buttons = test::findAll<juce::TextButton> (page);
    EXPECT_TRUE (std::ranges::any_of (buttons, [] (auto* button) { return button->getButtonText() == "MIDI/Auto"; }))
        << "the page's assignment button names both lists";
    test::takeSnapshot (*editor, "plugin-editor");

    editorOf (*editor)->onControllerAssignment (processor->getEditPreset()->clone(), 0, 0);
    auto& panel = test::find<VyrPresetAutoComp> (test::waitForModal());
    EXPECT_NE (panel.getClearKnobsButton(), nullptr);
    EXPECT_EQ (panel.getTree().getColumns().size(), 2u);
    EXPECT_EQ (panel.getWidth(), cmn::charWidthUnits (46.0f));
    test::takeSnapshot (*juce::Component::getCurrentlyModalComponent(), "plugin-assignment-panel");
}

TEST_F (PluginEditor, ClosingKeepsTheSizeAndPutsUnsavedEditsInTheEditSlot)
{
    {
        const auto editor = open (*processor);
        editor->setSize (1000, 600);
        auto& undo = editorOf (*editor)->getUndoManager();
        ASSERT_TRUE (undo.changeEffectParam (gainCell, 0, 0, 40));
    }

    EXPECT_EQ (processor->getCurrentPresetIndex(), VyrDevice::editSlot);
    EXPECT_EQ (processor->getEffectParam (VyrDevice::editSlot, 0, 0)->getStep(), 40);

    const auto reopened = open (*processor);
    EXPECT_EQ (reopened->getWidth(), 1000);
    EXPECT_EQ (reopened->getHeight(), 600);
}

TEST_F (PluginEditor, ClosingWhileAQuestionIsOpenEndsTheQuestion)
{
    // A host deletes the editor while it still sits in the host's window, so nothing takes it off its parent first.
    auto editor = open (*processor);
    auto* question = new juce::AlertWindow ("", "Clear?", juce::MessageBoxIconType::QuestionIcon, editor.get());
    question->addButton ("OK", 1);
    question->enterModalState (true, nullptr, true);
    ASSERT_EQ (juce::Component::getNumCurrentlyModalComponents(), 1);

    editor.reset();
    test::deliverPostedMessages();
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
}

TEST_F (PluginEditor, ClosingAfterOnlySelectingKeepsTheCell)
{
    {
        const auto editor = open (*processor);
        editorOf (*editor)->getUndoManager().changeChainSelection (gainCell, 0);
    }

    EXPECT_EQ (processor->getCurrentPresetIndex(), gainCell);
}

TEST_F (PluginEditor, ClosingOneEditorLeavesAnothersBindingAndAReattachedOneIsBoundAgain)
{
    VyrPluginProcessor second (application->getMidiCtrlManager());
    auto first = open (*processor);
    const auto other = open (second);
    ASSERT_TRUE (other->isBound());

    first.reset();
    EXPECT_TRUE (other->isBound());

    // A host that reuses the editor takes it out of its window and puts it into another.
    other->removeFromDesktop();
    juce::Component window;
    window.addAndMakeVisible (*other);
    window.removeChildComponent (other.get());
    EXPECT_FALSE (other->isBound());
    window.addAndMakeVisible (*other);
    EXPECT_TRUE (other->isBound());
    window.removeChildComponent (other.get());
}

TEST_F (PluginEditor, AKnobBoundInThePanelShowsTheHostItsTargetsValue)
{
    constexpr int knob5 = 5; // the host's parameters begin with the input level
    auto& hostKnob = *processor->getParameters()[knob5];
    const auto editor = open (*processor);
    editorOf (*editor)->onControllerAssignment (processor->getEditPreset()->clone(), 0, 0);
    auto& panel = test::find<VyrPresetAutoComp> (test::waitForModal());

    auto* row = dynamic_cast<VyrEffectsTree::ParamTreeItem*> (
        findTreeItemByName (panel.getTree().getRootItem(), makeTreeItemName (0, 0)));
    ASSERT_NE (row, nullptr);
    ASSERT_NE (row->getAssignComponent(), nullptr);
    row->getAssignComponent()->getSelector (1).setSelectedId (5, juce::sendNotificationSync);
    panel.getOkButton().triggerClick();

    const auto target = [&] { return processor->getEditPreset()->getEffects().getItems (true)[0]->getParam (0); };
    ASSERT_TRUE (test::waitUntil (
        [&] {
            return processor->getEditPreset()->getEffects().getItems (true)[0]->isAssigned (AssignmentList::automation,
                                                                                            0);
        }));
    EXPECT_TRUE (
        test::waitUntil ([&] { return std::abs (hostKnob.getValue() - target()->getNormalisedValue()) < 1e-4f; }))
        << "the host shows " << hostKnob.getValue();
    EXPECT_GT (hostKnob.getValue(), 0.0f);
}

TEST_F (PluginEditor, TheOnOffSwitchShowsTheKnobsLampAfterTheControllers)
{
    struct Case
    {
        bool controller, knob;
        juce::StringArray labels;
    };

    const Case cases[] {
        { false, true, { "A1" } },
        { true, true, { "C2", "A1" } },
        { true, false, { "C2" } },
    };

    const auto editor = open (*processor);
    auto& page = editorOf (*editor)->getPresetPage();

    for (const auto& [controller, knob, labels] : cases)
    {
        const auto booster = test::makeEffect (EffectTypeId::gain, { 10 });

        if (controller)
            booster->setAssignment (AssignmentList::controller, VyrEffectInfo::onOffPosition, 1, 0.0, 1.0);

        if (knob)
            booster->setAssignment (AssignmentList::automation, VyrEffectInfo::onOffPosition, 0, 0.0, 1.0);

        // A switch of the page's, at the size that it has beside a parameter grid.
        VyrEffectOnOffButton button (page);
        button.setBounds (0, 0, cmn::textHeightUnits (4.0f), cmn::textHeightUnits (4.0f));
        button.setEffect (booster);
        button.updateControllerLed();

        juce::StringArray shown;
        int lastRight = 0;

        for (const auto* led : { button.getControllerLed(), button.getAutomationLed() })
        {
            if (const auto* lamp = dynamic_cast<const VyrControlledLed*> (led))
            {
                shown.add (lamp->getLabel());
                EXPECT_GE (lamp->getX(), lastRight) << lamp->getLabel() << " overlaps the lamp before it";
                EXPECT_LE (lamp->getRight(), button.getWidth()) << lamp->getLabel();
                EXPECT_FALSE (lamp->getBounds().isEmpty()) << lamp->getLabel();
                lastRight = lamp->getRight();
            }
        }

        EXPECT_EQ (shown, labels);

        if (controller && knob)
            test::takeSnapshot (button, "plugin-on-off-lamps");
    }
}

TEST_F (PluginEditor, TheInputMenuLeadsToNoAudioSettings)
{
    const auto editor = open (*processor);
    const auto menu = editorOf (*editor)->getPresetPage().makeInputRouteMenu();
    juce::StringArray items;

    for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
        if (! item.getItem().isSeparator)
            items.add (item.getItem().text);

    EXPECT_EQ (items.size(), 3) << items.joinIntoString (", ");
    EXPECT_FALSE (items.contains ("Audio I/O setup..."));
}

TEST_F (PluginEditor, ChecksQuietlyForUpdatesAMomentAfterTheQuickStart)
{
    constexpr auto document = "/korvane_vrd.json";
    test::LoopbackHttpServer site;
    site.setReply (document, { 200, "{}" }); // nothing newer, so nothing to say
    application->getSettings().setValue (cmn::OnlineUtils::siteAddressKey, site.getAddress());

    const auto editor = open (*processor);
    EXPECT_TRUE (test::waitUntil ([&] { return site.countRequests (document) == 1; }));
    EXPECT_TRUE (test::waitUntil ([&] { return ! editor->getClient().getLatestVersionChecker()->isChecking(); }));
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
}

TEST_F (PluginEditor, ThePresetSharingGuideOpensAsACallOutAndTheQuickStartOverTheWholeEditor)
{
    const auto editor = open (*processor);

    for (const auto sharing : { true, false })
    {
        if (sharing)
            VyrQuickStartWizard::showOnlineGuide (&editor->getClient());
        else
            VyrQuickStartWizard::showQuickStart (&editor->getClient(), nullptr);

        ASSERT_TRUE (test::waitUntil ([] { return cmn::QuickStartWizard::getCurrent() != nullptr; }));
        const auto* wizard = cmn::QuickStartWizard::getCurrent();
        EXPECT_EQ (wizard->findParentComponentOfClass<cmn::CallOutDialog>() != nullptr, sharing) << sharing;
        EXPECT_EQ (wizard->findParentComponentOfClass<cmn::FullClientDialog>() != nullptr, ! sharing) << sharing;

        cmn::QuickStartWizard::closeCurrent();
        ASSERT_TRUE (test::waitUntil ([] { return cmn::QuickStartWizard::getCurrent() == nullptr; }));
    }
}

/** One page of nothing, so that there is a wizard to show. */
struct BlankWizard final : cmn::QuickStartWizard
{
    BlankWizard() : QuickStartWizard ({}) {}

    void addPages (juce::Component*) override
    {
        juce::Image picture (juce::Image::RGB, 320, 200, true);
        getSlidingPanel().addPanel ("1", std::make_unique<cmn::QuickStartWizardPage> (picture));
    }

    void setDontShowAgain (bool) override {}
};

TEST_F (PluginEditor, TakenOutOfItsWindowItEndsTheSlideAndClosesTheQuickStart)
{
    // The host's window, which holds the editor as its child.
    juce::Component window;
    window.setBounds (0, 0, 1300, 900);
    window.addToDesktop (0);
    window.setVisible (true);
    const std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditor());
    window.addAndMakeVisible (*editor);
    auto& client = static_cast<VyrPluginEditor&> (*editor).getClient();
    ASSERT_TRUE (test::waitUntil ([&] { return client.getViewKind() == cmn::ClientWndBase::ViewKind::editor; }));

    cmn::QuickStartWizard::showWizard ("test", std::make_unique<BlankWizard>(), &client);
    ASSERT_NE (cmn::QuickStartWizard::getCurrent(), nullptr);
    client.showView (cmn::ClientWndBase::ViewKind::lobby);
    ASSERT_EQ (client.getViewKind(), cmn::ClientWndBase::ViewKind::switching);

    window.removeChildComponent (editor.get());
    EXPECT_EQ (client.getViewKind(), cmn::ClientWndBase::ViewKind::lobby);
    EXPECT_EQ (client.getLobbyView()->getBounds(), client.getLocalBounds());
    EXPECT_TRUE (test::waitUntil ([] { return cmn::QuickStartWizard::getCurrent() == nullptr; }));
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
    EXPECT_FALSE (static_cast<VyrPluginEditor&> (*editor).isBound());
}

TEST_F (PluginEditor, ClosedWithTheQuickStartOpenAndASlideRunning)
{
    {
        const auto editor = open (*processor);
        auto& client = editor->getClient();
        cmn::QuickStartWizard::showWizard ("test", std::make_unique<BlankWizard>(), &client);
        ASSERT_NE (cmn::QuickStartWizard::getCurrent(), nullptr);
        client.showView (cmn::ClientWndBase::ViewKind::lobby);
    }

    EXPECT_TRUE (test::waitUntil ([] { return cmn::QuickStartWizard::getCurrent() == nullptr; }));
    test::deliverPostedMessages();
}

TEST_F (PluginEditor, ASideBarOpenedOverThePageLeavesThePresetsNameInSight)
{
    // Both bars open, as a returning user may keep them, leave the page too little room beside them.
    application->getSettings().setValue ("right.sidebar.state", cmn::BaseDockingPanel::stateExpanded);
    const auto editor = open (*processor);
    ASSERT_EQ (editor->getWidth(), 1200) << "the first size on this screen";
    auto& view = *editorOf (*editor);
    auto& bar = test::find<VyrLeftSideBar> (view);
    auto& info = test::find<VyrPresetInfoEditor> (view);
    const auto isOpenOverThePage = [&]
    { return bar.isAutoHide() && bar.getWidth() > cmn::BaseDockingPanel::getCollapsedThickness(); };

    // It opens at the start, and closes by itself, as the focus is elsewhere; then the user opens it.
    ASSERT_TRUE (test::waitUntil (isOpenOverThePage));
    EXPECT_FALSE (bar.getBounds().intersects (info.getBounds()));
    ASSERT_TRUE (test::waitUntil ([&] { return bar.getWidth() == cmn::BaseDockingPanel::getCollapsedThickness(); }));
    EXPECT_FALSE (bar.isAutoHide()) << "the page has room beside a closed bar";

    bar.setState (1, false, true);
    ASSERT_TRUE (test::waitUntil (isOpenOverThePage));
    EXPECT_FALSE (bar.getBounds().intersects (info.getBounds()));
    EXPECT_EQ (info.getX(), 0);
    test::takeSnapshot (*editor, "plugin-editor-left-bar-over-the-page");
}

TEST_F (PluginEditor, TheNamingItemsOfEachPresetMenuTakeTheKeysTypedAtOnce)
{
    test::WindowManager windowManager;
    const auto editor = open (*processor);
    auto& view = *editorOf (*editor);
    auto& page = view.getPresetPage();
    ASSERT_TRUE (test::waitUntil ([&] { return test::knowsItsPlace (*editor); }));
    test::handleScreenEvents();

    const auto clickMenuButton = [] (juce::Component& panel)
    {
        return std::function<void()> (
            [&panel]
            {
                const auto buttons = test::findAll<cmn::ContextMenuButton> (panel);
                const auto shown = std::ranges::find_if (buttons, &juce::Component::isShowing);
                ASSERT_NE (shown, buttons.end());
                test::click (**shown);
            });
    };
    std::optional<juce::Point<int>> background;

    for (int y = 0; y < page.getHeight() && ! background; y += 4)
        for (int x = 0; x < page.getWidth() && ! background; x += 4)
            if (page.getComponentAt (x, y) == &page)
                background = juce::Point { x, y };

    ASSERT_TRUE (background.has_value());
    const std::function<void()> rightClickPage = [&] { test::rightClick ({ page, *background }); };
    auto& list = test::find<VyrPresetListEditor> (view).getListBox();
    auto& info = test::find<VyrPresetInfoEditor> (view);

    struct Case
    {
        const char* menu;
        std::function<void()> openMenu;
        int item; // 0 renames, 1 edits the description
        juce::Component& field;
    };
    const Case cases[] {
        { "the row's", clickMenuButton (list), 0, list },    { "the header's", clickMenuButton (info), 0, info },
        { "the header's", clickMenuButton (info), 1, info }, { "the page's", rightClickPage, 0, info },
        { "the page's", rightClickPage, 1, info },
    };

    for (int i = 0; const auto& [menuName, openMenu, item, field] : cases)
    {
        SCOPED_TRACE (juce::String (menuName) + " menu, item " + juce::String (item));
        const auto nameBefore = processor->getPresetName (gainCell);
        const auto descriptionBefore = processor->getPresetDescription (gainCell);

        // Opening a menu leaves the keyboard focus where it was: on the page, as at the start.
        page.grabKeyboardFocus();
        ASSERT_TRUE (page.hasKeyboardFocus (true));
        openMenu();
        auto& menu = test::waitForModal();
        ASSERT_GT (menu.getNumChildComponents(), item);
        test::letTimePass (300); // a new menu ignores clicks for a moment
        test::click (*menu.getChildComponent (item));
        test::deliverPostedMessages();
        ASSERT_TRUE (test::waitUntil ([&] { return ! test::findAll<juce::TextEditor> (field).empty(); }))
            << "the field opens over its panel";

        // The field's text is selected: what is typed replaces it, and Return keeps it.
        const auto typed = "Typed at once " + juce::String (++i);
        test::type (typed);
        test::pressKey ("Return");
        EXPECT_TRUE (test::waitUntil (
            [&] {
                return (item == 0 ? processor->getPresetName (gainCell) : processor->getPresetDescription (gainCell))
                       == typed;
            }));
        EXPECT_EQ (item == 0 ? processor->getPresetDescription (gainCell) : processor->getPresetName (gainCell),
                   item == 0 ? descriptionBefore : nameBefore);
        if (! test::findAll<juce::TextEditor> (field).empty())
            test::pressKey ("Escape"); // ends a field that never took the keys, for the next case

        test::deliverPostedMessages();
        EXPECT_TRUE (test::waitUntil ([&] { return test::findAll<juce::TextEditor> (field).empty(); }));
    }
}

/** How many knobs are in sight: on the page, inside the editor, and the top component at their centres. */
int countKnobsInSight (juce::Component& editor, juce::Component& page)
{
    test::handleScreenEvents();
    const auto knobs = test::findAll<VyrParamEditorNum> (page);
    return (int) std::ranges::count_if (knobs,
                                        [&] (const VyrParamEditorNum* knob)
                                        {
                                            const auto centre = knob->getScreenBounds().getCentre();
                                            auto* top = editor.getComponentAt (editor.getLocalPoint (nullptr, centre));
                                            return knob->isShowing() && knob->getWidth() >= 24
                                                   && editor.getScreenBounds().contains (knob->getScreenBounds())
                                                   && top != nullptr && (top == knob || knob->isParentOf (top));
                                        });
}

TEST_F (PluginEditor, EnlargedOnTheFirstFactoryPresetItShowsTheSelectedEffectsKnobs)
{
    processor->selectPreset (0, nullptr);
    test::deliverPostedMessages();
    ASSERT_FALSE (processor->getPresetName (0).isEmpty());
    const auto editor = open (*processor);
    ASSERT_TRUE (test::waitUntil ([&] { return test::knowsItsPlace (*editor); }));
    editor->setSize (1600, 1000);
    auto& page = editorOf (*editor)->getPresetPage();

    const auto knobsInSight = [&] { return countKnobsInSight (*editor, page); };
    EXPECT_TRUE (test::waitUntil ([&] { return knobsInSight() >= 1; })) << "the noise reducer has one knob";
    EXPECT_EQ (editor->getBounds().getWidth(), 1600);
    test::takeSnapshot (*editor, "plugin-editor-enlarged-first-preset");
}

TEST_F (PluginEditor, ANewPlayersFirstEditorShowsTheFirstPresetsChainAndTheKnobsOfItsFirstEffect)
{
    processor->selectPreset (0, nullptr);
    test::deliverPostedMessages();
    const auto editor = open (*processor);
    ASSERT_TRUE (test::waitUntil ([&] { return test::knowsItsPlace (*editor); }));
    auto& page = editorOf (*editor)->getPresetPage();

    EXPECT_TRUE (test::waitUntil ([&] { return countKnobsInSight (*editor, page) >= 1; }));
    EXPECT_TRUE (page.getChainEditor() != nullptr && page.getChainEditor()->isShowing());
    test::takeSnapshot (*editor, "plugin-first-preset");
}

TEST_F (PluginEditor, MessageBoxesStayInFrontOfTheEditorThatTheyBlock)
{
    test::WindowManager windowManager;
    const auto editor = open (*processor);
    ASSERT_TRUE (test::waitUntil ([&] { return test::knowsItsPlace (*editor); }));

    const auto allInFront = [&]
    {
        test::handleScreenEvents();
        const auto editorPlace = test::getStackingPlace (editor->getWindowHandle());
        auto inFront = editorPlace >= 0 && juce::Component::getNumCurrentlyModalComponents() == 2;

        for (int i = 0; i < juce::Component::getNumCurrentlyModalComponents(); ++i)
            inFront = inFront
                      && test::getStackingPlace (juce::Component::getCurrentlyModalComponent (i)->getWindowHandle())
                             > editorPlace;

        return inFront;
    };

    // A failed write's report, and the file dialogs' question.
    cmn::AppServices::showErrorMessageAsync ("Write error! One");
    PresetFileDialogs::createDefault()->askQuestion ("Restore", "Replace the presets?", { "Yes", "No" }, [] (int) {});
    test::deliverPostedMessages();
    EXPECT_TRUE (test::waitUntil (allInFront));

    editor->toFront (true);
    EXPECT_TRUE (test::waitUntil (allInFront));

    while (auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()))
    {
        box->exitModalState (0);
        test::deliverPostedMessages();
    }
}

TEST_F (PluginEditor, ARightClickOnAPresetRowChoosesItForItsMenu)
{
    const auto editor = open (*processor);
    auto& list = test::find<VyrPresetListEditor> (*editorOf (*editor)).getListBox();
    ASSERT_TRUE (test::waitUntil ([&] { return test::knowsItsPlace (*editor); }));
    constexpr int other = gainCell + 2;
    list.scrollToEnsureRowIsOnscreen (other);
    test::handleScreenEvents();

    test::rightClick ({ list, list.getRowPosition (other, true).getCentre() });
    test::waitForModal();
    EXPECT_EQ (processor->getCurrentPresetIndex(), other) << "played by the time its menu is open";
    test::pressKey ("Escape");
    test::deliverPostedMessages();
    EXPECT_EQ (list.getSelectedRow(), other);
    EXPECT_EQ (processor->getCurrentPresetIndex(), other);
}

TEST_F (PluginEditor, AHostThatFirstGivesItOnePixelGetsThePresetsStripBackAtFullSize)
{
    // A host may size the editor to its own window's first allocation, a pixel, before the window's real size.
    const auto editor = open (*processor);
    auto& view = *editorOf (*editor);
    auto& info = test::find<VyrPresetInfoEditor> (view);
    auto& tempo = test::find<VyrBpmEditor> (view);
    const auto infoBounds = info.getBounds(), tempoBounds = tempo.getBounds();
    ASSERT_GT (infoBounds.getHeight(), 0);

    editor->setSize (1, 1);
    editor->setSize (1200, 656);
    EXPECT_EQ (info.getBounds(), infoBounds);
    EXPECT_EQ (tempo.getBounds(), tempoBounds);
    EXPECT_EQ (info.getBottom(), view.getPresetPage().getY());
}

TEST_F (PluginEditor, TheEditorTheUserClicksIntoTakesTheShortcuts)
{
    test::WindowManager windowManager;
    VyrPluginProcessor second (application->getMidiCtrlManager());
    application->getSettings().setValue ("right.sidebar.state", cmn::BaseDockingPanel::stateExpanded);
    const auto first = open (*processor, { 0, 0 });
    const auto other = open (second, { 960, 100 });
    ASSERT_TRUE (test::waitUntil ([&] { return test::knowsItsPlace (*first) && test::knowsItsPlace (*other); }));
    ASSERT_TRUE (test::waitUntil ([&] { return other->isBound(); })) << "the editor opened last takes the shortcuts";

    // A place on the chain's background, at this size, with the palette open.
    const juce::Point<int> chainBackground { 600, 330 };

    for (auto* editor : { first.get(), other.get() })
        editor->setSize (1100, 820);

    auto& commands = application->getCommandManager();
    test::click ({ *first, chainBackground });
    ASSERT_TRUE (test::waitUntil ([&] { return first->isBound(); }));
    EXPECT_EQ (commands.getFirstCommandTarget (0), &first->getClient());

    test::click ({ *other, chainBackground });
    ASSERT_TRUE (test::waitUntil ([&] { return other->isBound(); }));
    EXPECT_EQ (commands.getFirstCommandTarget (0), &other->getClient());
    EXPECT_FALSE (first->isBound());
}

TEST_F (PluginEditor, TheOnlineBrowsersToolbarOffersTheOptionsTheTunerAndTheHelpWithoutAMeter)
{
    const auto editor = open (*processor);
    auto& view = *editorOf (*editor);
    auto* browser = showOnlinePage (view);
    ASSERT_NE (browser, nullptr);
    auto& toolbar = browser->getToolbar();

    for (const auto command : { commands::options, commands::showTuner, commands::help })
    {
        ASSERT_NE (toolbar.getButton (command), nullptr) << command;
        EXPECT_TRUE (toolbar.getButton (command)->isShowing()) << command;
    }

    EXPECT_TRUE (toolbar.getReturnButton()->isShowing());
    EXPECT_EQ (toolbar.getMasterMeter(), nullptr) << "the host owns the output";
    view.setEditorMode (0, true);
    test::deliverPostedMessages();
}

TEST_F (PluginEditor, TheOnlineBrowsersTunerButtonIsLitWhileTheTunerIsShown)
{
    const auto editor = open (*processor);
    auto& view = *editorOf (*editor);
    auto* browser = showOnlinePage (view);
    ASSERT_NE (browser, nullptr);
    auto& tunerButton = *browser->getToolbar().getButton (commands::showTuner);
    EXPECT_FALSE (tunerButton.getToggleState());

    for (const bool shown : { true, false })
    {
        ASSERT_TRUE (test::waitUntil (
            [&]
            {
                if (processor->getDevice()->isTunerPopupShown() != shown)
                {
                    EXPECT_TRUE (application->invokeCommand (commands::showTuner, false));
                }
                return processor->getDevice()->isTunerPopupShown() == shown;
            }));
        EXPECT_TRUE (test::waitUntil ([&] { return tunerButton.getToggleState() == shown; })) << shown;
    }

    view.setEditorMode (0, true);
    test::deliverPostedMessages();
}

TEST_F (PluginEditor, TheTunerCommandOpensOneTunerAndTakesItOffTheScreenAgain)
{
    const auto editor = open (*processor);
    const auto tunersOnScreen = test::countTunersOnScreen;
    const auto performTunerCommand = [&] { return application->invokeCommand (commands::showTuner, false); };

    // The way a key or a controller gives it: no click outside the call-out closes it first.
    for (int press = 0; press < 2; ++press)
    {
        ASSERT_TRUE (test::waitUntil (
            [&]
            {
                EXPECT_TRUE (performTunerCommand());
                return processor->getDevice()->isTunerPopupShown();
            }));
        ASSERT_TRUE (test::waitUntil ([&] { return tunersOnScreen() == 1; })) << "press " << press;

        ASSERT_TRUE (performTunerCommand());
        EXPECT_FALSE (processor->getDevice()->isTunerPopupShown());
        EXPECT_TRUE (test::waitUntil ([&] { return tunersOnScreen() == 0; })) << "press " << press;
    }
}

TEST_F (PluginEditor, ANewInstancesFirstEditorShowsThePresetListFromItsTop)
{
    // A new instance plays the edit slot, which has no row: the list shows its first cells, whatever sizes the list
    // went through as the editor came up.
    VyrPluginProcessor fresh (application->getMidiCtrlManager());
    const auto editor = open (fresh);
    auto& list = test::find<VyrPresetListEditor> (*editorOf (*editor)).getListBox();
    ASSERT_TRUE (test::waitUntil (
        [&]
        {
            return fresh.isDeviceOpen() && fresh.getCurrentPresetIndex() == VyrDevice::editSlot
                   && list.getHeight() > 8 * list.getRowHeight();
        }));
    test::deliverPostedMessages();
    test::handleScreenEvents();
    test::deliverPostedMessages();

    EXPECT_EQ (list.getSelectedRow(), -1);
    EXPECT_EQ (list.getViewport()->getViewPositionY(), 0)
        << "starts at row " << list.getViewport()->getViewPositionY() / list.getRowHeight();
    test::takeSnapshot (*editor, "plugin-first-editor");
}

} // namespace
