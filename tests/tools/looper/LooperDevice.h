#pragma once

#include "support/DeviceStub.h"
#include "support/MessageLoop.h"
#include "support/TestServices.h"
#include "tools/looper/VyrLooper.h"
#include "tools/transport/VyrTransport.h"

namespace test
{

/** One device cycle as the mixer runs it: the transport's tap on its own copy of the input (piece, resized to count
    when it has to be), then the looper's callback. */
inline void deviceCycle (vyr::VyrLooper& looper, const float* left, const float* right, int count,
                         juce::AudioBuffer<float>& piece, juce::AudioBuffer<float>& out)
{
    piece.setSize (2, count, false, false, true);
    piece.copyFrom (0, 0, left, count);
    piece.copyFrom (1, 0, right, count);
    const float* inputs[] { left, right };
    looper.tap (piece, vyr::AudioTap::Stage::output, 0);
    looper.audioDeviceIOCallbackWithContext (inputs, 2, out.getArrayOfWritePointers(), 2, count, {});
}

/** Stands in for the rhythm player, which the transport fits a first take to; it never plays. At 120 bpm a beat is
    half a second. */
struct SilentRhythm : vyr::VyrBasePlayer
{
    using VyrBasePlayer::VyrBasePlayer;

    void start() override {}
    bool isPlaying() const override { return false; }
    void stop() override {}
};

/** The application's services, and the looper of a transport whose mixer runs on a device that the test drives
    cycle by cycle. */
struct LooperDevice
{
    LooperDevice (double sampleRate, int blockSize) : device (2, 2, {}, sampleRate, blockSize), deviceBlock (blockSize)
    {
        transport->setOutputOff (false, false);
        transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, std::make_shared<SilentRhythm> (transport.get()));
        mixer.audioDeviceAboutToStart (&device);
        makeLooper();
    }

    ~LooperDevice()
    {
        dropLooper();
        transport->adoptPlayer (vyr::VyrTransport::Tool::rhythm, nullptr);
        mixer.audioDeviceStopped();
        deliverPostedMessages();
    }

    void makeLooper()
    {
        looper = std::make_shared<vyr::VyrLooper> (*transport);
        transport->adoptPlayer (vyr::VyrTransport::Tool::looper, looper);
        deliverPostedMessages();
    }

    /** As the program quits: a take that runs is kept, the files are written and the settings saved. */
    void dropLooper()
    {
        transport->adoptPlayer (vyr::VyrTransport::Tool::looper, nullptr);
        looper.reset();
    }

    /** Quits, or keeps the looper, and starts again on a device at this rate. */
    void restartAt (double newRate, bool whileTheLooperLives = false)
    {
        if (! whileTheLooperLives)
            dropLooper();

        mixer.audioDeviceStopped();
        otherDevice = std::make_unique<DeviceStub> (2, 2, juce::StringArray {}, newRate, deviceBlock);
        mixer.audioDeviceAboutToStart (otherDevice.get());

        if (! whileTheLooperLives)
            makeLooper();

        deliverPostedMessages();
    }

    TestServices services;
    juce::AudioDeviceManager devices;
    vyr::OutputMixer mixer;
    std::shared_ptr<vyr::VyrTransport> transport = std::make_shared<vyr::VyrTransport> (devices, mixer);
    DeviceStub device;
    std::unique_ptr<DeviceStub> otherDevice;
    std::shared_ptr<vyr::VyrLooper> looper;

private:
    const int deviceBlock;
};

} // namespace test
