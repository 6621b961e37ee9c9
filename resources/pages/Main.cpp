// A tool of the build: vorda-quick-start-pages <folder> takes pictures of the program's own screens, each with a
// caption below it, for the quick-start wizard. It runs the real window content offscreen, in a home folder of its own
// and with no audio device, so that the pictures come out the same every time.

#include "base/VyrCommands.h"
#include "standalone/VyrStandaloneMain.h"
#include "ui/chain/VyrChainEditor.h"
#include "ui/editor/VyrLeftSideBar.h"
#include "ui/mainwindow/VyrClientWnd.h"
#include "widgets/look/BaseLookAndFeel.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace
{
namespace commands = vyr::commands;

/** The size of the window that the pictures are taken of, and the scale at which they are painted. */
constexpr int windowWidth = 1152, windowHeight = 720;
constexpr float pictureScale = 0.625f;
constexpr int captionHeight = 52, captionMargin = 14;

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

/** A page shows the window after its action; the first shows it as it opens. */
struct Page
{
    void (*action) (vyr::VyrClientWnd&);
    const char* caption;
};

const Page pages[] {
    { [] (auto&) {}, "Play through the preset on screen: its amplifier, cabinet and pedals in a chain." },
    { [] (auto& window) { click (window, "Backing track"); },
      "Play along with a backing track, slower or faster, and loop a passage of it." },
    { [] (auto& window) { click (window, "Loop station"); },
      "Build up a song from layers in the looper, and export its mix." },
    { [] (auto& window) { click (window, "Impulses"); }, "Load your own cabinet impulses into the impulse library." },
    { [] (auto& window)
      {
          if (auto* presets = findBelow<vyr::VyrLeftSideBar> (window))
              presets->setState (cmn::BaseDockingPanel::stateExpanded, false, true);
      },
      "Pick a preset from the list, or step through them with a footswitch or the keys." },
    { [] (auto& window) { perform (window, commands::audioDevices); },
      "Choose the audio device, its rate and its buffer in the settings." },
    { [] (auto& window) { perform (window, commands::midiOptions); },
      "Give MIDI controllers to commands, presets and knobs." },
    { [] (auto& window) { perform (window, commands::help); }, "Help: the manual, updates and the community forum." },
};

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

juce::Image takePicture (vyr::VyrClientWnd& window, const juce::String& caption)
{
    const auto shot = window.createComponentSnapshot (window.getLocalBounds(), true, pictureScale);
    juce::Image page (juce::Image::RGB, shot.getWidth(), shot.getHeight() + captionHeight, true);
    juce::Graphics g (page);
    const auto& look = cmn::currentLookAndFeel();

    g.drawImageAt (shot, 0, 0);
    const juce::Rectangle<int> strip (0, shot.getHeight(), page.getWidth(), captionHeight);
    g.setColour (look.windowBackgroundColour);
    g.fillRect (strip);
    g.setColour (look.accentColour);
    g.fillRect (strip.withHeight (2));
    g.setColour (look.textColour);
    g.setFont (look.boldFont.withHeight (18.0f));
    g.drawFittedText (caption, strip.reduced (captionMargin, 4), juce::Justification::centredLeft, 2);
    return page;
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
        page.action (window);
        settle (window);

        writePng (takePicture (window, juce::translate (page.caption)),
                  folder.getChildFile ("page-" + juce::String (number++) + ".png"));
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
