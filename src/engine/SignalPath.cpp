#include "engine/SignalPath.h"

#include "engine/VyrDevice.h"
#include "models/ParameterRamp.h"

namespace vyr
{
namespace
{

void restartFromSilence (juce::SmoothedValue<float>& ramp) noexcept
{
    const auto target = ramp.getTargetValue();
    ramp.setCurrentAndTargetValue (0.0f);
    ramp.setTargetValue (target);
}

void mixToMono (std::span<const float> left, std::span<const float> right, float* mono) noexcept
{
    std::ranges::transform (left, right, mono, [] (float a, float b) { return 0.5f * (a + b); });
}

int getLength (std::span<const float> samples) noexcept
{
    return static_cast<int> (samples.size());
}

} // namespace

void SignalPath::prepare (double sampleRate, int blockSize)
{
    preparedBlockSize = blockSize;
    appliedInputMode = inputMode;

    resamplerLeft.prepare (sampleRate, blockSize);
    resamplerRight.prepare (sampleRate, blockSize);
    tuner.prepare (sampleRate);

    spareChannel.resize (static_cast<size_t> (blockSize));
    monoInput.resize (static_cast<size_t> (getInternalBlockSize()));
    wetBuffer.setSize (2, getInternalBlockSize());

    for (auto* ramp : { &tunerMuteRamp, &inputRamp, &wetRamp, &outputRampLeft, &outputRampRight })
        ramp->reset (internalSampleRate, standardRampSeconds);

    restart();
}

void SignalPath::restart() noexcept
{
    resamplerLeft.reset();
    resamplerRight.reset();
    followControls();

    for (auto* ramp : { &tunerMuteRamp, &inputRamp, &wetRamp, &outputRampLeft, &outputRampRight })
        ramp->setCurrentAndTargetValue (ramp->getTargetValue());

    restartFromSilence (inputRamp);
}

void SignalPath::release()
{
    resamplerLeft.release();
    resamplerRight.release();
    tuner.stop();
}

void SignalPath::followControls() noexcept
{
    const float gain = outputGain.get(), tilt = balance;

    tunerMuteRamp.setTargetValue (tuner.isOutputMuted() ? 0.0f : 1.0f);
    inputRamp.setTargetValue (inputGain.get());
    wetRamp.setTargetValue (processingActive ? 1.0f : 0.0f);
    outputRampLeft.setTargetValue (gain * std::min (1.0f - tilt, 1.0f));
    outputRampRight.setTargetValue (gain * std::min (1.0f + tilt, 1.0f));

    if (const InputMode mode = inputMode; mode != appliedInputMode)
        changeInputMode (mode);
}

void SignalPath::changeInputMode (InputMode mode) noexcept
{
    appliedInputMode = mode;
    resamplerLeft.reset();
    resamplerRight.reset();
    restartFromSilence (outputRampLeft);
    restartFromSilence (outputRampRight);
}

//==============================================================================
void SignalPath::process (Buffer& block, const juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;
    const auto isMono = block.getNumChannels() == 1;
    followControls();

    for (int offset = 0; offset < block.getNumSamples(); offset += preparedBlockSize)
    {
        float* const channels[] { block.getWritePointer (0, offset),
                                  isMono ? spareChannel.data() : block.getWritePointer (1, offset) };
        Buffer piece (channels, 2, std::min (preparedBlockSize, block.getNumSamples() - offset));

        if (isMono)
            processMono (piece, midi, offset);
        else
            processStereo (piece, midi, offset);
    }
}

void SignalPath::processMono (Buffer& piece, const juce::MidiBuffer& midi, int offset)
{
    const auto length = static_cast<size_t> (piece.getNumSamples());
    const std::span left (piece.getWritePointer (0), length), right (piece.getWritePointer (1), length);

    std::ranges::copy (left, right.begin());
    processStereo (piece, midi, offset);
    mixToMono (left, right, left.data());
}

void SignalPath::processStereo (Buffer& piece, const juce::MidiBuffer& midi, int offset)
{
    limit (piece, inputLimit);
    feedTuner (piece);
    tunerMuteRamp.applyGain (piece, piece.getNumSamples());
    runAudition (piece, offset);
    inputRamp.applyGain (piece, piece.getNumSamples());
    feedTaps (piece, AudioTap::Stage::input, offset);

    if (auto* const playedDevice = device.load())
    {
        const auto channels = takeInput (piece);

        // A few samples at a high rate may come to none at ours.
        if (! channels.left.empty())
            runDevice (*playedDevice, channels, midi);

        giveOutput (channels, piece);
    }

    // What the taps record, and what they may scale.
    limit (piece, outputLimit);
    feedTaps (piece, AudioTap::Stage::output, offset);
    limit (piece, outputLimit);
}

void SignalPath::limit (Buffer& piece, float level) noexcept
{
    for (const auto channel : { 0, 1 })
        for (auto& sample : std::span (piece.getWritePointer (channel), static_cast<size_t> (piece.getNumSamples())))
            sample = std::isfinite (sample) ? std::clamp (sample, -level, level) : 0.0f;
}

void SignalPath::feedTuner (const Buffer& piece) noexcept
{
    if (! tuner.isActive())
        return;

    if (appliedInputMode == InputMode::both)
        tuner.pushSamples (piece.getReadPointer (0), piece.getReadPointer (1), piece.getNumSamples());
    else
        tuner.pushMono (piece.getReadPointer (appliedInputMode == InputMode::left ? 0 : 1), piece.getNumSamples());
}

void SignalPath::runAudition (Buffer& piece, int offset)
{
    auto* const store = audition.load();
    const auto state = store != nullptr ? store->getState() : Audition::State::stopped;

    if (state == Audition::State::playing)
        store->renderPlayback (piece, offset);
    else if (state == Audition::State::recording)
        store->recordBlock (piece.getReadPointer (appliedInputMode == InputMode::right ? 1 : 0),
                            piece.getReadPointer (appliedInputMode == InputMode::left ? 0 : 1), piece.getNumSamples(),
                            offset);
}

void SignalPath::feedTaps (Buffer& piece, AudioTap::Stage stage, int offset)
{
    for (auto* const tap : { recorderTap.load(), looperTap.load() })
        if (tap != nullptr)
            tap->tap (piece, stage, offset);
}

//==============================================================================
/** Both channels at the internal rate. With a single input, the other channel is a copy of it. */
SignalPath::Channels SignalPath::takeInput (Buffer& piece) noexcept
{
    const auto usesLeft = appliedInputMode != InputMode::right, usesRight = appliedInputMode != InputMode::left;

    auto left = usesLeft ? resamplerLeft.getInputBlock (piece) : std::span<float>();
    const auto right = usesRight ? resamplerRight.getInputBlock (piece) : resamplerRight.putOutputBlock (piece, left);

    if (! usesLeft)
        left = resamplerLeft.putOutputBlock (piece, right);

    const auto meter = [this] (int channel, std::span<const float> samples, bool isUsed)
    {
        if (isUsed)
            inputMeter.pushChannel (samples.data(), getLength (samples), channel);
        else
            inputMeter.resetChannel (channel);
    };

    meter (0, left, usesLeft);
    meter (1, right, usesRight);
    mixToMono (left, right, monoInput.data());

    if (auto* const store = audition.load())
        store->pushLevel (std::span (monoInput).first (left.size()));

    return { left, right };
}

void SignalPath::runDevice (VyrDevice& playedDevice, Channels channels, const juce::MidiBuffer& midi)
{
    auto *const left = channels.left.data(), *const right = channels.right.data();
    const ChainBlock block { midi, left, right, monoInput.data(), left, right, getLength (channels.left) };

    if (! wetRamp.isSmoothing())
    {
        if (wetRamp.getTargetValue() > 0.0f)
            playedDevice.process (block);

        return;
    }

    const auto wet = block.into (wetBuffer);
    playedDevice.process (wet);

    for (int i = 0; i < block.numSamples; ++i)
    {
        const auto amount = wetRamp.getNextValue();
        left[i] += amount * (wet.outLeft[i] - left[i]);
        right[i] += amount * (wet.outRight[i] - right[i]);
    }
}

void SignalPath::giveOutput (Channels channels, Buffer& piece) noexcept
{
    const auto give = [&] (int channel, std::span<float> samples, Ramp& gain)
    {
        gain.applyGain (samples.data(), getLength (samples));
        outputMeter.pushChannel (samples.data(), getLength (samples), channel);
    };

    give (0, channels.left, outputRampLeft);
    give (1, channels.right, outputRampRight);
    resamplerLeft.resampleOutputBlock (piece, getLength (channels.left), resamplerRight);
}

} // namespace vyr
