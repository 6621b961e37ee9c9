#pragma once

#include "support/FakeAudioDevice.h"
#include "ui/mainwindow/VyrMain.h"

namespace test
{

/** The product's application base in the test's home, initialised, and closed in order when it goes. Declare it
    before the windows. The program must link vorda_ui_mainwindow. Its audio device manager offers the system's
    device types, or else the tests' own.
*/
struct ProductApp : vyr::VyrMain
{
    explicit ProductApp (bool withFakeAudio = false)
        : VyrMain ({ vyr::getEngineMidiCommands, nullptr }),
          fakeAudio (withFakeAudio)
    {
        initialise();
    }

    ~ProductApp() override
    {
        closeApplication();
        shutdown();
    }

    std::unique_ptr<juce::AudioDeviceManager> createAudioDeviceManager() override
    {
        return fakeAudio ? makeFakeAudioDeviceManager() : VyrMain::createAudioDeviceManager();
    }

    const bool fakeAudio;
};

} // namespace test
