#include "LooperDevice.h"
#include "base/VyrCommands.h"
#include "support/Screen.h"
#include "support/TemporaryHome.h"
#include "tools/looper/VyrLooperEditor.h"
#include "tools/panel/VyrToolsManager.h"
#include "tools/rhythm/VyrBeatIndicator.h"
#include "tools/rhythm/VyrRhythmPlayer.h"

#include <gmock/gmock.h>

namespace
{
using vyr::VyrLooper;
using vyr::VyrLooperEditor;
using vyr::VyrToolsManager;

constexpr double rate = 48000.0;
constexpr int block = 256;

/** The looper on a device that the test drives cycle by cycle, and the tools panel with the looper's page. */
struct LooperScreen : testing::Test, test::LooperDevice
{
    LooperScreen() : LooperDevice (rate, block) {}

    ~LooperScreen() override
    {
        manager.reset();
        stopAndDropLooper();
    }

    void stopAndDropLooper()
    {
        if (looper != nullptr)
            looper->stop();
        dropLooper();
    }

    VyrLooperEditor& openPage()
    {
        manager.reset();
        VyrToolsManager::Context context;
        context.transport = transport;
        context.pageMakers[VyrToolsManager::looperPage] = &VyrLooperEditor::makePage;
        manager = std::make_unique<VyrToolsManager> (nullptr, context);
        auto* page = dynamic_cast<VyrLooperEditor*> (manager->getPage (VyrToolsManager::looperPage));
        EXPECT_NE (page, nullptr);
        page->setSize (1000, 300);
        return *page;
    }

