// A tool of the build: vorda-quick-start-pages <folder> takes pictures of the program's own screens, each with a
// caption below it, for the quick-start wizard. It runs the real window content offscreen, in a home folder of its own
// and with no audio device, so that the pictures come out the same every time. Each picture frames the part of the
// window that its caption explains, near full size, so that its texts read as they do on screen.

#include "PageFrame.h"
#include "app/LobbyAudioDeviceParts.h"
#include "app/LobbyViewBase.h"
#include "base/VyrCommands.h"
#include "standalone/VyrStandaloneMain.h"
#include "tools/panel/VyrToolsManager.h"
#include "tools/trackview/VyrPlayerEditor.h"
#include "ui/chain/VyrChainEditor.h"
#include "ui/editor/PresetPageParts.h"
#include "ui/editor/VyrLeftSideBar.h"
#include "ui/editor/VyrPresetEffectsEditor.h"
#include "ui/editor/VyrRightSideBar.h"
#include "ui/lobby/VyrLobbyPageHelp.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "widgets/look/BaseLookAndFeel.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

namespace
{
namespace commands = vyr::commands;

/** The size of the window that the pictures are taken of. */
constexpr int windowWidth = 1152, windowHeight = 720;

constexpr int captionHeight = 52, captionMargin = 14;

/** The backing track that its page shows, in seconds. */
constexpr double trackSeconds = 24.0;

void click (const juce::Component& root, const juce::String& text)
{
    for (auto* child : root.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button->triggerClick();

        click (*child, text);
    }
}

void perform (vyr::VyrClientWnd& window, juce::CommandID command)
{
    window.perform (juce::ApplicationCommandTarget::InvocationInfo (command));
}

template <typename Type>
Type* findBelow (const juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* found = dynamic_cast<Type*> (child))
            return found;

        if (auto* found = findBelow<Type> (*child))
            return found;
    }

    return nullptr;
}

template <typename Type>
juce::Rectangle<int> boundsOf (const vyr::VyrClientWnd& window)
{
    const auto* part = findBelow<Type> (window);
    return part != nullptr ? window.getLocalArea (part->getParentComponent(), part->getBounds())
                           : window.getLocalBounds();
}

/** The part of the window that these children of the parent hold, scrolled to the middle of the view where it scrolls.
 */
juce::Rectangle<int> unionIn (const vyr::VyrClientWnd& window, const juce::Component& parent,
                              const std::vector<const juce::Component*>& children)
{
    juce::Rectangle<int> part;

    for (const auto* child : children)
        if (child != nullptr && child->isVisible() && ! child->getBounds().isEmpty())
            part = part.isEmpty() ? child->getBounds() : part.getUnion (child->getBounds());

    if (auto* viewport = parent.findParentComponentOfClass<juce::Viewport>())
    {
        const auto inView = viewport->getViewedComponent()->getLocalArea (&parent, part);
        const auto room = viewport->getViewedComponent()->getHeight() - viewport->getViewHeight();
        viewport->setViewPosition (
            0, juce::jlimit (0, std::max (0, room), inView.getCentreY() - viewport->getViewHeight() / 2));
    }

    return window.getLocalArea (&parent, part);
}

/** The chain's plate, with the meters at its ends and all of its effects showing. */
juce::Rectangle<int> chainOf (const vyr::VyrClientWnd& window)
{
    auto* chain = findBelow<vyr::VyrChainEditor> (window);
    const auto* page = findBelow<vyr::VyrPresetEffectsEditor> (window);

    if (chain == nullptr || page == nullptr)
        return window.getLocalBounds();

    chain->zoomToFit (true);
    return window.getLocalArea (page, page->getContentArea().reduced (vyr::presetpage::getGap()));
}

/** The device's choices, from the devices to the buffer size, with their labels. */
juce::Rectangle<int> audioDeviceChoicesOf (const vyr::VyrClientWnd& window)
{
    const auto* page = findBelow<cmn::LobbyAudioDevicesPage> (window);
    const auto* panel = page != nullptr ? page->getSettingsPanel() : nullptr;

    if (panel == nullptr)
        return boundsOf<cmn::LobbyViewBase> (window);

    std::vector<const juce::Component*> rows;

    for (const auto* child : panel->getChildren())
        if (child->getY() <= panel->getBufferSizeCombo()->getY())
            rows.push_back (child);

    return unionIn (window, *panel, rows);
}

/** The help page's texts and links. */
juce::Rectangle<int> helpOf (const vyr::VyrClientWnd& window)
{
    const auto* page = findBelow<vyr::VyrLobbyPageHelp> (window);

    if (page == nullptr)
        return boundsOf<cmn::LobbyViewBase> (window);

    juce::Rectangle<int> part;

    for (const auto* child : page->getChildren())
        if (child->isVisible() && ! child->getBounds().isEmpty())
            part = part.isEmpty() ? child->getBounds() : part.getUnion (child->getBounds());

    return window.getLocalArea (page, part.withTop (0));
}

