#include "app/OnlineUtils.h"
#include "e2e/PluginHost.h"
#include "e2e/Program.h"
#include "online/FakeForum.h"
#include "online/ForumManager.h"
#include "plugin/PluginState.h"
#include "support/HeadlessEngine.h"
#include "support/Presets.h"
#include "support/ScopedEnvironment.h"
#include "support/Screen.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using test::PluginHost;

constexpr float amplitude = 0.02f;
constexpr double frequency = 500.0;
constexpr auto projectVariable = "VORDA_TEST_PROJECT";
constexpr int boostParameter = 3; // "Param 3"; the first is the input level

// Where the booster's knob and its lamp are in an editor of this size.
constexpr PluginState::EditorSize editorSize { 1100, 820 };
const juce::Point<int> knob { 444, 525 };
const juce::Rectangle<int> lamp { 400, 552, 32, 22 };
const juce::Rectangle<int> knobArea { 404, 485, 80, 80 };
// The side bar's "Online" tab, the browser's first row and its way back.
const juce::Point<int> onlineTab { 14, 172 }, firstOnlineRow { 420, 456 }, returnToEditor { 97, 23 };

/** A booster of 24 dB at most, on the third knob when it is bound, and an output level of -6 dB. */
juce::MemoryBlock makeChunk (int boostStep, bool bound = true)
{
    const auto booster = test::makeEffect (EffectTypeId::gain, { boostStep });

    if (bound)
        booster->setAssignment (AssignmentList::automation, 0, 2, 0.0, 1.0);

    juce::MemoryBlock chunk;
    PluginState {
        test::makePreset ({ booster })->writeRawData(),
        editorSize,
        { { InputMode::both, 1.0f, juce::Decibels::decibelsToGain (-6.0f), 0.0f } }
    }.appendTo (chunk);
    return chunk;
}

/** In dB, once the chain has settled on the last change. */
double measureGain (juce::AudioPluginInstance& plugin)
{
    const auto length = static_cast<int> (plugin.getSampleRate() / 4);
    const auto tone = test::sine (frequency, amplitude, length, plugin.getSampleRate());
    const auto output = test::playBlocks (plugin, { tone, tone }, test::randomBlockLengths (length, 256));
    const auto settled = test::skip (output.right, length / 2);
    return test::levelAtDb ({ settled.begin(), settled.end() }, frequency, plugin.getSampleRate())
           - test::toDb (amplitude);
}

bool hasGain (juce::AudioPluginInstance& plugin, double decibels)
{
    return std::abs (measureGain (plugin) - decibels) < 0.1;
}

/** The booster's gain in dB, less the output level, for a value of its knob. */
double boostFor (float value)
{
    return 24.0 * value - 6.0;
}

bool reachesGain (juce::AudioPluginInstance& plugin, double decibels)
{
    return test::waitUntil ([&] { return hasGain (plugin, decibels); });
}

/** What the host hears from a parameter: the values the plug-in reports and its gestures. */
struct Reports final : juce::AudioProcessorParameter::Listener
{
    explicit Reports (juce::AudioProcessorParameter& watched) : parameter (watched) { parameter.addListener (this); }
    ~Reports() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float value) override { values.push_back (value); }
    void parameterGestureChanged (int, bool starting) override { gestures.push_back (starting); }

    juce::AudioProcessorParameter& parameter;
    std::vector<float> values;
    std::vector<bool> gestures;
};

/** The plug-in's editor in a window of the host's own, as a host shows it. */
class HostWindow
{
public:
    HostWindow (juce::AudioPluginInstance& instance, juce::Point<int> topLeft)
        : plugin (instance),
          editor (plugin.createEditorIfNeeded())
    {
        if (editor == nullptr)
            throw std::runtime_error ("The plug-in has no editor");

        editor->setTopLeftPosition (topLeft);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);

