#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace test
{

/** A sound card of the tests' own: four inputs, two outputs. "Broken Interface" never opens, nor does 88.2 kHz, nor
    the second input pair at 96 kHz; "Second Interface" is a card like the first.
*/
class FakeAudioDevice final : public juce::AudioIODevice
{
public:
    explicit FakeAudioDevice (const juce::String& name) : AudioIODevice (name, "Test Audio") {}

    juce::StringArray getOutputChannelNames() override { return { "Out L", "Out R" }; }
    juce::StringArray getInputChannelNames() override { return { "In 1", "In 2", "In 3", "In 4" }; }
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 128, 256, 512 }; }
    int getDefaultBufferSize() override { return 256; }

    juce::String open (const juce::BigInteger& ins, const juce::BigInteger& outs, double sampleRate,
                       int bufferSize) override
    {
        if (getName() == "Broken Interface" || sampleRate == 88200.0 || (sampleRate == 96000.0 && ins[2]))
            return "The interface does not answer";

        inputs = ins;
        outputs = outs;
        rate = sampleRate > 0 ? sampleRate : 44100.0;
        size = bufferSize > 0 ? bufferSize : 256;
        opened = true;
        return {};
    }

    void close() override { opened = false; }
    bool isOpen() override { return opened; }
    void start (juce::AudioIODeviceCallback* callback) override { started = callback; }
    void stop() override { started = nullptr; }

    /** One block of the value on every open input, as the driver's thread would deliver it. */
    void deliver (float value, int numSamples)
    {
        std::vector<float> input (static_cast<size_t> (numSamples), value), left (input.size()), right (input.size());
        std::vector<const float*> ins (static_cast<size_t> (inputs.countNumberOfSetBits()), input.data());
        float* outs[] { left.data(), right.data() };

        if (started != nullptr)
            started->audioDeviceIOCallbackWithContext (ins.data(), static_cast<int> (ins.size()), outs,
                                                       outputs.countNumberOfSetBits(), numSamples, {});
    }

    bool isPlaying() override { return opened; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return size; }
    double getCurrentSampleRate() override { return rate; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return outputs; }
    juce::BigInteger getActiveInputChannels() const override { return inputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    juce::BigInteger inputs, outputs;
    double rate = 44100.0;
    int size = 256;
    bool opened = false;
    juce::AudioIODeviceCallback* started = nullptr;
};

class FakeAudioType final : public juce::AudioIODeviceType
{
public:
    FakeAudioType() : AudioIODeviceType ("Test Audio") {}

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool) const override
    {
        return { "Fake Interface", "Broken Interface", "Second Interface" };
    }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        return device != nullptr ? getDeviceNames (asInput).indexOf (device->getName()) : -1;
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& output, const juce::String& input) override
    {
        const auto name = output.isNotEmpty() ? output : input;
        return getDeviceNames (false).contains (name) ? new FakeAudioDevice (name) : nullptr;
    }
};

/** A device manager that offers the tests' own device type alone. Not yet initialised. */
inline std::unique_ptr<juce::AudioDeviceManager> makeFakeAudioDeviceManager()
{
    auto manager = std::make_unique<juce::AudioDeviceManager>();
    manager->addAudioDeviceType (std::make_unique<FakeAudioType>());
    return manager;
}

} // namespace test
