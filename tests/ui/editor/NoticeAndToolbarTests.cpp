#include "EditorScreen.h"

#include "base/AppServices.h"
#include "base/VyrCommands.h"
#include "ui/editor/PresetPageParts.h"

namespace
{
using namespace test;

/** A transport that the test sets: its input, its output switch and its master gain. */
class FakeTransport final : public vyr::EditorTransport, public vyr::TransportControl
{
public:
    TransportControl* getControl() override { return this; }
    bool hasAudioInterface() const override { return interfaceConnected; }
    void addListener (Listener* l) override { listeners.add (l); }
    void removeListener (Listener* l) override { listeners.remove (l); }
    cmn::LevelWatcher* getMasterLevelWatcher() override { return nullptr; }
    std::unique_ptr<juce::Button> createAuditionButton() override { return nullptr; }

    bool isOutputOff() const override { return outputOff; }
    void setOutputOff (bool off, bool) override
    {
        outputOff = off;
        listeners.call ([off] (Listener& l) { l.outputOffChanged (off); });
    }
    float getMasterGainDb() const override { return gainDb; }
    void setMasterGainDb (float db) override { gainSet.push_back (gainDb = db); }
    void clearProcessor() override {}
    void stopAllPlayers() override {}

    /** As the transport does once a device has started and its names have been looked at. */
    void startDevice (bool withInterface)
    {
        interfaceConnected = withInterface;
        listeners.call ([] (Listener& l) { l.audioDeviceStarted(); });
    }

    void announceGain (float db)
    {
        gainDb = db;
        listeners.call ([db] (Listener& l) { l.masterGainChanged (db); });
    }

    bool interfaceConnected = true, outputOff = true;
    float gainDb = -6.0f;
    std::vector<float> gainSet;
    juce::ListenerList<Listener> listeners;
};

class EditorWithTransport : public testing::Test
{
public:
    EditorWithTransport()
    {
        transport->interfaceConnected = false;
        view = std::make_shared<vyr::VyrEditorManager> (*engine.operator->(), false, transport);
        window.add (*view, window.getLocalBounds());
        settle();
    }

    ~EditorWithTransport() override
    {
        window.removeAllChildren();
        view.reset();
        settings().setValue (vyr::VyrPresetEffectsEditor::checkAudioInterfaceKey, true);
    }

    static juce::PropertiesFile& settings() { return cmn::AppServices::peekInstance()->getSettings(); }

    void settle()
    {
        engine.settle();
        handleScreenEvents();
    }

    vyr::VyrPresetEffectsEditor& page() const { return view->getPresetPage(); }

