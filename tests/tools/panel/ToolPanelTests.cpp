#include "base/VyrCommands.h"
#include "support/HeadlessEngine.h"
#include "support/Screen.h"
#include "support/Signals.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "support/TunersOnScreen.h"
#include "tools/panel/VyrAuditionPopup.h"
#include "tools/panel/VyrToolsManager.h"
#include "tools/tuner/VyrTunerPopup.h"
#include "ui/mainwindow/VyrCommandTable.h"
#include "widgets/dialogs/ModalDialog.h"
#include "widgets/dialogs/ModalDialogs.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace
{
using namespace vyr;

/** A tool panel of the simplest kind: it counts what the base asks of it. */
class CountingPanel : public VyrToolsEditor
{
public:
    CountingPanel (VyrToolsManager& manager, bool recordsAudio) : VyrToolsEditor (manager, recordsAudio) {}

    juce::String getToolTitle() override { return VyrToolsManager::getPageTitle (VyrToolsManager::looperPage); }
    juce::String getShortcutKeysText() override { return keys; }
    void startTool() override { ++starts, setRunning (true); }
    void stopTool() override { ++stops, setRunning (false); }
    void updateControls() override { ++updates; }

    void layoutControls (juce::Rectangle<int> belowButtons, juce::Rectangle<int> belowLevel,
                         juce::Rectangle<int> right) override
    {
        areas = { belowButtons, belowLevel, right };
    }

    using VyrToolsEditor::levelArea;
    using VyrToolsEditor::startButton;
    using VyrToolsEditor::stopButton;
    using VyrToolsEditor::transportArea;

    juce::String keys;
    int starts = 0, stops = 0, updates = 0;
    std::array<juce::Rectangle<int>, 3> areas;
};

struct RunningListener : VyrToolsEditor::Listener
{
    void toolRunningChanged (VyrToolsEditor* panel) override { seen.push_back (panel->isRunning()); }
    std::vector<bool> seen;
};

VyrToolsManager::Context makeContext (bool withLooperPage)
{
    VyrToolsManager::Context context;
    if (withLooperPage)
        context.pageMakers[VyrToolsManager::looperPage] = [] (VyrToolsManager& manager)
        { return std::make_unique<CountingPanel> (manager, true); };
    return context;
}

TEST (ToolPanel, ShowsOnePairOfControlsAndPostsEachChangeOfState)
{
    const test::ScopedLook look;
    const test::TestServices services;
    juce::Component parent;
    VyrToolsManager manager (&parent, makeContext (false));
    CountingPanel panel (manager, true);
    RunningListener listener;
    panel.addListener (&listener);

    const auto shown = [&] { return std::pair (panel.startButton->isVisible(), panel.stopButton->isVisible()); };
    EXPECT_EQ (shown(), std::pair (false, false));
    panel.setRunning (false);
    EXPECT_EQ (panel.updates, 0);

    panel.setRunning (true);
    EXPECT_EQ (shown(), std::pair (false, true));
    panel.setRunning (true);
    EXPECT_TRUE (listener.seen.empty());
    test::deliverPostedMessages();
    EXPECT_THAT (listener.seen, testing::ElementsAre (true));
    EXPECT_EQ (panel.updates, 1);

    // The space bar always counts; the stop key only while running.
    const juce::KeyPress stopKey (juce::KeyPress::stopKey);
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress (' ')));
    EXPECT_EQ (shown(), std::pair (true, false));
    EXPECT_FALSE (panel.keyPressed (stopKey));
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress (' ')));
    EXPECT_TRUE (panel.keyPressed (stopKey));
    EXPECT_EQ (std::pair (panel.starts, panel.stops), std::pair (1, 2));
    test::deliverPostedMessages();
    EXPECT_THAT (listener.seen,
                 testing::ElementsAre (true, false, false, false)); // each reads the state when it arrives

    // A change posted to a listener that has gone is dropped.
    panel.setRunning (true);
    panel.removeListener (&listener);
    test::deliverPostedMessages();
    EXPECT_EQ (listener.seen.size(), 4u);
}