        // The first editor of a process builds every screen and picture, which takes long on a loaded machine.
        if (! test::waitUntil ([this] { return test::knowsItsPlace (*editor) && hasDrawnItsChain(); },
                               std::chrono::seconds (90)))
        {
            const auto state = juce::String (test::knowsItsPlace (*editor) ? "at its place" : "not where it thinks")
                               + ", " + (hasDrawnItsChain() ? "drawn" : "not drawn") + ", at "
                               + editor->getScreenPosition().toString();
            throw std::runtime_error ("The plug-in's editor does not appear: " + state.toStdString());
        }
    }

    ~HostWindow() { plugin.editorBeingDeleted (editor.get()); }

    juce::AudioProcessorEditor& operator*() const { return *editor; }

    test::Spot spot (juce::Point<int> local) const { return { *editor, local }; }

    juce::Image grab (juce::Rectangle<int> local, const juce::String& name = {}) const
    {
        return test::grabScreen (local + editor->getScreenPosition(), name);
    }

    bool showsTheSame (juce::Rectangle<int> local, const juce::Image& expected) const
    {
        return isSame (grab (local), expected);
    }

    /** Waits for the panels to finish sliding. */
    void settle() const
    {
        auto before = grab (editor->getLocalBounds());

        for (int i = 0; i < 40; ++i)
        {
            test::letTimePass (250);
            auto now = grab (editor->getLocalBounds());

            if (isSame (now, before))
                return;

            before = now;
        }

        throw std::runtime_error ("The plug-in's editor does not come to rest");
    }

private:
    static bool isSame (const juce::Image& image, const juce::Image& expected)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != expected.getPixelAt (x, y))
                    return false;

        return true;
    }

    bool hasDrawnItsChain() const
    {
        const auto image = grab ({ 0, 0, 40, 40 });
        return image.getPixelAt (20, 20) != juce::Colours::black;
    }

    juce::AudioPluginInstance& plugin;
    const std::unique_ptr<juce::AudioProcessorEditor> editor;
};

TEST (HostedEditor, ABoundKnobShowsItsLampFollowsAutomationAndReportsOnlyTheUsersMoves)
{
    test::ScopedLook look;
    test::WindowManager windowManager;
    PluginHost host;
    const auto plugin = host.load();
    auto& parameter = *plugin->getParameters()[boostParameter];
    PluginHost::setChunk (*plugin, makeChunk (25, false));

    juce::MemoryBlock saved;
    juce::Image lit;
    {
        const HostWindow window (*plugin, { 40, 40 });
        EXPECT_EQ ((*window).getWidth(), editorSize.width);
        EXPECT_EQ ((*window).getHeight(), editorSize.height);
        window.settle();
        const auto unlit = window.grab (lamp);
        const auto knobLabel = window.grab (lamp.translated (lamp.getWidth(), 0));

        PluginHost::setChunk (*plugin, makeChunk (25));
        ASSERT_TRUE (test::waitUntil ([&] { return ! window.showsTheSame (lamp, unlit); }));
        window.settle();
        EXPECT_TRUE (window.showsTheSame (lamp.translated (lamp.getWidth(), 0), knobLabel));
        window.grab ({ 0, 0, editorSize.width, editorSize.height }, "hosted-editor");

        Reports reports (parameter);
        parameter.setValue (0.5f);
        ASSERT_TRUE (reachesGain (*plugin, boostFor (0.5f)));
        test::letTimePass (300);
        EXPECT_TRUE (reports.values.empty()) << "echoed " << reports.values.back();

        test::turnWheel (window.spot (knob), 4);
        ASSERT_TRUE (test::waitUntil ([&] { return ! reports.values.empty() && reports.gestures.size() % 2 == 0; }));
        const auto moved = reports.values.back();
        EXPECT_GT (moved, 0.5f);
        EXPECT_EQ (parameter.getValue(), moved);
        EXPECT_TRUE (reachesGain (*plugin, boostFor (moved)));
        window.settle();
        lit = window.grab (lamp);

        // What the host plays back of the move is not reported again.
        const auto numReports = reports.values.size();
        parameter.setValue (moved);
        EXPECT_TRUE (hasGain (*plugin, boostFor (moved)));
        test::letTimePass (300);
        EXPECT_EQ (reports.values.size(), numReports);

        // The host makes the window larger, and closes it.
        (*window).setSize (editorSize.width + 60, editorSize.height + 40);
        test::letTimePass (300);
    }

    EXPECT_TRUE (hasGain (*plugin, boostFor (parameter.getValue())));
    saved = PluginHost::getChunk (*plugin);
    const auto state = PluginState::read ({ static_cast<const std::uint8_t*> (saved.getData()), saved.getSize() });
    EXPECT_EQ (state.editorSize, (PluginState::EditorSize { editorSize.width + 60, editorSize.height + 40 }));
    EXPECT_NE (state.preset, nullptr);

    // A new process opens the saved project.
    const auto folder = test::getHome().getChildFile ("project");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (folder.getChildFile ("chunk").replaceWithData (saved.getData(), saved.getSize()));
    ASSERT_TRUE (folder.getChildFile ("value").replaceWithText (juce::String (parameter.getValue(), 6)));
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (lit, png));
    ASSERT_TRUE (folder.getChildFile ("lamp.png").replaceWithData (png.getData(), png.getDataSize()));

    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    const test::ScopedEnvironment project (projectVariable, folder.getFullPathName());
    test::Program reopening (
        { self, "--gtest_also_run_disabled_tests", "--gtest_filter=HostedEditor.DISABLED_ReopensTheSavedProject" });
    EXPECT_EQ (reopening.waitForExitCode(), 0);
    // A filter that matches no test also ends with 0.
    EXPECT_TRUE (folder.getChildFile ("reopened").existsAsFile());
}

