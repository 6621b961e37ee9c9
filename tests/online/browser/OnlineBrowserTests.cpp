#include "app/ClientWndBase.h"
#include "app/OnlineUtils.h"
#include "base/VyrCommands.h"
#include "online/browser/VyrOnlineBrowser.h"
#include "support/EditRun.h"
#include "support/HeadlessEngine.h"
#include "support/LoopbackHttpServer.h"
#include "support/MessageLoop.h"
#include "support/Presets.h"
#include "support/Screen.h"
#include "ui/editor/PresetPageParts.h"
#include "ui/editor/VyrEditorSideParts.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;

/** The editor view as the deliverables build it, on cell 5, with the online mode attached. */
class OnlineMode : public testing::Test
{
protected:
    static constexpr int cell = 5;

    OnlineMode()
    {
        auto own = test::makeRichPreset();
        own->setName ("Own");
        engine.load (own, cell);
        view = std::make_shared<VyrEditorManager> (*engine.processor);
        view->askToSave = [this] (const VyrEditorManager::SaveQuestion&)
        {
            ++questions;
            return answer;
        };
        attachSideParts (*view);
        attachOnlineBrowser (*view);
        window.add (*view, window.getLocalBounds());
        settle();
        before = test::PresetModel::read (*engine.processor, cell);
    }

    ~OnlineMode() override
    {
        window.removeAllChildren();
        view.reset();
    }

    void settle()
    {
        engine.settle();
        test::deliverPostedMessages();
        test::handleScreenEvents();
        test::deliverPostedMessages();
    }

    VyrLeftSideBar& sideBar() { return test::find<VyrLeftSideBar> (*view); }

    /** As a click on the side bar's "Online" tab. */
    VyrOnlineBrowser* openOnline()
    {
        sideBar().getTabButton (VyrLeftSideBar::onlinePage)->triggerClick();
        settle();
        return dynamic_cast<VyrOnlineBrowser*> (view->getOnlineBrowser());
    }

    /** Opens the browser, shows the shared preset and clicks "Edit", which posts the way back. */
    VyrOnlineBrowser* openAndClickEdit()
    {
        auto* browser = openOnline();

        if (browser != nullptr)
        {
            browser->auditionPreset (onlinePreset());
            settle();
            browser->getEditButton().triggerClick();
            test::deliverPostedMessages();
        }

        return browser;
    }

    /** What the main window does with the command that the browser posts. */
    void carryOutPostedCommands()
    {
        for (const auto command : engine.services->takeCommands())
            if (command == commands::editor)
                view->setEditorMode (0, true);

        settle();
    }

    std::shared_ptr<VyrPresetData> onlinePreset() const
    {
        auto preset = test::makeRichPreset();
        preset->setName ("Shared");
        preset->setDescription ("From the forum");
        return preset;
    }

    test::ScopedLook look;
    test::HeadlessEngine engine;
    test::TestWindow window { { 40, 40, 1366, 800 } };
    std::shared_ptr<VyrEditorManager> view;
    test::PresetModel before;
    VyrEditorManager::SaveAnswer answer { 2, false };
    int questions = 0;
};

TEST_F (OnlineMode, TheOnlineTabOpensTheBrowserOnAnEmptyEditSlotAndLeavingPutsTheCellBack)
{
    auto* browser = openOnline();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (view->getEditorMode(), 1);
    EXPECT_TRUE (view->isBrowserShown());
    EXPECT_TRUE (browser->isShowing());
    EXPECT_FALSE (view->getPresetPage().isVisible());
    EXPECT_TRUE (browser->getPresetPage().isReadOnly());
    EXPECT_EQ (engine->getCurrentPresetIndex(), VyrDevice::editSlot);
    EXPECT_TRUE (engine->getEditPreset()->getEffects().items.empty());
    EXPECT_FALSE (browser->getEditButton().isEnabled());

    // A chosen preset is heard through the edit slot and shown; no other cell changes.
    browser->auditionPreset (onlinePreset());
    settle();
    EXPECT_EQ (engine->getEditPreset()->getName(), "Shared");
    EXPECT_TRUE (browser->getEditButton().isEnabled());
    EXPECT_EQ (test::PresetModel::read (*engine.processor, cell), before);
    test::takeSnapshot (*view, "online-browser");

    // The toolbar's way back posts the editor's command, which closes the browser.
    browser->getToolbar().getReturnButton()->triggerClick();
    carryOutPostedCommands();
    EXPECT_EQ (view->getEditorMode(), 0);
    EXPECT_FALSE (view->isBrowserShown());
    EXPECT_TRUE (view->getPresetPage().isVisible());
    EXPECT_EQ (sideBar().getCurrentPage(), VyrLeftSideBar::presetListPage);
    EXPECT_EQ (engine->getCurrentPresetIndex(), cell);
    EXPECT_EQ (test::PresetModel::read (*engine.processor, cell), before);
    EXPECT_FALSE (view->isEditSlotPresetPending());
    EXPECT_EQ (questions, 0);
}