TEST (ToolPanel, NamesTheShortcutInTheTooltipsAndLaysOutItsAreas)
{
    const test::ScopedLook look;
    const test::TestServices services;
    juce::Component parent;
    VyrToolsManager manager (&parent, makeContext (false));
    CountingPanel panel (manager, false);

    panel.updateTooltips();
    EXPECT_EQ (panel.startButton->getTooltip(), "Start playback");
    panel.keys = "Ctrl+L, F5";
    panel.updateTooltips();
    EXPECT_EQ (panel.startButton->getTooltip(), "Start playback [Ctrl+L, F5]");
    EXPECT_EQ (panel.stopButton->getTooltip(), "Stop playback [Ctrl+L, F5]");

    panel.setSize (600, 120);
    EXPECT_GT (panel.levelArea.getWidth(), 0);
    EXPECT_EQ (panel.areas[2].getX(), panel.levelArea.getRight());

    panel.setSize (40, 120);
    EXPECT_EQ (panel.transportArea.getWidth(), 40 - 2 * cmn::charWidthUnits (0.75f));
    EXPECT_EQ (panel.levelArea.getWidth(), 0);
    EXPECT_EQ (panel.areas[2].getWidth(), 0);
}

TEST (ToolPanel, ShowsMinutesAndSecondsThatWrapAfterAnHour)
{
    for (const auto& [seconds, digits] :
         { std::pair (3725, std::vector { 0, 2, 0, 5 }), { 3600, { 0, 0, 0, 0 } }, { 59 * 60 + 59, { 5, 9, 5, 9 } } })
    {
        std::vector<int> values;
        VyrBaseIndicator::fillMinutesAndSeconds (values, seconds);
        EXPECT_EQ (values, digits) << seconds;
    }

    const test::ScopedLook look;
    VyrSecondsIndicator indicator;
    EXPECT_TRUE (indicator.getDigitsArea ({}).isEmpty());

    const juce::Rectangle<int> bounds (10, 10, 300, 80);
    const auto area = indicator.getDigitsArea (bounds);
    EXPECT_TRUE (bounds.contains (area));
    EXPECT_EQ (area.getCentre(), bounds.getCentre());
    EXPECT_LT (area.getWidth(), bounds.getWidth());
}

TEST (ToolPanel, GivesAToolThatRunsARunningTab)
{
    const test::ScopedLook look;
    const test::TestServices services;
    test::TestWindow window;
    VyrToolsManager manager (&window, makeContext (true));
    EXPECT_EQ (VyrToolsManager::getPageTitle (3), "Loop station");
    EXPECT_EQ (VyrToolsManager::getPageTitle (4), "");

    manager.restoreState (cmn::BaseDockingPanel::Side::right);
    manager.setState (cmn::BaseDockingPanel::stateExpanded, false, true); // a new player's starts folded
    window.add (manager, { 0, 0, VyrToolsManager::getPagesButtonWidth(), 400 });
    auto& looper = dynamic_cast<CountingPanel&> (*manager.getPage (VyrToolsManager::looperPage));
    test::handleScreenEvents();
    const auto idle = test::takeSnapshot (manager, "tools-panel-idle");

    looper.startTool();
    test::deliverPostedMessages();
    const auto running = test::takeSnapshot (manager, "tools-panel-running");
    const auto tab = manager.getTabButton (0)->getBounds();
    EXPECT_NE (
        juce::Image (running.getClippedImage (tab)).createCopy().getPixelAt (tab.getHeight() / 2, tab.getHeight() / 2),
        juce::Image (idle.getClippedImage (tab)).createCopy().getPixelAt (tab.getHeight() / 2, tab.getHeight() / 2));

    looper.stopTool();
    test::deliverPostedMessages();
    EXPECT_EQ (test::takeSnapshot (manager).getPixelAt (tab.getX() + tab.getHeight() / 2, tab.getCentreY()),
               idle.getPixelAt (tab.getX() + tab.getHeight() / 2, tab.getCentreY()));
}

TEST (ToolPanel, MetricsFollowTheBaseTextHeight)
{
    const test::ScopedLook look;
    const auto t = look->textHeight;
    const auto metrics = VyrToolsManager::getToolMetrics();
    EXPECT_EQ (metrics.buttonSize,
               juce::roundToInt (0.03333f * (float) t + (float) juce::roundToInt (1.7f * (float) t)));
    EXPECT_EQ (metrics.insetX, metrics.buttonSize / 4);
    EXPECT_GE (VyrToolsManager::getPagesButtonWidth(), juce::roundToInt (15.0f * (float) t));
    EXPECT_EQ (VyrToolsManager::midiValueToDecibels (127), 6.0f);
    EXPECT_EQ (VyrToolsManager::midiValueToDecibels (0), -100.0f);
}

/** A tool that counts its starts and stops, and reports them as a player does. */
class ToolStub : public VyrBasePlayer
{
public:
    using VyrBasePlayer::VyrBasePlayer;