void setState (cmn::BaseDockingPanel* panel, cmn::BaseDockingPanel::State state)
{
    if (panel != nullptr)
        panel->setState (state, false, true);
}

void expand (cmn::BaseDockingPanel* panel)
{
    setState (panel, cmn::BaseDockingPanel::stateExpanded);
}

/** Back as a new player has them, once the pages of the tools and the side bars are taken: folded under the knobs of
    the effect. */
void foldTools (vyr::VyrClientWnd& window)
{
    setState (findBelow<vyr::VyrToolsManager> (window), cmn::BaseDockingPanel::stateCollapsed);
}

/** The tools panel spans the window: in a window this wide it fits a page at the smallest scale. */
constexpr int narrowWidth = pages::fittingWidth (pages::smallestScale);

/** The settings fill the window, whose list of pages wants more room than the smallest scale leaves: at this scale
    its rows fit whole, as in the program's smallest window, and it shows no scroll bar. */
constexpr float settingsScale = 0.68f;

/** The backing track's tools span a window a little wider than the smallest scale fits, which leaves its name the
    room that the program's smallest window gives it. */
constexpr float backingTrackScale = 0.72f;

/** A page shows the window after its action, framed on the part that the caption explains, whole; the first shows
    the window as it opens. A part that spans the window is taken of a window of the page's own size, which lays it
    out narrower or lower, at a scale of its own where it must be lower still. */
struct Page
{
    void (*action) (vyr::VyrClientWnd&);
    juce::Rectangle<int> (*frame) (const vyr::VyrClientWnd&);
    const char* caption;
    int width = windowWidth, height = windowHeight;
    float smallestScale = pages::smallestScale;
};

juce::File makeBackingTrack();

const Page pages[] {
    { [] (auto&) {}, &chainOf, "Play through the preset on screen: its amplifier, cabinet and pedals in a chain." },
    { [] (auto& window)
      {
          if (auto* tools = findBelow<vyr::VyrToolsManager> (window))
              tools->openAudioFile (makeBackingTrack());
      },
      &boundsOf<vyr::VyrToolsManager>, "Play along with a backing track, slower or faster, and loop a passage of it.",
      pages::fittingWidth (backingTrackScale), windowHeight, backingTrackScale },
    { [] (auto& window) { click (window, "Loop station"); }, &boundsOf<vyr::VyrToolsManager>,
      "Build up a song from layers in the looper, and export its mix.", narrowWidth },
    // The side bars are taken while the tools are open, above them: only then do they fit a page whole.
    { [] (auto& window)
      {
          expand (findBelow<vyr::VyrRightSideBar> (window));
          click (window, "Impulses");
      },
      &boundsOf<vyr::VyrRightSideBar>, "Load your own cabinet impulses into the impulse library." },
    { [] (auto& window) { expand (findBelow<vyr::VyrLeftSideBar> (window)); }, &boundsOf<vyr::VyrLeftSideBar>,
      "Pick a preset from the list, or step through them with a footswitch or the keys." },
    { [] (auto& window)
      {
          foldTools (window);
          perform (window, commands::audioDevices);
      },
      &audioDeviceChoicesOf, "Choose the audio device, its rate and its buffer in the settings." },
    { [] (auto& window) { perform (window, commands::midiOptions); }, &boundsOf<cmn::LobbyViewBase>,
      "Give MIDI controllers to commands, presets and knobs.", pages::fittingWidth (settingsScale),
      pages::fittingHeight (settingsScale), settingsScale },
    { [] (auto& window) { perform (window, commands::help); }, &helpOf,
      "Help: the manual, updates and the community forum." },
};

/** A few bars of plucked chords with a beat under them, in the home folder. */
juce::File makeBackingTrack()
{
    constexpr double rate = 44100.0, beat = 0.5;
    constexpr double roots[] { 110.0, 146.83, 123.47, 164.81 }; // A, D, B and E, a bar each
    const auto frames = (int) (trackSeconds * rate);
    juce::AudioBuffer<float> sound (2, frames);
    sound.clear();

    for (int frame = 0; frame < frames; ++frame)
    {
        const auto t = frame / rate;
        const auto sinceBeat = std::fmod (t, beat);
        const auto root = roots[(int) (t / (4.0 * beat)) % 4];
        auto chord = 0.0;

        for (const auto interval : { 1.0, 1.25, 1.5, 2.0 })
            chord += std::sin (juce::MathConstants<double>::twoPi * root * interval * t);

        const auto kick =
            std::sin (juce::MathConstants<double>::twoPi * 55.0 * sinceBeat) * std::exp (-sinceBeat * 18.0);
        const auto accent = std::fmod (t, 4.0 * beat) < beat ? 1.0 : 0.6;
        const auto value = (float) (0.12 * chord * std::exp (-sinceBeat * 4.0) * accent + 0.5 * kick);
        sound.setSample (0, frame, value);
        sound.setSample (1, frame, value);
    }

    const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Backing track.wav");
    std::unique_ptr<juce::AudioFormatWriter> writer (
        juce::WavAudioFormat().createWriterFor (new juce::FileOutputStream (file), rate, 2, 16, {}, 0));

    if (writer == nullptr || ! writer->writeFromAudioSampleBuffer (sound, 0, frames))
        throw std::runtime_error ("cannot write the backing track");

    return file;
}