TEST (HostedEditor, TwoInstancesWithOpenEditorsKeepToThemselves)
{
    test::ScopedLook look;
    test::WindowManager windowManager;
    PluginHost host;
    const auto first = host.load(), second = host.load();

    for (auto* plugin : { first.get(), second.get() })
        PluginHost::setChunk (*plugin, makeChunk (25));

    // Side by side, the second over the right of the first, but not over its knob.
    const HostWindow left (*first, { 0, 40 }), right (*second, { 800, 200 });
    left.settle();
    right.settle();

    auto& firstBoost = *first->getParameters()[boostParameter];
    auto& secondBoost = *second->getParameters()[boostParameter];
    Reports firstReports (firstBoost), secondReports (secondBoost);

    firstBoost.setValue (0.5f);
    ASSERT_TRUE (reachesGain (*first, boostFor (0.5f)));
    EXPECT_TRUE (hasGain (*second, boostFor (0.25f)));

    test::turnWheel (right.spot (knob), 4);
    ASSERT_TRUE (test::waitUntil ([&] { return ! secondReports.values.empty(); }));
    EXPECT_TRUE (reachesGain (*second, boostFor (secondBoost.getValue())));
    EXPECT_GT (secondBoost.getValue(), 0.25f);
    EXPECT_TRUE (hasGain (*first, boostFor (0.5f)));
    EXPECT_TRUE (firstReports.values.empty());

    test::grabScreen ({ 0, 0, 1920, 1080 }, "hosted-editors-side-by-side");
    // The user clicks into the first window before turning its knob.
    const auto numSecondReports = secondReports.values.size();
    test::click (left.spot ({ 600, 330 }));
    test::turnWheel (left.spot (knob), -4);
    ASSERT_TRUE (test::waitUntil ([&] { return ! firstReports.values.empty(); }));
    EXPECT_EQ (secondReports.values.size(), numSecondReports);
    EXPECT_LT (firstBoost.getValue(), 0.5f);
    EXPECT_TRUE (reachesGain (*first, boostFor (firstBoost.getValue())));
}

TEST (HostedEditor, AnEditThatWasNotSavedSurvivesClosingTheEditor)
{
    test::ScopedLook look;
    test::WindowManager windowManager;
    PluginHost host;
    const auto plugin = host.load();
    PluginHost::setChunk (*plugin, makeChunk (25, false));
    ASSERT_TRUE (reachesGain (*plugin, boostFor (0.25f)));

    juce::Image edited;
    double editedGain = 0.0;
    {
        const HostWindow window (*plugin, { 40, 40 });
        window.settle();
        const auto before = window.grab (knobArea);
        test::turnWheel (window.spot (knob), 4);
        ASSERT_TRUE (test::waitUntil ([&] { return measureGain (*plugin) > boostFor (0.25f) + 0.3; }));
        editedGain = measureGain (*plugin);
        window.settle();
        edited = window.grab (knobArea);
        ASSERT_FALSE (window.showsTheSame (knobArea, before));
    }

    EXPECT_TRUE (hasGain (*plugin, editedGain));

    const HostWindow reopened (*plugin, { 40, 40 });
    reopened.settle();
    reopened.grab ({ 0, 0, editorSize.width, editorSize.height }, "hosted-editor-reopened-with-an-edit");
    EXPECT_TRUE (reopened.showsTheSame (knobArea, edited));
    EXPECT_TRUE (hasGain (*plugin, editedGain));

    // And the project that the host saves keeps it.
    const auto other = host.load();
    PluginHost::setChunk (*other, PluginHost::getChunk (*plugin));
    EXPECT_TRUE (reachesGain (*other, editedGain));
}