    void start() override { playing = true, ++starts, notifyPlayerStarted(); }
    bool isPlaying() const override { return playing; }
    void stop() override { playing = false, ++stops, notifyPlayerStopped(); }

    bool playing = false;
    int starts = 0, stops = 0;
};

TEST (ToolPanel, DrivesTheToolsFromCommandsAndControllers)
{
    const test::ScopedLook look;
    const test::TestServices services;
    juce::AudioDeviceManager devices; // never opened
    OutputMixer mixer;
    auto transport = std::make_shared<VyrTransport> (devices, mixer);
    auto recorder = std::make_shared<ToolStub> (transport.get());
    auto looper = std::make_shared<ToolStub> (transport.get());
    transport->adoptPlayer (VyrTransport::Tool::recorder, recorder);
    transport->adoptPlayer (VyrTransport::Tool::looper, looper);

    auto context = makeContext (false);
    context.transport = transport;
    juce::Component parent;
    VyrToolsManager manager (&parent, context);

    EXPECT_TRUE (manager.performToolCommand (commands::ideasRecording));
    test::deliverPostedMessages();
    EXPECT_TRUE (transport->isRecording());
    manager.midiCommandReceived (115, 126);
    test::deliverPostedMessages();
    EXPECT_TRUE (transport->isRecording());
    manager.midiCommandReceived (115, 127);
    test::deliverPostedMessages();
    EXPECT_EQ (std::pair (recorder->starts, recorder->stops), std::pair (1, 1));

    // The looper decides for itself what a second start means.
    manager.performToolCommand (commands::looperRecordOrPlay);
    manager.performToolCommand (commands::looperRecordOrPlay);
    manager.midiCommandReceived (117, 127);
    EXPECT_EQ (std::pair (looper->starts, looper->stops), std::pair (2, 1));
    manager.stopAllTools();
    EXPECT_FALSE (looper->isPlaying());

    const bool off = transport->isOutputOff();
    manager.midiCommandReceived (100, 127);
    EXPECT_NE (transport->isOutputOff(), off);
    EXPECT_FALSE (manager.performToolCommand (commands::stopEverything));
    EXPECT_FALSE (manager.performToolCommand (commands::showAudition));

    // Without a player, its commands do nothing.
    EXPECT_TRUE (manager.performToolCommand (commands::rhythmPlayback));
    EXPECT_FALSE (transport->isRhythmPlaying());
}

/** A page that writes down the commands and levels it is given. */
class LoggingPage : public CountingPanel
{
public:
    LoggingPage (VyrToolsManager& manager, std::vector<juce::String>& logTo, juce::String pageName)
        : CountingPanel (manager, false),
          log (logTo),
          name (std::move (pageName))
    {
    }

    bool performToolCommand (juce::CommandID id) override
    {
        log.push_back (name + " command " + juce::String (id));
        return true;
    }

    void setToolLevelDb (float dB) override { log.push_back (name + " level " + juce::String (dB)); }

    std::vector<juce::String>& log;
    const juce::String name;
};

/** By page type, which is also the order of the transport's tools. */
constexpr const char* toolNames[] { "rhythm", "backing", "recorder", "looper" };

/** What a command or a controller did to the transport's four tools and to the four pages. */
std::vector<juce::String> effectsOf (const std::function<void (VyrToolsManager&)>& act)
{
    juce::AudioDeviceManager devices; // never opened
    OutputMixer mixer;
    auto transport = std::make_shared<VyrTransport> (devices, mixer);
    std::vector<std::shared_ptr<ToolStub>> players;

    for (const auto tool : { VyrTransport::Tool::rhythm, VyrTransport::Tool::backingTrack, VyrTransport::Tool::recorder,
                             VyrTransport::Tool::looper })
        transport->adoptPlayer (tool, players.emplace_back (std::make_shared<ToolStub> (transport.get())));

    std::vector<juce::String> log;
    VyrToolsManager::Context context;
    context.transport = transport;

    for (int page = 0; page < VyrToolsManager::numPages; ++page)
        context.pageMakers[(size_t) page] = [&log, page] (VyrToolsManager& manager)
        { return std::make_unique<LoggingPage> (manager, log, toolNames[page]); };

    juce::Component parent;
    VyrToolsManager manager (&parent, context);
    act (manager);
    test::deliverPostedMessages();

    for (size_t i = 0; i < players.size(); ++i)
        if (players[i]->starts + players[i]->stops > 0)
            log.push_back (juce::String (toolNames[i]) + " " + juce::String (players[i]->starts) + "/"
                           + juce::String (players[i]->stops));

    return log;
}