TEST_F (OnlineMode, TheForumManagerIsTheProcessorsAndOutlivesTheEditorView)
{
    auto* browser = openOnline();
    ASSERT_NE (browser, nullptr);
    const juce::WeakReference<cmn::ForumManager> forum (browser->getForumManager());
    ASSERT_NE (forum.get(), nullptr);

    // As a plug-in's editor window closes and opens again.
    window.removeAllChildren();
    view.reset();
    settle();
    ASSERT_NE (forum.get(), nullptr);

    view = std::make_shared<VyrEditorManager> (*engine.processor);
    attachSideParts (*view);
    attachOnlineBrowser (*view);
    window.add (*view, window.getLocalBounds());
    settle();
    browser = openOnline();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getForumManager(), forum.get());

    window.removeAllChildren();
    view.reset();
    engine.restart();
    EXPECT_EQ (forum.get(), nullptr);
}

TEST_F (OnlineMode, EditTakesTheShownPresetIntoTheEditSlotAsOneUndoableStep)
{
    auto* browser = openAndClickEdit();
    ASSERT_NE (browser, nullptr);
    EXPECT_EQ (browser->getSideBar().getCurrentPage(), VyrLeftSideBar::presetListPage);
    carryOutPostedCommands();

    ASSERT_EQ (view->getEditorMode(), 0);
    EXPECT_EQ (engine->getCurrentPresetIndex(), VyrDevice::editSlot);
    EXPECT_EQ (engine->getEditPreset()->getName(), "Shared");
    EXPECT_EQ (test::PresetModel::read (*engine.processor, cell), before);
    EXPECT_TRUE (view->isEditSlotPresetPending());
    EXPECT_EQ (view->getEditOriginCell(), cell);

    ASSERT_TRUE (view->getUndoManager().canUndo());
    view->undo();
    settle();
    EXPECT_EQ (engine->getCurrentPresetIndex(), cell);
    EXPECT_EQ (test::PresetModel::read (*engine.processor, cell), before);
    EXPECT_FALSE (view->getUndoManager().canUndo());
}

TEST_F (OnlineMode, AnEditorThatIsNoLongerOnScreenTakesNothingIntoItsEditSlot)
{
    ASSERT_NE (openAndClickEdit(), nullptr);

    // The window has gone from the screen while the command was on its way.
    view->setVisible (false);
    carryOutPostedCommands();

    ASSERT_EQ (view->getEditorMode(), 0);
    EXPECT_EQ (engine->getCurrentPresetIndex(), cell);
    EXPECT_EQ (test::PresetModel::read (*engine.processor, cell), before);
    EXPECT_FALSE (view->isEditSlotPresetPending());
    EXPECT_FALSE (view->getUndoManager().canUndo());
}

TEST_F (OnlineMode, TheTableFollowsTheParametersIntoTheirDockAndBack)
{
    auto* browser = openOnline();
    ASSERT_NE (browser, nullptr);
    auto& table = browser->getTable();
    auto& page = browser->getPresetPage();
    const auto undockedBounds = table.getBounds();
    EXPECT_EQ (table.getParentComponent(), browser);

    // A window too short for the parameters below the chain docks them by itself.
    const auto tall = window.getBounds();
    window.setSize (tall.getWidth(), 420);
    view->setBounds (window.getLocalBounds());
    settle();
    ASSERT_TRUE (page.isParamsDocked());
    auto& panel = page.getParamsPanel();
    EXPECT_EQ (table.getParentComponent(), &panel);
    EXPECT_TRUE (table.isVisible());
    EXPECT_EQ (table.getBounds(), panel.getLocalBounds());
    test::takeSnapshot (*view, "online-browser-docked");

    // The panel's new size reaches the table.
    panel.setSize (panel.getWidth() - 40, panel.getHeight());
    EXPECT_EQ (table.getBounds(), panel.getLocalBounds());

    window.setBounds (tall);
    view->setBounds (window.getLocalBounds());
    settle();
    ASSERT_FALSE (page.isParamsDocked());
    EXPECT_EQ (table.getParentComponent(), browser);
    EXPECT_EQ (table.getBounds(), undockedBounds);
}

TEST_F (OnlineMode, UnsavedEditsAreAskedAboutFirstAndCancellingStaysInTheEditor)
{
    ASSERT_TRUE (view->getUndoManager().setPresetName (cell, "Edited"));
    settle();

    answer = { 0, false };
    EXPECT_EQ (openOnline(), nullptr);
    EXPECT_EQ (questions, 1);
    EXPECT_EQ (view->getEditorMode(), 0);
    EXPECT_EQ (sideBar().getCurrentPage(), VyrLeftSideBar::presetListPage);
    EXPECT_EQ (engine->getPresetName (cell), "Edited");

    // Discarding goes on to the browser, and leaving it brings back the cell as last saved.
    answer = { 2, false };
    ASSERT_NE (openOnline(), nullptr);
    EXPECT_EQ (questions, 2);
    view->setEditorMode (0, true);
    settle();
    EXPECT_EQ (engine->getCurrentPresetIndex(), cell);
    EXPECT_EQ (engine->getPresetName (cell), "Own");
}