/** A silent sound card that opens at once, so that the settings show a device as they would with one. */
class QuietDevice final : public juce::AudioIODevice
{
public:
    QuietDevice() : AudioIODevice ("system", "JACK") {}

    juce::StringArray getOutputChannelNames() override { return { "playback_1", "playback_2" }; }
    juce::StringArray getInputChannelNames() override { return { "capture_1", "capture_2" }; }
    juce::Array<double> getAvailableSampleRates() override { return { 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 128 }; }
    int getDefaultBufferSize() override { return 128; }
    juce::String open (const juce::BigInteger& ins, const juce::BigInteger& outs, double, int) override
    {
        inputs = ins;
        outputs = outs;
        opened = true;
        return {};
    }
    void close() override { opened = false; }
    bool isOpen() override { return opened; }
    void start (juce::AudioIODeviceCallback* callback) override
    {
        started = callback;
        started->audioDeviceAboutToStart (this);
    }
    void stop() override
    {
        if (auto* stopped = std::exchange (started, nullptr))
            stopped->audioDeviceStopped();
    }
    bool isPlaying() override { return opened; }
    juce::String getLastError() override { return {}; }

    // As JACK's dummy driver would run.
    double getCurrentSampleRate() override { return 48000.0; }
    int getCurrentBufferSizeSamples() override { return 128; }
    int getInputLatencyInSamples() override { return 0; }
    int getOutputLatencyInSamples() override { return 0; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveInputChannels() const override { return inputs; }
    juce::BigInteger getActiveOutputChannels() const override { return outputs; }

private:
    juce::BigInteger inputs, outputs;
    bool opened = false;
    juce::AudioIODeviceCallback* started = nullptr;
};

struct QuietDeviceType final : juce::AudioIODeviceType
{
    QuietDeviceType() : AudioIODeviceType ("JACK") {}

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override { return { "system" }; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool) const override { return device != nullptr ? 0 : -1; }
    bool hasSeparateInputsAndOutputs() const override { return false; }
    juce::AudioIODevice* createDevice (const juce::String&, const juce::String&) override { return new QuietDevice; }
};

/** The program's application base with the quiet device alone. Its settings ask for nothing at the start. */
struct OffscreenProgram : vyr::VyrStandaloneMain
{
    struct QuietDevices : juce::AudioDeviceManager
    {
        void createAudioDeviceTypes (juce::OwnedArray<juce::AudioIODeviceType>& types) override
        {
            types.add (new QuietDeviceType);
        }
    };

    std::unique_ptr<juce::AudioDeviceManager> createAudioDeviceManager() override
    {
        return std::make_unique<QuietDevices>();
    }

