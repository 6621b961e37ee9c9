#include "base/VyrCommands.h"
#include "online/browser/VyrOnlineBrowser.h"
#include "standalone/DockedTools.h"
#include "standalone/StandaloneEditorTransport.h"
#include "support/HeadlessEngine.h"
#include "support/Screen.h"
#include "support/Signals.h"
#include "support/TemporaryHome.h"
#include "tools/audition/VyrAudition.h"
#include "tools/panel/VyrAuditionPopup.h"
#include "tools/recorder/VyrRecorderEditor.h"
#include "tools/rhythm/VyrRhythmEditor.h"
#include "tools/trackview/VyrPlayerEditor.h"
#include "ui/chain/VyrChainItemComp.h"
#include "ui/editor/VyrEditorSideParts.h"
#include "ui/editor/VyrEditorToolbar.h"
#include "ui/editor/VyrLeftSideBar.h"
#include "ui/panels/VyrEffectEditor.h"
#include "ui/params/VyrParamNumControl.h"
#include "widgets/dialogs/ModalDialogs.h"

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
        attachOnlineBrowser (*view);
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

TEST_F (DockedTools, SitUnderThePageWithTheirPagesAndTakeTheToolCommands)
{
    // Tall enough for the tools beside the page; a lower view lays them over it.
    tools->setState (cmn::BaseDockingPanel::stateExpanded, false, true);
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

    EXPECT_NE (dynamic_cast<VyrPlayerEditor*> (tools->getPage (VyrToolsManager::backingTrackPage)), nullptr);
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

TEST_F (DockedTools, AFirstStartShowsTheWholeChainOfTheFirstPresetAndTheKnobsOfItsSelectedEffect)
{
    // The view's room in a window on a 1366 x 768 display, and in the window that a larger display opens with.
    for (const auto height : { 740, 776 })
    {
        SCOPED_TRACE (height);
        window.setSize (1366, height);
        view->setBounds (window.getLocalBounds());
        engine->selectPreset (0, nullptr);
        test::deliverPostedMessages();
        test::handleScreenEvents();

        const auto& chain = *test::find<VyrPresetEffectsEditor> (*view).getChainEditor();
        const auto shown = chain.getViewport()->getScreenBounds();
        const auto items = test::findAll<VyrChainItemComp> (chain);
        ASSERT_EQ (items.size(), 4u) << "the noise reducer, the head, the cabinet and the reverb";

        for (const auto* item : items)
            EXPECT_TRUE (item->isShowing() && shown.contains (item->getScreenBounds())) << item->getName();

        const auto knobs = test::findAll<VyrParamNumControl> (test::find<VyrEffectEditor> (*view));
        ASSERT_FALSE (knobs.empty());

        for (const auto* knob : knobs)
        {
            EXPECT_TRUE (knob->isShowing());
            EXPECT_TRUE (view->getScreenBounds().contains (knob->getScreenBounds()));
            EXPECT_FALSE (tools->getScreenBounds().intersects (knob->getScreenBounds()));
            EXPECT_GE (knob->getHeight(), 32) << "big enough to read and turn";
        }
    }

    test::takeSnapshot (*view, "editor-view-first-start");
}

TEST_F (DockedTools, AnAudioFileDroppedOnTheEditorOpensOnTheBackingTracksPage)
{
    auto player = std::make_shared<VyrAudioPlayer> (*transport, nullptr);
    transport->adoptPlayer (VyrTransport::Tool::backingTrack, player);
    tools->setCurrentPage (tools->getTabIndex (VyrToolsManager::recorderPage));

    const auto file = test::getHome().getChildFile ("dropped song.wav");
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), 22050.0, 1, 16, {}, 0));
        const auto tone = test::sine (220.0, 0.5f, 22050, 22050.0);
        const float* channels[] = { tone.data() };
        writer->writeFromFloatArrays (channels, 1, (int) tone.size());
    }

    ASSERT_TRUE (view->isInterestedInFileDrag ({ file.getFullPathName() }));
    view->filesDropped ({ file.getFullPathName() }, 10, 10);
    EXPECT_TRUE (test::waitUntil ([&] { return player->isAudioFileLoaded(); }));
    EXPECT_EQ (tools->getCurrentPage(), tools->getTabIndex (VyrToolsManager::backingTrackPage));
    EXPECT_NE (tools->getCurrentPage(), tools->getTabIndex (VyrToolsManager::recorderPage));
    EXPECT_EQ (player->getAudioFileName(), "dropped song");

    auto* page = dynamic_cast<VyrPlayerEditor*> (tools->getPage (VyrToolsManager::backingTrackPage));
    ASSERT_NE (page, nullptr);
    EXPECT_TRUE (test::waitUntil ([&] { return page->getTimeline() != nullptr; }));
    EXPECT_EQ (page->getNameLabel().getText(), "dropped song");

    view.reset(); // the page goes before the player
    tools.reset();
    transport->adoptPlayer (VyrTransport::Tool::backingTrack, nullptr);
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

TEST_F (DockedTools, TheOnlineBrowsersToolbarOffersTheOptionsTheTunerTheHelpAndTheMasterFader)
{
    test::find<VyrLeftSideBar> (*view).getTabButton (VyrLeftSideBar::onlinePage)->triggerClick();
    test::deliverPostedMessages();
    test::handleScreenEvents();
    auto* browser = dynamic_cast<VyrOnlineBrowser*> (view->getOnlineBrowser());
    ASSERT_NE (browser, nullptr);
    ASSERT_TRUE (test::waitUntil ([&] { return browser->isShowing(); }));
    auto& toolbar = browser->getToolbar();

    for (const auto command : { commands::options, commands::showTuner, commands::help })
    {
        ASSERT_NE (toolbar.getButton (command), nullptr) << command;
        EXPECT_TRUE (toolbar.getButton (command)->isShowing()) << command;
    }

    EXPECT_TRUE (toolbar.getReturnButton()->isShowing());
    ASSERT_NE (toolbar.getMasterMeter(), nullptr) << "the program's online page keeps its master fader";
    EXPECT_TRUE (toolbar.getMasterMeter()->isShowing());
    EXPECT_NEAR (toolbar.getMasterMeter()->getGain(), transport->getMasterGainDb(), 0.2);
    view->setEditorMode (0, true);
    test::deliverPostedMessages();
}

} // namespace
