#pragma once

#include "base/LevelWatcher.h"
#include "dsp/ChannelResampler.h"
#include "dsp/TunerFilter.h"
#include "engine/AudioTap.h"
#include "engine/Audition.h"
#include "engine/LevelControl.h"

namespace vyr
{

class VyrDevice;

enum class InputMode
{
    both = 0,
    left = 1,
    right = 2
};

/** A stored number as the nearest mode. */
constexpr InputMode toInputMode (int number) noexcept
{
    return std::clamp (static_cast<InputMode> (number), InputMode::both, InputMode::right);
}

/** Everything that happens to a block on its way from the host to the device and back:

        input limit > tuner > audition > input gain > taps > input mode > to 44.1 kHz
                    > device > output gain and balance > to the host's rate > output limit > taps > output limit

    It is prepared and released while no block runs. Other threads steer it through its public atomics.
*/
class SignalPath
{
public:
    /** The models are voiced for this rate, and run at no other. */
    static constexpr double internalSampleRate = 44100.0;

    /** No interface delivers more than full scale: a sample beyond +6 dBFS is damage, and one that is not finite is
        taken as silence, as it would ring in the chain's filters for ever. */
    static constexpr float inputLimit = 2.0f;

    /** Whatever a chain does, nothing leaves louder than +12 dBFS, and nothing that is not finite leaves at all. */
    static constexpr float outputLimit = 4.0f;

    void prepare (double sampleRate, int blockSize);
    void release();

    /** Audio thread, between blocks. Forgets all that the conversions hold, and fades the input in again, as after
        prepare(). */
    void restart() noexcept;
    int getInternalBlockSize() const noexcept { return resamplerLeft.getInternalBlockSize(); }

    /** How many samples late the host hears its input again, by the conversions alone. */
    int getLatency() const noexcept { return resamplerLeft.getLatency(); }

    /** Audio thread. A block of any length; channels after the second are left alone. */
    void process (juce::AudioBuffer<float>& block, const juce::MidiBuffer&);

    // Gains are linear; the balance runs from -1, left, to 1.
    LevelControl inputGain { 1.0f }, outputGain { 1.0f };
    std::atomic<float> balance { 0.0f };
    std::atomic<InputMode> inputMode { InputMode::left };
    std::atomic<bool> processingActive { true };

    // Each may be null. Whoever replaces one keeps the old one alive until the current block has ended.
    std::atomic<VyrDevice*> device { nullptr };
    std::atomic<Audition*> audition { nullptr };
    std::atomic<AudioTap*> recorderTap { nullptr }, looperTap { nullptr };

    cmn::TunerFilter tuner;
    cmn::LevelWatcher inputMeter { juce::translate ("Input"), 2 }, outputMeter { juce::translate ("Output"), 2 };

private:
    using Buffer = juce::AudioBuffer<float>;
    using Ramp = juce::SmoothedValue<float>;

    struct Channels
    {
        std::span<float> left, right;
    };

    void followControls() noexcept;
    void changeInputMode (InputMode) noexcept;

    void processMono (Buffer& piece, const juce::MidiBuffer&, int offset);
    void processStereo (Buffer& piece, const juce::MidiBuffer&, int offset);
    void feedTuner (const Buffer& piece) noexcept;
    void runAudition (Buffer& piece, int offset);
    void feedTaps (Buffer& piece, AudioTap::Stage, int offset);
    static void limit (Buffer& piece, float level) noexcept;

    Channels takeInput (Buffer& piece) noexcept;
    void runDevice (VyrDevice&, Channels, const juce::MidiBuffer&);
    void giveOutput (Channels, Buffer& piece) noexcept;

    int preparedBlockSize = 0;
    InputMode appliedInputMode = InputMode::left;
    Ramp tunerMuteRamp, inputRamp, wetRamp, outputRampLeft, outputRampRight;
    cmn::ChannelResampler resamplerLeft { 0, internalSampleRate }, resamplerRight { 1, internalSampleRate };

    /** The right channel of a mono host. */
    std::vector<float> spareChannel;

    // At the internal rate.
    std::vector<float> monoInput;
    Buffer wetBuffer;
};

} // namespace vyr
