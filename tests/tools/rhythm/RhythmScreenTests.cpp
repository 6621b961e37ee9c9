#include "RhythmPage.h"
#include "base/VyrCommands.h"
#include "support/Hardship.h"
#include "support/Screen.h"
#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "tools/panel/VyrToolsManager.h"
#include "tools/rhythm/VyrRhythmEditor.h"
#include "tools/rhythm/VyrRhythmPlayer.h"

#include <gmock/gmock.h>

namespace
{
using vyr::VyrRhythmEditor;
using vyr::VyrRhythmPattern;
using vyr::VyrToolsManager;

/** A rhythm player on a transport whose device never runs, and the tools panel with the rhythm page. */
struct RhythmScreen : testing::Test
{
    RhythmScreen() { transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, player); }

    ~RhythmScreen() override
    {
        manager.reset();
        player->stop();
        transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, nullptr);
        player.reset();
        test::deliverPostedMessages();
    }

    VyrRhythmEditor& openPage() { return test::openRhythmPage (manager, transport); }

    test::TestServices services;
    test::ScopedLook look;
    juce::AudioDeviceManager devices;
    vyr::OutputMixer mixer;
    std::shared_ptr<vyr::VyrTransport> transport = std::make_shared<vyr::VyrTransport> (devices, mixer);
    std::shared_ptr<vyr::VyrRhythmPlayer> player = vyr::VyrRhythmPlayer::create (*transport, nullptr);
    std::unique_ptr<VyrToolsManager> manager;
};

TEST_F (RhythmScreen, StartsAsAMetronomeAndKeepsWhatTheUserSetAcrossARestart)
{
    {
        auto& page = openPage();
        const auto& first = page.getCurrentSettings();
        EXPECT_EQ (page.getCurrentType(), VyrRhythmPattern::metronomeType);
        EXPECT_EQ (first.id, 101);
        EXPECT_EQ (first.tempo, 120);
        EXPECT_EQ (std::tie (first.beatsPerBar, first.beatUnit), std::tuple (4, 4));
        EXPECT_TRUE (first.accent);

        page.getTempoControl().setValue (75, juce::sendNotificationSync);
        EXPECT_EQ (player->getPattern().tempo, 75);

        // The drums: another style brings its first groove's own tempo, and keeps the mix.
        page.toggleDrums();
        test::deliverPostedMessages();
        EXPECT_EQ (page.getCurrentType(), VyrRhythmPattern::drumsType);
        EXPECT_EQ (player->getPattern().id, 1201);
        auto drums = player->getPattern();
        drums.reverb = 0.4f, drums.bassDb = 3.0, drums.pan = -0.25f, drums.levelDb = -6.0;
        player->setPattern (drums);
        test::deliverPostedMessages();
        const auto styles = vyr::VyrRhythmPatterns::getInstance()->getCategoryNames (VyrRhythmPattern::drumsType);
        const auto otherStyle = styles.getAllKeys()[1].getIntValue();
        page.selectCategory (otherStyle);
        const auto& chosen = page.getCurrentSettings();
        const auto groove = vyr::VyrRhythmPatterns::getInstance()->getPattern (chosen.id);
        EXPECT_EQ (chosen.categoryId, otherStyle);
        EXPECT_EQ (chosen.tempo, groove.tempo);
        EXPECT_EQ (std::tie (chosen.reverb, chosen.bassDb, chosen.pan, chosen.levelDb),
                   std::tuple (0.4f, 3.0, -0.25f, -6.0));
        page.selectPattern (1201);
        manager->performToolCommand (vyr::commands::metronome); // back to the metronome, still playing
        test::deliverPostedMessages();
        EXPECT_TRUE (player->isPlaying());
        EXPECT_EQ (player->getPattern().tempo, 75);
        player->stop();
    }

    manager.reset(); // writes the settings
    player->setPattern (vyr::VyrRhythmPatterns::getInstance()->getDefaultMetronomePattern());

    auto& page = openPage();
    EXPECT_EQ (page.getCurrentSettings().tempo, 75);
    EXPECT_EQ (player->getPattern().tempo, 75);
    page.toggleDrums();
    page.stopTool();
    test::deliverPostedMessages();
    EXPECT_FLOAT_EQ (page.getCurrentSettings().reverb, 0.4f);
    EXPECT_EQ (page.getCurrentSettings().bassDb, 3.0);
}

TEST_F (RhythmScreen, FiveTapsHalfASecondApartSetTheTempoTo120)
{
    auto& page = openPage();
    page.getTempoControl().setValue (90, juce::sendNotificationSync);

    double now = 100000.0;
    page.setTapClock ([&now] { return now; });

    std::vector<int> tempos;
    for (int tap = 0; tap < 5; ++tap, now += 500.0)
    {
        page.tap();
        tempos.push_back (page.getCurrentSettings().tempo);
    }

    EXPECT_EQ (tempos, (std::vector<int> { 90, 90, 90, 90, 120 }));
    EXPECT_EQ (player->getPattern().tempo, 120);
}

