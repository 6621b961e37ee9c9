#include "standalone/VyrFrameWindow.h"
#include "support/MessageLoop.h"
#include "support/ProductApp.h"
#include "ui/mainwindow/VyrClientWnd.h"

#include <gmock/gmock.h>

namespace
{
class FrameWindow : public testing::Test
{
protected:
    void openFrame()
    {
        client = std::make_shared<vyr::VyrClientWnd> (*processor, app.getAppAdapter());
        ASSERT_TRUE (client->initialise());
        frame = std::make_unique<vyr::VyrFrameWindow> ("Korvane Vorda", processor, client, *transport);
    }

    test::ProductApp app;
    juce::AudioDeviceManager devices; // never opened: no format is known
    vyr::OutputMixer mixer;
    std::unique_ptr<vyr::VyrTransport> transport = std::make_unique<vyr::VyrTransport> (devices, mixer);
    std::shared_ptr<vyr::VyrDeviceManager> processor =
        std::make_shared<vyr::VyrDeviceManager> (app.getAppAdapter().getMidiCtrlManager());
    std::shared_ptr<vyr::VyrClientWnd> client;
    std::unique_ptr<vyr::VyrFrameWindow> frame;
};
} // namespace

TEST_F (FrameWindow, PlaysTheProcessorWhileItLivesAndStopsScanningWhenItGoes)
{
    openFrame();
    EXPECT_EQ (transport->getProcessor(), processor.get());
    EXPECT_TRUE (transport->isScanningMidiInputs());
    EXPECT_EQ (processor->getSampleRate(), 44100.0) << "the provisional format, until the device starts";
    EXPECT_EQ (processor->getBlockSize(), 512);

    frame.reset();
    EXPECT_EQ (transport->getProcessor(), nullptr);
    EXPECT_FALSE (transport->isScanningMidiInputs());
}

TEST_F (FrameWindow, KeepsTheScreenSaverOffOnlyWhileItLivesAndOnlyIfAsked)
{
    for (const auto prevent : { true, false })
    {
        juce::Desktop::setScreenSaverEnabled (true);
        app.getSettings().setValue ("vyr.prevent.screensaver", prevent);

        openFrame();
        EXPECT_EQ (juce::Desktop::isScreenSaverEnabled(), ! prevent);

        frame.reset();
        EXPECT_TRUE (juce::Desktop::isScreenSaverEnabled());
    }
}
