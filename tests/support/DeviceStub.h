#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace test
{

/** A sound card that is never opened: it only answers what a callback asks when it starts. */
class DeviceStub : public juce::AudioIODevice
{
public:
    DeviceStub (int ins, int outs, juce::StringArray inputNames = {}, double sampleRate = rate,
                int bufferSize = blockSize)
        : AudioIODevice ("stub", "stub"),
          numIns (ins),
          numOuts (outs),
          inputNames (std::move (inputNames)),
          currentRate (sampleRate),
          currentBlockSize (bufferSize)
    {
    }

    juce::StringArray getOutputChannelNames() override { return {}; }
    juce::StringArray getInputChannelNames() override { return inputNames; }
    juce::Array<double> getAvailableSampleRates() override { return { rate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { blockSize }; }
    int getDefaultBufferSize() override { return blockSize; }
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return currentBlockSize; }
    double getCurrentSampleRate() override { return currentRate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return mask (numOuts); }
    juce::BigInteger getActiveInputChannels() const override { return mask (numIns); }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    static constexpr double rate = 48000.0;
    static constexpr int blockSize = 256;

private:
    static juce::BigInteger mask (int count)
    {
        juce::BigInteger bits;
        bits.setRange (0, count, true);
        return bits;
    }

    const int numIns, numOuts;
    const juce::StringArray inputNames;

public:
    double currentRate;
    int currentBlockSize;
};

} // namespace test