    ScopedLook look;
    HeadlessEngine engine;
    TestWindow window { { 0, 0, 1100, 720 } };
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    std::shared_ptr<vyr::VyrEditorManager> view;
};

TEST_F (EditorWithTransport, AMicrophoneShowsTheNoticeAndKeepsTheOutputOffUntilAnInterfaceStarts)
{
    EXPECT_TRUE (page().isAudioInterfaceNoticeShown());
    EXPECT_TRUE (transport->isOutputOff());
    takeSnapshot (window, "editor-audio-interface-notice");

    transport->startDevice (true);
    settle();
    EXPECT_FALSE (page().isAudioInterfaceNoticeShown());
    EXPECT_FALSE (transport->isOutputOff()) << "the output comes back with the interface";

    transport->startDevice (false);
    settle();
    EXPECT_TRUE (page().isAudioInterfaceNoticeShown());
    EXPECT_TRUE (transport->isOutputOff());
}

TEST_F (EditorWithTransport, SwitchingTheCheckOffHidesTheNoticeAtOnceAndOnShowsItAgain)
{
    ASSERT_TRUE (page().isAudioInterfaceNoticeShown());

    settings().setValue (vyr::VyrPresetEffectsEditor::checkAudioInterfaceKey, false);
    settle();
    EXPECT_FALSE (page().isAudioInterfaceNoticeShown());
    EXPECT_FALSE (transport->isOutputOff());

    settings().setValue (vyr::VyrPresetEffectsEditor::checkAudioInterfaceKey, true);
    settle();
    EXPECT_TRUE (page().isAudioInterfaceNoticeShown());
    EXPECT_TRUE (transport->isOutputOff());
}

TEST_F (EditorWithTransport, TheNoticeTakesClicksOnlyOnItsBubbleAndItsTextHasNoMarker)
{
    auto& notice = find<vyr::VyrPresetEffectsEditor::ConnectAudioInterfaceWarning> (page());
    EXPECT_TRUE (notice.hitTest (notice.getWidth() / 2, notice.getHeight() / 2));
    EXPECT_FALSE (notice.hitTest (notice.getWidth() - 2, notice.getHeight() - 2)) << "in the shadow's corner";
    EXPECT_FALSE (notice.hitTest (1, 1)) << "beside the arrow";
    EXPECT_FALSE (vyr::VyrPresetEffectsEditor::AboutAudioInterfaceMessage::getExplanation().contains ("_TBL_"));
}

TEST_F (EditorWithTransport, TheInputMenuLeadsToTheAudioSettings)
{
    const auto menu = page().makeInputRouteMenu();
    juce::PopupMenu::MenuItemIterator item (menu);
    juce::String last;

    while (item.next())
        last = item.getItem().text;

    EXPECT_EQ (last, "Audio I/O setup...");
}

TEST_F (EditorWithTransport, TheMasterFaderSetsTheTransportsGainWhichMovesItBackSilently)
{
    auto* meter = view->getToolbar()->getMasterMeter();
    ASSERT_NE (meter, nullptr);
    EXPECT_NEAR (meter->getGain(), -6.0, 0.2) << "it starts at the transport's gain";

    meter->setGain (-12.0f, juce::sendNotificationSync);
    settle();
    ASSERT_FALSE (transport->gainSet.empty());
    EXPECT_NEAR (transport->gainSet.back(), -12.0f, 0.2f);

    transport->gainSet.clear();
    transport->announceGain (-3.0f);
    settle();
    EXPECT_NEAR (meter->getGain(), -3.0, 0.2);
    EXPECT_TRUE (transport->gainSet.empty()) << "the transport's own change does not come back";

    auto* output = view->getToolbar()->getButton (vyr::commands::globalOutput);
    ASSERT_NE (output, nullptr);
    transport->setOutputOff (false, true);
    EXPECT_FALSE (output->getToggleState());
    transport->setOutputOff (true, true);
    EXPECT_TRUE (output->getToggleState());
}

TEST_F (EditorWithTransport, TheMasterFaderSaysWhatItIsWhereThePointerRestsOnIt)
{
    auto* meter = view->getToolbar()->getMasterMeter();
    ASSERT_NE (meter, nullptr);
    auto* under = meter->getComponentAt (meter->getLocalBounds().getCentre());

    while (under != nullptr && dynamic_cast<juce::TooltipClient*> (under) == nullptr)
        under = under->getParentComponent();

    ASSERT_NE (under, nullptr);
    EXPECT_EQ (dynamic_cast<juce::TooltipClient*> (under)->getTooltip(), "Master volume");
}

TEST_F (EditorWithTransport, TheOnlineToolbarHasTheMasterFaderToo)
{
    window.removeAllChildren();
    vyr::VyrOnlineToolbar toolbar (view->getDeviceManager(), transport.get());
    window.add (toolbar, window.getLocalBounds().withHeight (40));
    settle();
    auto* meter = toolbar.getMasterMeter();
    ASSERT_NE (meter, nullptr);
    EXPECT_TRUE (meter->isShowing());
    EXPECT_NEAR (meter->getGain(), -6.0, 0.2);

    meter->setGain (-12.0f, juce::sendNotificationSync);
    settle();
    ASSERT_FALSE (transport->gainSet.empty());
    EXPECT_NEAR (transport->gainSet.back(), -12.0f, 0.2f);
    transport->announceGain (-3.0f);
    settle();
    EXPECT_NEAR (meter->getGain(), -3.0, 0.2);
    window.removeAllChildren();
}

TEST (EditorGrid, SpreadsShortRowsAndKeepsTheHeightOfThreeRows)
{
    constexpr int gap = 4;
    const juce::Rectangle<int> area (0, 0, 304, 304);

    const auto four = vyr::presetpage::layoutEditorGrid (area, 4, gap);
    ASSERT_EQ (four.size(), 4u);
    const auto cellWidth = (304 - 4 * gap) / 3;
    EXPECT_EQ (four[3].getX(), (304 - cellWidth) / 2) << "one editor alone in its row is centred";

    for (const auto count : { 1, 2, 9 })
        EXPECT_EQ (vyr::presetpage::layoutEditorGrid (area, count, gap).front().getHeight(), (304 - 4 * gap) / 3);

    EXPECT_EQ (vyr::presetpage::layoutEditorGrid (area, 11, gap).front().getHeight(), (304 - 5 * gap) / 4);
    EXPECT_TRUE (vyr::presetpage::layoutEditorGrid (area, 0, gap).empty());
}

} // namespace