TEST (ToolPanel, EveryToolControllerDoesWhatItsCommandDoesOnTheToolsOwnPage)
{
    const test::ScopedLook look;
    const test::TestServices services;
    std::set<int> midiIds;

    for (const auto& row : VyrToolsManager::getToolCommandTable())
    {
        SCOPED_TRACE (row.midiId);
        EXPECT_TRUE (midiIds.insert (row.midiId).second) << "listed once";
        EXPECT_THAT (effectsOf ([&] (auto& manager) { manager.midiCommandReceived (row.midiId, 126); }),
                     row.command == 0 ? testing::SizeIs (1) : testing::SizeIs (0))
            << "a switch acts on 127 only, a level on every value";

        const auto byController = effectsOf ([&] (auto& manager) { manager.midiCommandReceived (row.midiId, 127); });
        ASSERT_THAT (byController, testing::SizeIs (1));
        const juce::String tool = toolNames[row.tool];

        if (row.command == 0)
        {
            EXPECT_EQ (byController[0], tool + " level 6");
            continue;
        }

        EXPECT_TRUE (byController[0].startsWith (tool + " ")) << byController[0];
        const auto info = VyrCommandTable::getInfo (row.command, false, false);
        ASSERT_TRUE (info.has_value());
        EXPECT_EQ (info->categoryName, VyrCommandTable::getToolCategory (row.tool)) << "the menus agree on the tool";
        EXPECT_EQ (byController,
                   effectsOf ([&] (auto& manager) { EXPECT_TRUE (manager.performToolCommand (row.command)); }));
    }

    EXPECT_EQ (midiIds.size(), (size_t) (MidiCommand::stopLooper - MidiCommand::globalOutput));
}

//==============================================================================
TEST (AuditionPopup, FollowsTheStoreAndPlaysARecordingWhenClosed)
{
    const test::ScopedLook look;
    const test::TestServices services;
    VyrAudition store (test::getHome().getChildFile ("audition.cfg"));
    store.prepareToPlay (256, 44100.0);

    auto popup = std::make_unique<VyrAuditionPopup> (store);
    EXPECT_FALSE (popup->getButton (VyrAuditionPopup::play).isEnabled());
    EXPECT_FALSE (popup->getButton (VyrAuditionPopup::stop).isEnabled());
    EXPECT_EQ (popup->getStatusText(), "Stopped...");
    test::takeSnapshot (*popup, "audition-popup-stopped");

    popup->getButton (VyrAuditionPopup::record).triggerClick();
    test::deliverPostedMessages();
    ASSERT_TRUE (store.isRecording());
    const test::Signal input (44100 * 2, 0.25f);
    for (size_t start = 0; start < input.size(); start += 256)
        store.recordBlock (input.data() + start, input.data() + start, 256, 0);
    EXPECT_TRUE (test::waitUntil ([&] { return popup->getShownSeconds() == 2; }));
    EXPECT_EQ (popup->getStatusText(), "Recording...");
    EXPECT_TRUE (popup->getButton (VyrAuditionPopup::stop).isEnabled());
    test::takeSnapshot (*popup, "audition-popup-recording");

    popup.reset();
    EXPECT_TRUE (store.isPlaying());
}

TEST (AuditionPopup, TheToolbarButtonStopsAPlayingLoopOrOpensThePopup)
{
    const test::ScopedLook look;
    const test::TestServices services;
    test::TestWindow window;
    VyrAudition store (test::getHome().getChildFile ("audition.cfg"));
    store.prepareToPlay (256, 44100.0);

    auto& button = window.make<VyrAuditionButton> ({ 20, 20, 40, 40 }, store);
    button.triggerClick();
    ASSERT_TRUE (test::waitUntil ([] { return VyrAuditionPopup::getCurrent() != nullptr; }));
    EXPECT_TRUE (test::waitUntil ([&] { return button.getToggleState(); }));

    auto* popup = VyrAuditionPopup::getCurrent();
    EXPECT_TRUE (popup->keyPressed (juce::KeyPress (' ')));
    EXPECT_TRUE (test::waitUntil ([&] { return store.isRecording(); }));
    store.recordBlock (test::Signal (256, 0.1f).data(), nullptr, 256, 0);
    test::takeSnapshot (*popup->getTopLevelComponent(), "audition-popup-callout");

    cmn::closeModalDialogs (popup, 0);
    ASSERT_TRUE (test::waitUntil ([] { return VyrAuditionPopup::getCurrent() == nullptr; }));
    test::deliverPostedMessages();
    EXPECT_TRUE (store.isPlaying());
    EXPECT_TRUE (button.getToggleState());

    button.triggerClick();
    EXPECT_TRUE (test::waitUntil ([&] { return ! store.isPlaying(); }));
    test::deliverPostedMessages();
    EXPECT_EQ (VyrAuditionPopup::getCurrent(), nullptr);
    EXPECT_FALSE (button.getToggleState());
}