TEST (HostedEditor, TheOnlineTabListsTheSitesPresetsAndTheChosenOneIsHeardUntilTheBrowserCloses)
{
    // A shared preset of a known gain: the booster's knob at 0.5.
    const auto shared = test::presetFileBytes (test::makePreset ({ test::makeEffect (EffectTypeId::gain, { 50 }) }));
    test::FakeForum forum;
    forum.acceptAnyLogin();
    forum.shareAPresetBesideABrokenOne ("Loud", shared);

    // The plug-in reads the settings of the user, whose home the test has made, from a folder of its own.
    const auto settingsFile = test::getHome().getChildFile (".config/Brisko/Korvane Vorda Plugin/_app.cfg");
    settingsFile.getParentDirectory().createDirectory();
    {
        juce::PropertiesFile settings (settingsFile, {});
        settings.setValue (cmn::OnlineUtils::siteAddressKey, forum.getAddress());
        settings.setValue (cmn::ForumManager::clientKeySetting, "0123456789abcdef0123456789abcdef");
        ASSERT_TRUE (settings.save());
    }

    test::ScopedLook look;
    test::WindowManager windowManager;
    PluginHost host;
    const auto plugin = host.load();
    PluginHost::setChunk (*plugin, makeChunk (25, false));
    ASSERT_TRUE (reachesGain (*plugin, boostFor (0.25f)));

    const HostWindow window (*plugin, { 40, 40 });
    window.settle();
    test::click (window.spot (onlineTab));
    ASSERT_TRUE (test::waitUntil ([&] { return forum.requests ("attachment_data").size() >= 2; }));
    window.settle();
    window.grab ({ 0, 0, editorSize.width, editorSize.height }, "hosted-online-browser");

    // The browser starts on an empty chain, at the output level alone.
    EXPECT_TRUE (reachesGain (*plugin, -6.0));

    test::click (window.spot (firstOnlineRow));
    EXPECT_TRUE (reachesGain (*plugin, boostFor (0.5f)));
    window.settle();
    window.grab ({ 0, 0, editorSize.width, editorSize.height }, "hosted-online-browser-selected");

    // Leaving brings back the cell as it was.
    test::click (window.spot (returnToEditor));
    EXPECT_TRUE (reachesGain (*plugin, boostFor (0.25f)));
    EXPECT_EQ (forum.requests ("get_threads").size(), 1u);
}

/** Run by ABoundKnobShowsItsLamp... in a process of its own, on the project that it has left in the home folder. */
TEST (HostedEditor, DISABLED_ReopensTheSavedProject)
{
    const juce::File folder (juce::SystemStats::getEnvironmentVariable (projectVariable, {}));
    juce::MemoryBlock chunk;
    ASSERT_TRUE (folder.getChildFile ("chunk").loadFileAsData (chunk));
    const auto value = folder.getChildFile ("value").loadFileAsString().getFloatValue();
    const auto lit = juce::ImageFileFormat::loadFrom (folder.getChildFile ("lamp.png"));

    test::ScopedLook look;
    test::WindowManager windowManager;
    PluginHost host;
    const auto plugin = host.load();
    auto& parameter = *plugin->getParameters()[boostParameter];
    PluginHost::setChunk (*plugin, chunk);
    EXPECT_NEAR (parameter.getValue(), value, 1e-5f);
    EXPECT_TRUE (reachesGain (*plugin, boostFor (value)));

    const HostWindow window (*plugin, { 40, 40 });
    window.settle();
    EXPECT_EQ ((*window).getWidth(), editorSize.width + 60);
    EXPECT_EQ ((*window).getHeight(), editorSize.height + 40);

    // The knob has its place at the first size.
    (*window).setSize (editorSize.width, editorSize.height);
    window.settle();
    EXPECT_TRUE (window.showsTheSame (lamp, lit));

    parameter.setValue (1.0f);
    EXPECT_TRUE (reachesGain (*plugin, boostFor (1.0f)));
    EXPECT_TRUE (folder.getChildFile ("reopened").create());
}

} // namespace