TEST (BeatUnitControl, StepsThroughThePowersOfTwo)
{
    test::TestServices services;
    vyr::VyrBeatUnitSlider slider;
    slider.setValue (4);

    std::vector<int> up;
    for (int step = 0; step < 4; ++step)
        slider.setValue (slider.snapValue (slider.getValue() + 1, juce::Slider::notDragging)),
            up.push_back ((int) slider.getValue());
    EXPECT_EQ (up, (std::vector<int> { 8, 16, 32, 32 }));

    std::vector<int> down;
    for (int step = 0; step < 6; ++step)
        slider.setValue (slider.snapValue (slider.getValue() - 1, juce::Slider::notDragging)),
            down.push_back ((int) slider.getValue());
    EXPECT_EQ (down, (std::vector<int> { 16, 8, 4, 2, 1, 1 }));
}

TEST (RhythmSettingsFile, LimitsWhatItReads)
{
    test::TestServices services;
    struct Case
    {
        const char* key;
        juce::var stored;
        std::function<juce::var (const vyr::RhythmSettings&)> read;
        juce::var expected;
    };

    const auto den = [] (const vyr::RhythmSettings& s) { return juce::var (s.metronome.beatUnit); };
    const auto bpm = [] (const vyr::RhythmSettings& s) { return juce::var (s.metronome.tempo); };
    const Case cases[] {
        { "metro.ts.den", 12, den, 8 },
        { "metro.ts.den", 0, den, 1 },
        { "metro.ts.den", -3, den, 1 },
        { "metro.ts.den", 64, den, 32 },
        { "metro.bpm", 20, bpm, 30 },
        { "metro.bpm", 400, bpm, 320 },
        { "drums.id", 101, [] (const auto& s) { return juce::var (s.drums.id); }, 1201 },
        { "metro.id", 1201, [] (const auto& s) { return juce::var (s.metronome.id); }, 101 },
        { "type.id", 3, [] (const auto& s) { return juce::var (s.typeId); }, 1 },
        { "drums.reverb", 2.5, [] (const auto& s) { return juce::var (s.drums.reverb); }, 1.0 },
    };

    const auto file = test::getHome().getChildFile ("rhythm-limits.cfg");
    for (const auto& c : cases)
    {
        {
            juce::PropertiesFile::Options options;
            options.storageFormat = juce::PropertiesFile::storeAsXML;
            juce::PropertiesFile properties (file, options);
            properties.clear();
            properties.setValue ("type.id", 2);
            properties.setValue (c.key, c.stored);
            ASSERT_TRUE (properties.save());
        }
        EXPECT_EQ (c.read (vyr::RhythmSettings::load (file)), c.expected) << c.key;
    }

    file.replaceWithText ("not a settings file");
    EXPECT_EQ (vyr::RhythmSettings::load (file).metronome.tempo, 120);
}

TEST (RhythmSettingsFile, AFullDiskKeepsTheSavedSettingsAndIsReported)
{
    test::TestServices services;
    const auto file = test::getHome().getChildFile ("rhythm.cfg");
    vyr::RhythmSettings settings;
    settings.metronome.tempo = 90;
    ASSERT_TRUE (settings.save (file));

    settings.metronome.tempo = 150;
    {
        const test::FullDisk disk (100);
        EXPECT_FALSE (settings.save (file));
    }

    EXPECT_EQ (vyr::RhythmSettings::load (file).metronome.tempo, 90);
    const auto texts = services.takeMessageTexts();
    ASSERT_EQ (texts.size(), 1u);
    EXPECT_TRUE (texts[0].endsWith (file.getFullPathName())) << texts[0];
}

TEST_F (RhythmScreen, ThePageShowsTheMetronomeTheDrumsAndTheBeat)
{
    auto& page = openPage();
    test::TestWindow window ({ 100, 100, 1000, 300 });
    window.add (page, { 0, 0, 1000, 300 });
    test::handleScreenEvents();
    test::takeSnapshot (page, "rhythm-panel-metronome");

    page.toggleDrums();
    test::deliverPostedMessages();
    test::handleScreenEvents();
    ASSERT_TRUE (page.isRunning());
    auto* indicator = page.getBeatIndicator();
    ASSERT_NE (indicator, nullptr);
    EXPECT_EQ (indicator->getBeatsPerBar(), player->getPattern().beatsPerBar);
    test::takeSnapshot (page, "rhythm-panel-drums");

    // A groove in 12/8 gets a display of its own shape.
    const auto library = vyr::VyrRhythmPatterns::getInstance();
    for (const auto& type : library->getTypes())
        for (const auto& category : type->categories)
            for (const auto& groove : category->patterns)
                if (groove->beatsPerBar == 12 && groove->beatUnit == 8 && type->id == VyrRhythmPattern::drumsType)
                {
                    page.selectPattern (groove->id);
                    player->setPattern (page.getCurrentSettings());
                    test::deliverPostedMessages();
                    ASSERT_NE (page.getBeatIndicator(), nullptr);
                    EXPECT_EQ (page.getBeatIndicator()->getBeatsPerBar(), 12);
                    EXPECT_TRUE (page.getBeatIndicator()->getMask().endsWith ("--"));
                    test::handleScreenEvents();
                    test::takeSnapshot (page, "rhythm-panel-12-8");
                    page.stopTool();
                    test::deliverPostedMessages();
                    EXPECT_EQ (page.getBeatIndicator(), nullptr);
                    return;
                }

    ADD_FAILURE() << "no groove in 12/8";
}

} // namespace