    /** Device cycles of a tone, or of silence for a level of 0. */
    void play (int cycles, float level = 0.25f)
    {
        std::vector<float> input ((size_t) block);
        juce::AudioBuffer<float> piece (2, block), out (2, block);

        for (int c = 0; c < cycles; ++c, ++played)
        {
            for (int i = 0; i < block; ++i)
                input[(size_t) i] = level * (float) std::sin (0.05 * (double) (played * block + i));

            test::deviceCycle (*looper, input.data(), input.data(), block, piece, out);

            if (c % 8 == 7)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        test::deliverPostedMessages();
    }

    /** A first take of about this long, then the loop plays. */
    void recordLoop (double seconds = 0.6)
    {
        looper->start();
        play ((int) (seconds * rate) / block);
        looper->start();
        test::deliverPostedMessages();
    }

    void overdub (int cycles = 20)
    {
        looper->start();
        play (cycles);
        looper->start();
        test::deliverPostedMessages();
    }

    std::vector<juce::String> stripNames (const VyrLooperEditor& page) const
    {
        std::vector<juce::String> names;
        for (const auto& strip : page.getLayerStrips())
            names.push_back (strip->getLayer()->getName());
        return names;
    }

    test::ScopedLook look;
    std::unique_ptr<VyrToolsManager> manager;
    juce::int64 played = 0;
};

//==============================================================================
TEST_F (LooperScreen, ThePageShowsEachStepFromRecordThroughOverdubToPlayback)
{
    auto& page = openPage();
    const auto shown = [&]
    {
        return std::tuple (page.getRecordButton().isVisible(), page.getPlayButton().isVisible(),
                           page.getStopButton().isEnabled(), page.getRecordLed().getToggleState(),
                           page.getExportButton().isVisible(), page.getDeleteAllButton().isVisible());
    };

    EXPECT_EQ (page.getStartCaption(), "Rec");
    EXPECT_EQ (shown(), std::tuple (true, false, false, false, false, false));
    EXPECT_EQ (page.getStatusText(), "Stopped");
    EXPECT_EQ (page.getThresholdKnob().getValue(), 9.0); // the default 0.001
    EXPECT_FLOAT_EQ (looper->signalThreshold, 0.001f);

    // Auto start: the lamp blinks while the looper waits, and stays lit once a note has started the take.
    page.getAutostartSwitch().triggerClick();
    test::deliverPostedMessages();
    EXPECT_TRUE (looper->startOnSignal);
    EXPECT_TRUE (page.getAutostartSwitch().getToggleState());
    page.getRecordButton().triggerClick();
    test::deliverPostedMessages();
    EXPECT_EQ (looper->getState(), VyrLooper::WaitingToRecord);
    EXPECT_EQ (page.getStatusText(), "Waiting signal...");
    EXPECT_TRUE (page.isLedBlinking());
    EXPECT_TRUE (page.isRunning());

    play (40);
    ASSERT_TRUE (test::waitUntil ([&] { return looper->getState() == VyrLooper::Recording; }));
    test::deliverPostedMessages();
    EXPECT_FALSE (page.isLedBlinking());
    EXPECT_TRUE (page.getRecordLed().getToggleState());
    EXPECT_EQ (page.getStatusText(), "Recording...");
    EXPECT_EQ (page.getStartCaption(), "Play");
    EXPECT_TRUE (page.getPlayButton().isVisible());

    // The space bar plays, overdubs and plays again, but never stops.
    page.getAutostartSwitch().triggerClick();
    test::deliverPostedMessages();
    EXPECT_TRUE (page.keyPressed (juce::KeyPress (' ')));
    test::deliverPostedMessages();
    EXPECT_EQ (looper->getState(), VyrLooper::Playing);
    EXPECT_EQ (page.getStartCaption(), "O.Dub");
    EXPECT_EQ (shown(), std::tuple (true, false, true, false, true, true));
    EXPECT_EQ (page.getLayerStrips().size(), 1u);

    EXPECT_TRUE (page.keyPressed (juce::KeyPress (' ')));
    test::deliverPostedMessages();
    EXPECT_EQ (looper->getState(), VyrLooper::Overdubbing);
    EXPECT_TRUE (page.getRecordLed().getToggleState());
    play (20);
    EXPECT_TRUE (page.keyPressed (juce::KeyPress (' ')));
    test::deliverPostedMessages();
    EXPECT_EQ (looper->getState(), VyrLooper::Playing);
    EXPECT_EQ (page.getLayerStrips().size(), 2u);

    // The stop key stops a running looper; with layers the next step is playback.
    EXPECT_TRUE (page.keyPressed (juce::KeyPress (juce::KeyPress::stopKey)));
    test::deliverPostedMessages();
    EXPECT_EQ (looper->getState(), VyrLooper::Stopped);
    EXPECT_FALSE (page.isRunning());
    EXPECT_FALSE (page.keyPressed (juce::KeyPress (juce::KeyPress::stopKey)));
    EXPECT_EQ (page.getStartCaption(), "Play");
    EXPECT_EQ (shown(), std::tuple (false, true, false, false, true, true));
    EXPECT_EQ (page.getPlayButton().getBounds(), page.getRecordButton().getBounds());
    page.getPlayButton().triggerClick();
    test::deliverPostedMessages();
    EXPECT_EQ (looper->getState(), VyrLooper::Playing);
}

TEST_F (LooperScreen, TheControlsWriteIntoTheLooperAndItsLayers)
{
    recordLoop();
    overdub();
    auto& page = openPage();
    ASSERT_EQ (page.getLayerStrips().size(), 2u);
    auto strip = page.getLayerStrips()[0];
    const auto layer = strip->getLayer();

    // Solo on a muted layer switches its mute off in the same click.
    strip->getMuteButton().triggerClick();
    test::deliverPostedMessages();
    EXPECT_TRUE (layer->isMuted());
    EXPECT_TRUE (strip->getMuteButton().getToggleState());
    strip->getSoloButton().triggerClick();
    test::deliverPostedMessages();
    EXPECT_EQ (std::pair (layer->isMuted(), layer->isSoloed()), std::pair (false, true));
    EXPECT_EQ (std::pair (strip->getMuteButton().getToggleState(), strip->getSoloButton().getToggleState()),
               std::pair (false, true));
    EXPECT_FALSE (page.getLayerStrips()[1]->getLayer()->isAudible());

    ASSERT_NE (strip->getLevelMeter(), nullptr);
    strip->getLevelMeter()->setGain (-6.0f, juce::sendNotificationSync);
    test::deliverPostedMessages();
    EXPECT_NEAR (layer->getLevel(), -6.0, 0.05);
    strip->getPanKnob()->setValue (-40.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (layer->getPan(), -0.4);

    // The looper's own input level, pan and auto start threshold.
    ASSERT_NE (page.getInputMeter(), nullptr);
    page.getInputMeter()->setGain (-3.0f, juce::sendNotificationSync);
    test::deliverPostedMessages();
    EXPECT_NEAR (looper->getInputLevel(), -3.0, 0.05);
    page.getPanKnob().setValue (25.0, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (looper->getInputPan(), 0.25);
    page.getThresholdKnob().setValue (0.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (looper->signalThreshold, 0.0001f);
    page.getThresholdKnob().setValue (100.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (looper->signalThreshold, 0.01f);

    // Two clicks before the posted removal runs remove the layer once; the strips follow the looper's message.
    const auto file = layer->getFile();
    strip->getRemoveButton().triggerClick();
    strip->getRemoveButton().triggerClick();
    strip.reset();
    test::deliverPostedMessages();
    EXPECT_EQ (looper->getLayers().size(), 1u);
    EXPECT_THAT (stripNames (page), testing::ElementsAre ("2"));
    EXPECT_FALSE (file.existsAsFile());

    // "Delete all" does not ask.
    page.getDeleteAllButton().triggerClick();
    test::deliverPostedMessages();
    EXPECT_TRUE (looper->getLayers().empty());
    EXPECT_TRUE (page.getLayerStrips().empty());
    EXPECT_FALSE (page.getExportButton().isVisible());
    EXPECT_TRUE (services.takeMessages().empty());
}

TEST_F (LooperScreen, CommandsKeysAndControllersReachTheLooperThroughThePanel)
{
    auto& page = openPage();
    const auto state = [&]
    {
        test::deliverPostedMessages();
        return looper->getState();
    };

    manager->performToolCommand (vyr::commands::looperRecordOrPlay);
    EXPECT_EQ (state(), VyrLooper::Recording);
    EXPECT_EQ (page.getStatusText(), "Recording...");
    play (120);
    manager->midiCommandReceived (116, 127);
    EXPECT_EQ (state(), VyrLooper::Playing);
    manager->midiCommandReceived (116, 64); // a switch acts on 127 alone
    EXPECT_EQ (state(), VyrLooper::Playing);
    page.keyPressed (juce::KeyPress (juce::KeyPress::playKey));
    EXPECT_EQ (state(), VyrLooper::Overdubbing);
    play (10);
    manager->midiCommandReceived (117, 127);
    EXPECT_EQ (state(), VyrLooper::Stopped);
    EXPECT_FALSE (page.isRunning());
    EXPECT_EQ (page.getLayerStrips().size(), 2u);

    manager->performToolCommand (vyr::commands::looperRecordOrPlay);
    EXPECT_EQ (state(), VyrLooper::Playing);
    EXPECT_TRUE (page.isRunning());
    manager->performToolCommand (vyr::commands::stopLooper);
    EXPECT_EQ (state(), VyrLooper::Stopped);
}

TEST_F (LooperScreen, RestoredLayersComeBackInTheOrderOfTheirNamesAndTheNextIsThirteen)
{
    recordLoop();
    for (int take = 0; take < 11; ++take)
        overdub (4);
    ASSERT_EQ (looper->getLayers().size(), 12u);
    looper->stop();
    stopAndDropLooper(); // writes the files and the settings
    makeLooper();

    auto& page = openPage();
    EXPECT_THAT (stripNames (page),
                 testing::ElementsAre ("1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"));

    looper->start();
    test::deliverPostedMessages();
    overdub (4);
    ASSERT_EQ (page.getLayerStrips().size(), 13u);
    EXPECT_EQ (stripNames (page).back(), "13");

    // More strips than fit make the row scroll, and the strips make room for the scroll bar.
    auto& viewport = page.getLayersViewport();
    EXPECT_GT (viewport.getViewedComponent()->getWidth(), viewport.getWidth());
    EXPECT_EQ (page.getLayerStrips()[0]->getHeight(), viewport.getHeight() - viewport.getScrollBarThickness() - 4);
}

TEST_F (LooperScreen, TheExportStopsTheLooperAddsWavAndAsksBeforeReplacingThatFile)
{
    recordLoop();
    auto& page = openPage();
    const auto existing = test::getHome().getChildFile ("mix.wav");
    constexpr size_t olderBytes = 8 << 20; // far longer than the mix will be
    ASSERT_TRUE (existing.replaceWithData (std::vector<char> (olderBytes, 'x').data(), olderBytes));

    std::vector<juce::File> starts;
    page.chooseExportFile = [&] (const juce::File& start, std::function<void (const juce::File&)> chosen)
    {
        starts.push_back (start);
        chosen (test::getHome().getChildFile ("mix"));
    };

    page.getExportButton().triggerClick();
    test::deliverPostedMessages();
    EXPECT_EQ (looper->getState(), VyrLooper::Stopped);
    ASSERT_FALSE (starts.empty());
    EXPECT_EQ (starts[0], test::getHome()) << "a fresh home has no music folder";
    auto questions = services.takeMessages();
    ASSERT_EQ (questions.size(), 1u);
    EXPECT_THAT (questions[0].text.toStdString(), testing::HasSubstr ("mix.wav"));

    // Declined: the chooser comes again, at the file with its extension.
    questions[0].callback (0);
    ASSERT_EQ (starts.size(), 2u);
    EXPECT_EQ (starts[1], existing);
    questions = services.takeMessages();
    ASSERT_EQ (questions.size(), 1u);
    questions[0].callback (1);
    ASSERT_TRUE (test::waitUntil ([&] { return ! page.isExporting(); }));

    std::unique_ptr<juce::AudioFormatReader> reader (services.getFormatManager().createReaderFor (existing));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->sampleRate, rate);
    EXPECT_EQ (reader->numChannels, 2u);
    EXPECT_EQ (reader->bitsPerSample, 16u);
    EXPECT_EQ (reader->lengthInSamples, looper->getLoopLength());
    EXPECT_LT (existing.getSize(), (juce::int64) olderBytes) << "the older file's tail is cut off";
    EXPECT_TRUE (services.takeMessages().empty());
}

TEST_F (LooperScreen, AnExportWhereNoFileCanBeMadeSaysSoAndAClosedPanelExportsNothing)
{
    recordLoop();
    auto& page = openPage();
    const auto notAFolder = test::getHome().getChildFile ("plain");
    ASSERT_TRUE (notAFolder.replaceWithText ("a file, not a folder"));
    int asked = 0;
    page.chooseExportFile = [&] (const juce::File&, std::function<void (const juce::File&)> chosen)
    {
        ++asked;
        chosen (notAFolder.getChildFile ("mix.wav"));
    };

    page.getExportButton().triggerClick();
    test::deliverPostedMessages();
    EXPECT_EQ (asked, 1);
    EXPECT_FALSE (page.isExporting());
    EXPECT_THAT (services.takeMessageTexts(),
                 testing::ElementsAre ("Looper error: Unable to create the file '"
                                       + notAFolder.getChildFile ("mix.wav").getFullPathName() + "'."));

    page.buttonClicked (&page.getExportButton()); // posts the export, which finds the panel gone
    manager.reset();
    test::deliverPostedMessages();
    EXPECT_EQ (asked, 1);
}

TEST_F (LooperScreen, TheBeatDisplayFollowsTheRhythmPlayer)
{
    auto rhythm = vyr::VyrRhythmPlayer::create (*transport, nullptr);
    transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, rhythm);
    auto& page = openPage();
    EXPECT_EQ (page.getBeatIndicator(), nullptr);

    const auto metronome = rhythm->getPattern();
    ASSERT_TRUE (metronome.typeId == vyr::VyrRhythmPattern::metronomeType && metronome.bars > 0);
    rhythm->start();
    test::deliverPostedMessages();
    ASSERT_NE (page.getBeatIndicator(), nullptr);

    // A report that changes nothing of the metre keeps the display, and the beat it shows.
    const juce::Component::SafePointer<vyr::VyrBeatIndicator> shown (page.getBeatIndicator());
    page.rhythmStateChanged();
    EXPECT_NE (shown, nullptr);
    EXPECT_EQ (page.getBeatIndicator(), shown.getComponent());
    EXPECT_TRUE (page.getRhythmLabel().isVisible());
    EXPECT_FALSE (page.getBeatIndicator()->getBounds().isEmpty());

    rhythm->stop();
    test::deliverPostedMessages();
    EXPECT_EQ (page.getBeatIndicator(), nullptr);
    EXPECT_FALSE (page.getRhythmLabel().isVisible());

    manager.reset();
    transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, nullptr);
    rhythm.reset();
    test::deliverPostedMessages();
}

TEST_F (LooperScreen, SnapshotsOfThePageWithItsLayers)
{
    auto& empty = openPage();
    test::TestWindow window ({ 100, 100, 1000, 300 });
    window.add (empty, { 0, 0, 1000, 300 });
    test::handleScreenEvents();
    test::takeSnapshot (empty, "looper-panel-empty");

    recordLoop();
    overdub();
    overdub();
    auto& page = openPage();
    window.add (page, { 0, 0, 1000, 300 });
    page.getLayerStrips()[1]->getMuteButton().triggerClick();
    page.getLayerStrips()[2]->getPanKnob()->setValue (60.0, juce::sendNotificationSync);
    looper->start();
    play (30);
    test::handleScreenEvents();
    test::takeSnapshot (page, "looper-panel-layers");

    looper->start(); // the fourth take ends, and six more follow
    for (int take = 0; take < 6; ++take)
        overdub (4);
    ASSERT_EQ (page.getLayerStrips().size(), 10u);
    test::handleScreenEvents();
    test::takeSnapshot (page, "looper-panel-scrolling");
}

} // namespace
