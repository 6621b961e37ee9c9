#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>

namespace vyr
{

/** The one callback that the audio device manager calls: it runs the transport and the tools, sums what they play,
    applies the master gain and measures the level of each output channel.

    Callbacks are added and removed on the message thread; a callback added while the device runs is started first.
    The levels and the master gain may be read and set from any thread.
*/
class OutputMixer : public juce::AudioIODeviceCallback
{
public:
    /** The peaks fall by this factor with every sample. */
    static constexpr float peakDecayPerSample = 0.99992f;
    static constexpr int clipHoldMilliseconds = 2000;
    static constexpr int gainRampSamples = 2205;
    static constexpr int maxMeteredChannels = 8;

    OutputMixer();
    ~OutputMixer() override;

    /** The recorder comes first, so that it hears each block before the others play it. */
    void addCallback (juce::AudioIODeviceCallback*, bool first = false);
    void removeCallback (juce::AudioIODeviceCallback*);

    /** Linear. The output glides to a new gain over gainRampSamples. */
    float getMasterGain() const noexcept { return targetGain.load(); }
    void setMasterGain (float gain) noexcept;

    /** Linear, of the signal as it leaves: 0 and no clip for a channel that the device does not have. */
    float getLevel (int channel, bool& clipped) const noexcept;

    //==============================================================================
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice*) override;
    void audioDeviceStopped() override;
    void audioDeviceError (const juce::String& message) override;

private:
    struct ChannelMeter
    {
        std::atomic<float> peak { 0.0f };
        std::atomic<juce::uint32> lastClipTime { 0 };
        std::atomic<bool> hasClipped { false };
    };

    juce::Array<juce::AudioIODeviceCallback*> getCallbacks() const;
    void applyMasterGain (float* const* outputs, int numOutputs, int numSamples) noexcept;
    void measure (float* const* outputs, int numOutputs, int numSamples) noexcept;

    juce::CriticalSection callbackLock; // guards the list and the scratch buffer against the audio thread
    juce::Array<juce::AudioIODeviceCallback*> callbacks;

    /** Held through each start and stop of the device and each change of the list, so that every callback is started
        and stopped once. Never taken by the audio callback.
    */
    juce::CriticalSection deviceStateLock;
    juce::AudioIODevice* runningDevice = nullptr; // under both locks to write, either to read
    juce::AudioBuffer<float> scratch;

    std::atomic<float> targetGain { 1.0f };
    juce::SmoothedValue<float> gain { 1.0f };
    std::array<ChannelMeter, maxMeteredChannels> meters;
    std::atomic<int> numMeteredChannels { 0 };

    JUCE_DECLARE_NON_COPYABLE (OutputMixer)
};

} // namespace vyr