    void settingsCreated (juce::PropertiesFile& settings) override
    {
        VyrStandaloneMain::settingsCreated (settings);
        settings.setValue ("vyr.dont.show.quick-start", true);
        settings.setValue ("vyr.audio.device.selected", true);
        settings.setValue ("check.ai.connection", false); // no sound comes in to judge the interface by
        settings.setValue ("vyr.btrack.zoom", 1);         // the whole backing track, fitted to the view
    }
};

void settle (vyr::VyrClientWnd& window)
{
    // Long enough for posted work, slides and the first meter readings, which read silence.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);
    window.switchView();

    if (auto* chain = findBelow<vyr::VyrChainEditor> (window))
        chain->hideSeasonalPicture();
}

/** A track that is being opened has its waveform drawn before its page is taken. */
void waitForTrack (vyr::VyrClientWnd& window)
{
    auto* player = findBelow<vyr::VyrPlayerEditor> (window);

    for (int wait = 0; player != nullptr && player->isShowing() && player->getTimeline() == nullptr && wait < 100;
         ++wait)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    settle (window);
}

/** Stops the tool where a page would show what the program, in a window of any size it takes, never does: a list of
    settings pages that scrolls, or a track's name squeezed past reading. */
void checkNothingIsSqueezed (const vyr::VyrClientWnd& window, const Page& page)
{
    // The window is offscreen, where no component is showing.
    const auto shown = [&window] (const juce::Component* part)
    {
        for (; part != nullptr && part != &window; part = part->getParentComponent())
            if (! part->isVisible())
                return false;

        return part == &window;
    };

    const auto stop = [&page] (const char* what)
    { throw std::runtime_error (std::string (what) + " on page \"" + page.caption + "\""); };

    if (auto* lobby = findBelow<cmn::LobbyViewBase> (window);
        shown (lobby) && lobby->getSheetList().getVerticalScrollBar().isVisible())
        stop ("the settings' list of pages scrolls");

    if (auto* player = findBelow<vyr::VyrPlayerEditor> (window); shown (player))
    {
        auto& name = player->getNameLabel();
        const auto needed = name.getFont().getStringWidthFloat (name.getText()) * name.getMinimumHorizontalScale()
                            + (float) name.getBorderSize().getLeftAndRight();

        if (name.isVisible() && (float) name.getWidth() < needed)
            stop ("the track's name does not fit");
    }
}

juce::Image takePicture (vyr::VyrClientWnd& window, const Page& page)
{
    checkNothingIsSqueezed (window, page);

    const auto part = page.frame (window).getIntersection (window.getLocalBounds());
    const auto frame = pages::frameAround (part, window.getLocalBounds(), page.smallestScale);

    if (frame.area != part)
        throw std::runtime_error ("the part of the window that page \"" + std::string (page.caption)
                                  + "\" explains is larger than a page");

    // The room round the part has the colour of the window at the part's corner, which is its background there.
    const auto shot = window.createComponentSnapshot (frame.area, true, frame.scale);
    juce::Image picture (juce::Image::RGB, pages::pictureWidth, pages::pictureHeight + captionHeight, true);
    juce::Graphics g (picture);
    const auto& look = cmn::currentLookAndFeel();

    g.fillAll (shot.getPixelAt (0, 0).withAlpha (1.0f));
    g.drawImageAt (shot, frame.position.x, frame.position.y);
    const juce::Rectangle<int> strip (0, pages::pictureHeight, picture.getWidth(), captionHeight);
    g.setColour (look.windowBackgroundColour);
    g.fillRect (strip);
    g.setColour (look.accentColour);
    g.fillRect (strip.withHeight (2));
    g.setColour (look.textColour);
    g.setFont (look.boldFont.withHeight (18.0f));
    g.drawFittedText (juce::translate (page.caption), strip.reduced (captionMargin, 4),
                      juce::Justification::centredLeft, 2);
    return picture;
}

void writePng (const juce::Image& image, const juce::File& file)
{
    juce::MemoryOutputStream png;

    if (! juce::PNGImageFormat().writeImageToStream (image, png)
        || ! file.replaceWithData (png.getData(), png.getDataSize()))
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());
}

void makePages (const juce::File& folder)
{
    OffscreenProgram program;
    program.initialise();
    auto parts = program.createClientWindow();

    if (parts.client == nullptr)
        throw std::runtime_error ("the window did not start");

    auto& window = *parts.client;
    window.setBounds (0, 0, windowWidth, windowHeight);
    window.showInitialView();

    // The device started before the transport was there to hear it, as in the program until its start-up command.
    program.getAudioDeviceManager().closeAudioDevice();
    program.getAudioDeviceManager().restartLastAudioDevice();
    parts.processor->openDevice();
    settle (window);

    folder.deleteRecursively();
    folder.createDirectory();

    for (int number = 1; const auto& page : pages)
    {
        window.setSize (page.width, page.height);
        settle (window);
        page.action (window);
        settle (window);
        waitForTrack (window);

        writePng (takePicture (window, page), folder.getChildFile ("page-" + juce::String (number++) + ".png"));
    }

    parts = {};
    program.closeApplication();
    program.shutdown();
}

/** A home folder that the run may fill, removed afterwards. */
struct PrivateHome
{
    PrivateHome()
    {
        auto path = (std::filesystem::temp_directory_path() / "vorda-pages-XXXXXX").string();

        if (mkdtemp (path.data()) == nullptr)
            throw std::runtime_error ("cannot make a home folder in " + path);

        folder = path;
        setenv ("HOME", path.c_str(), 1);

        for (const auto* wayAroundHome : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR" })
            unsetenv (wayAroundHome);
    }

    ~PrivateHome() { std::filesystem::remove_all (folder); }

    std::filesystem::path folder;
};
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "Usage: vorda-quick-start-pages <folder>\n";
        return EXIT_FAILURE;
    }

    try
    {
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
        const PrivateHome home;

        // Nothing is shown on a screen; JUCE would take a missing DISPLAY for the desktop's.
        setenv ("DISPLAY", "none", 1);
        const juce::ScopedJuceInitialiser_GUI runtime;
        makePages (folder);
        return EXIT_SUCCESS;
    }
    catch (const std::runtime_error& error)
    {
        std::cerr << "vorda-quick-start-pages: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
