#include "base/ModalDialogs.h"
#include "standalone/DockedTools.h"
#include "standalone/StandaloneEditorTransport.h"
#include "support/HeadlessEngine.h"
#include "support/Screen.h"
#include "support/TemporaryHome.h"
#include "tools/audition/VyrAudition.h"
#include "tools/panel/VyrAuditionPopup.h"
#include "tools/recorder/VyrRecorderEditor.h"
#include "tools/rhythm/VyrRhythmEditor.h"
#include "ui/editor/VyrEditorSideParts.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;

/** The editor view with the practice tools docked under it, as the program builds it. */
class DockedTools : public testing::Test
{
protected:
    DockedTools()
    {
        engine->setAudition (std::make_unique<VyrAudition> (test::getHome().getChildFile ("audition.cfg")));
        view =
            std::make_shared<VyrEditorManager> (*engine.processor, false,
                                                std::make_shared<StandaloneEditorTransport> (
                                                    transport, std::weak_ptr<cmn::LevelWatcher>(), *engine.processor));
        tools = makeDockedTools (*view, transport, devices);
        attachSideParts (*view, tools, tools.get());
        window.add (*view, window.getLocalBounds());
        test::deliverPostedMessages();
        test::handleScreenEvents();
    }

    ~DockedTools() override
    {
        view.reset();
        tools.reset();
    }

    juce::Component& page() { return test::find<VyrPresetEffectsEditor> (*view); }

    test::ScopedLook look;
    test::HeadlessEngine engine;
    juce::AudioDeviceManager devices; // never opened
    OutputMixer mixer;
    std::shared_ptr<VyrTransport> transport = std::make_shared<VyrTransport> (devices, mixer);
    test::TestWindow window { { 40, 40, 1260, 760 } };
    std::shared_ptr<VyrEditorManager> view;
    std::shared_ptr<VyrToolsManager> tools;
};

TEST_F (DockedTools, SitUnderThePageWithTheRhythmPlayerAndTheRecorderAndTakeTheToolCommands)
{
    // Tall enough for the tools beside the page; a lower view lays them over it.
    window.setSize (window.getWidth(), view->getMinimumViewHeight());
    view->setBounds (window.getLocalBounds());
    test::deliverPostedMessages();
    test::handleScreenEvents();
    ASSERT_FALSE (tools->isAutoHide());
    EXPECT_EQ (view->getToolCommands(), tools.get());
    ASSERT_TRUE (tools->isShowing());
    EXPECT_EQ (tools->getBounds().getBottom(), view->getHeight());
    EXPECT_EQ (tools->getWidth(), view->getWidth());
    EXPECT_EQ (tools->getHeight(), VyrToolsManager::getPagesButtonWidth());
    EXPECT_LE (page().getBottom(), tools->getY());

    EXPECT_NE (dynamic_cast<VyrRecorderEditor*> (tools->getPage (VyrToolsManager::recorderPage)), nullptr);
    auto* rhythm = dynamic_cast<VyrRhythmEditor*> (tools->getPage (VyrToolsManager::rhythmPage));
    ASSERT_NE (rhythm, nullptr);
    EXPECT_TRUE (rhythm->isShowing()); // the first page
    test::takeSnapshot (*view, "editor-view-tools-open");

    // Collapsing gives the page the room, and expanding takes it back.
    tools->setState (cmn::BaseDockingPanel::stateCollapsed, false, true);
    test::deliverPostedMessages();
    test::handleScreenEvents();
    EXPECT_EQ (tools->getHeight(), cmn::BaseDockingPanel::getCollapsedThickness());
    EXPECT_EQ (tools->getBounds().getBottom(), view->getHeight());
    EXPECT_EQ (page().getBottom(), tools->getY());
    EXPECT_FALSE (rhythm->isShowing());
    test::takeSnapshot (*view, "editor-view-tools-collapsed");

    tools->setState (cmn::BaseDockingPanel::stateExpanded, false, true);
    test::deliverPostedMessages();
    test::handleScreenEvents();
    EXPECT_EQ (tools->getHeight(), VyrToolsManager::getPagesButtonWidth());
    EXPECT_LE (page().getBottom(), tools->getY());
    EXPECT_TRUE (rhythm->isShowing());

    view->setSize (view->getWidth(), view->getMinimumViewHeight() - 1);
    test::deliverPostedMessages();
    EXPECT_TRUE (tools->isAutoHide());
    EXPECT_EQ (page().getBottom(), view->getHeight() - cmn::BaseDockingPanel::getCollapsedThickness());
    EXPECT_EQ (tools->getHeight(), VyrToolsManager::getPagesButtonWidth()) << "open over the page";
}

TEST_F (DockedTools, TheShowAuditionCommandOpensThePopupFromTheToolbar)
{
    auto& button = test::find<VyrAuditionButton> (*view);
    EXPECT_TRUE (button.isShowing());

    view->showAudition();
    ASSERT_TRUE (test::waitUntil ([] { return VyrAuditionPopup::getCurrent() != nullptr; }));
    EXPECT_TRUE (test::waitUntil ([&] { return button.getToggleState(); }));
    test::takeSnapshot (*VyrAuditionPopup::getCurrent()->getTopLevelComponent(), "editor-view-audition");

    cmn::closeModalDialogs (VyrAuditionPopup::getCurrent(), 0);
    EXPECT_TRUE (test::waitUntil ([] { return VyrAuditionPopup::getCurrent() == nullptr; }));
}

} // namespace