//==============================================================================
TEST_F (OnlineMode, TheToolbarOffersTheOptionsTheTunerAndTheHelpBesideTheWayBack)
{
    auto* browser = openOnline();
    ASSERT_NE (browser, nullptr);
    auto& toolbar = browser->getToolbar();
    EXPECT_EQ (toolbar.getMasterMeter(), nullptr) << "without a transport, as in the plug-in";
    engine.services->takeCommands();

    for (const auto command : { commands::options, commands::showTuner, commands::help })
    {
        auto* button = toolbar.getButton (command);
        ASSERT_NE (button, nullptr) << command;
        EXPECT_TRUE (button->isShowing()) << command;
        button->triggerClick();
        test::deliverPostedMessages();
        EXPECT_THAT (engine.services->takeCommands(), testing::ElementsAre (command));
    }
}

/** The program's window around the editor view, whose update document a loopback site serves. */
struct UpdatingClient : cmn::ClientWndBase
{
    juce::String getLatestVersionURL() override { return cmn::OnlineUtils::getSiteURL() + documentPath; }
    std::shared_ptr<cmn::LobbyViewBase> createLobbyView() override { return nullptr; }
    std::shared_ptr<cmn::ViewBase> createWelcomeView() override { return nullptr; }
    std::shared_ptr<cmn::EditorViewBase> createEditorView (std::shared_ptr<cmn::DocBase>) override { return nullptr; }
    void documentChanged (std::shared_ptr<cmn::DocBase>) override {}
    void viewChanged (std::shared_ptr<cmn::ViewBase>) override {}

    static constexpr auto documentPath = "/korvane_vrd.json";
};

class OnlineUpdateCheck : public OnlineMode
{
protected:
    OnlineUpdateCheck()
    {
        server.setReply (UpdatingClient::documentPath, { 200, "{}" }); // nothing newer, so nothing to say
        engine.services->getSettings().setValue (cmn::OnlineUtils::siteAddressKey, server.getAddress());
        client.isMainWindowClient = false;
        client.initialise();
        window.removeAllChildren();
        window.add (client, window.getLocalBounds());
        client.addAndMakeVisible (*view);
        view->setBounds (client.getLocalBounds());
        VyrOnlineBrowser::updateCheckStarted() = false;
        settle();
    }

    ~OnlineUpdateCheck() override
    {
        EXPECT_TRUE (test::waitUntil ([this] { return ! client.getLatestVersionChecker()->isChecking(); }));
        client.removeAllChildren();
    }

    /** Opens the browser and paints it once, as the screen would. */
    VyrOnlineBrowser* openAndPaint()
    {
        auto* browser = openOnline();

        if (browser != nullptr)
            browser->createComponentSnapshot (browser->getLocalBounds());

        return browser;
    }

    void leave()
    {
        view->setEditorMode (0, true);
        settle();
    }

    int checks() const { return server.countRequests (UpdatingClient::documentPath); }

    /** Runs the message loop for the time. */
    static void runFor (int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
        (void) test::waitUntil ([end] { return juce::Time::getMillisecondCounter() >= end; });
    }

    test::LoopbackHttpServer server;
    UpdatingClient client;
};

TEST_F (OnlineUpdateCheck, TheFirstPaintOfARunStartsOneQuietCheckFourSecondsLater)
{
    auto* browser = openAndPaint();
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (browser->isUpdateCheckPending());

    runFor (VyrOnlineBrowser::updateCheckDelayMs - 1000);
    EXPECT_EQ (checks(), 0);
    ASSERT_TRUE (test::waitUntil ([this] { return checks() > 0; }));
    EXPECT_FALSE (browser->isUpdateCheckPending());

    // Neither painting again nor a later browser asks once more.
    browser->createComponentSnapshot (browser->getLocalBounds());
    leave();
    browser = openAndPaint();
    ASSERT_NE (browser, nullptr);
    EXPECT_FALSE (browser->isUpdateCheckPending());
    runFor (200);
    EXPECT_EQ (checks(), 1);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST_F (OnlineUpdateCheck, ABrowserLeftBeforeItsCheckIsDueTakesTheCheckWithIt)
{
    ASSERT_NE (openAndPaint(), nullptr);
    leave();

    // The run has had its check: a second browser starts none, and nothing comes when the first one's was due.
    auto* browser = openAndPaint();
    ASSERT_NE (browser, nullptr);
    EXPECT_FALSE (browser->isUpdateCheckPending());
    runFor (VyrOnlineBrowser::updateCheckDelayMs + 500);
    EXPECT_EQ (checks(), 0);
}

} // namespace