//==============================================================================
TEST (TunerPopup, ShowsABarWithoutANoteAndTheNoteWithItsCents)
{
    const test::ScopedLook look;
    const test::TestServices services;
    VyrTunerPopup popup (nullptr);
    popup.setSize (popup.getWidth(), popup.getHeight());
    const auto empty = test::takeSnapshot (popup, "tuner-no-note");

    popup.update (0.5f, 0, 16);
    EXPECT_EQ (popup.getLitLamp(), 10);
    const auto sharp = test::takeSnapshot (popup, "tuner-a-plus-16");
    const juce::Colour ink (0xFF343B3D);
    EXPECT_GT (test::countPixels (sharp, ink), test::countPixels (empty, ink));

    popup.update (0.5f, 7, 0);
    test::takeSnapshot (popup, "tuner-e-in-tune");
}

/** WCAG's contrast ratio of two opaque colours, from 1 to 21. */
double contrastRatio (juce::Colour a, juce::Colour b)
{
    const auto luminance = [] (juce::Colour colour)
    {
        const auto linear = [] (juce::uint8 channel)
        {
            const auto value = channel / 255.0;
            return value <= 0.04045 ? value / 12.92 : std::pow ((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear (colour.getRed()) + 0.7152 * linear (colour.getGreen())
               + 0.0722 * linear (colour.getBlue());
    };
    const auto first = luminance (a), second = luminance (b);
    return (std::max (first, second) + 0.05) / (std::min (first, second) + 0.05);
}

TEST (TunerPopup, TheReferenceBeingTypedStandsOutFromItsField)
{
    const test::ScopedLook look;
    const test::TestServices services;
    test::TestWindow window;
    VyrTunerPopup popup (nullptr);
    window.add (popup, popup.getBounds().withPosition (10, 10));

    auto& label = popup.getReferenceLabel();
    label.showEditor();
    ASSERT_NE (label.getCurrentTextEditor(), nullptr);
    label.getCurrentTextEditor()->setCaretVisible (false); // which would stand out as the text may not
    test::handleScreenEvents();

    // Inside the field's edge, the colour that most of it has is its box; the one that stands out most is the text's.
    const auto shot = test::takeSnapshot (popup, "tuner-reference-typed");
    const auto field =
        popup.getLocalArea (label.getCurrentTextEditor(), label.getCurrentTextEditor()->getLocalBounds());
    std::map<juce::uint32, int> counts;

    for (int y = field.getY() + 3; y < field.getBottom() - 3; ++y)
        for (int x = field.getX() + 3; x < field.getRight() - 3; ++x)
            ++counts[shot.getPixelAt (x, y).getARGB()];

    ASSERT_FALSE (counts.empty());
    const auto box =
        juce::Colour (std::ranges::max_element (counts, {}, &std::pair<const juce::uint32, int>::second)->first);
    double text = 1.0;

    for (const auto& [colour, count] : counts)
        text = std::max (text, contrastRatio (juce::Colour (colour), box));

    EXPECT_GE (text, 4.5) << "box " << box.toString();
}

TEST (TunerPopup, ACommandThatHidesTheTunerTakesItOffTheScreen)
{
    const test::ScopedLook look;
    const test::TestServices services;
    test::HeadlessEngine engine;
    engine->tunerPopupLauncher = VyrTunerPopup::launch;
    auto& device = engine.getDevice();

    const auto tunersOnScreen = test::countTunersOnScreen;

    // Command 10005 from a controller toggles the tuner without a click outside it that would close the call-out.
    for (int press = 0; press < 2; ++press)
    {
        ASSERT_TRUE (test::waitUntil (
            [&]
            {
                device.toggleTunerPopup();
                return device.isTunerPopupShown();
            }));
        ASSERT_TRUE (test::waitUntil ([&] { return tunersOnScreen() == 1; }));

        device.toggleTunerPopup();
        EXPECT_FALSE (device.isTunerPopupShown());
        EXPECT_TRUE (test::waitUntil ([&] { return tunersOnScreen() == 0; })) << "press " << press;
    }

    cmn::ModalDialog::deleteAll();
}

} // namespace
