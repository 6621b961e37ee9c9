// The rhythm player's audio thread and device side.

#include "tools/rhythm/VyrRhythmPlayer.h"

namespace vyr
{

namespace
{
constexpr double gainRampSeconds = 0.05;

juce::Reverb::Parameters roomOf (float amount)
{
    juce::Reverb::Parameters parameters;
    parameters.roomSize = 0.5f;
    parameters.damping = 1.0f;
    parameters.wetLevel = 0.3f * amount;
    parameters.dryLevel = 0.43f;
    parameters.width = 0.7f;
    parameters.freezeMode = 0.0f;
    return parameters;
}
} // namespace

void VyrRhythmPlayer::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs,
                                                        int outputChannels, int numSamples,
                                                        const juce::AudioIODeviceCallbackContext&)
{
    if (outputChannels <= 0 || numSamples <= 0)
        return;

    const bool off = outputOff.load();
    juce::AudioBuffer<float> block (outputs, outputChannels, numSamples);

    midi.clear();
    collector.removeNextBlockOfMessages (midi, numSamples);

    renderChannels (block);
    eq.process (block);
    applyRoom (block);

    if (recorder != nullptr && ! off)
        tapRecorder (block);

    for (int channel = std::min (outputChannels, levelWatcher->getNumChannels()); --channel >= 0;)
        levelWatcher->pushChannel (block.getReadPointer (channel), numSamples, channel);

    if (off)
        block.clear();
}

void VyrRhythmPlayer::renderChannels (juce::AudioBuffer<float>& block) noexcept
{
    const juce::ScopedLock sl (renderLock);

    if (renderList.empty())
    {
        block.clear();
        return;
    }

    for (auto& channel : renderList)
    {
        const juce::ScopedLock processing (channel->getCallbackLock());

        if (channel->isSuspended())
            block.clear();
        else
            channel->processBlock (block, midi);
    }

    leftGain.applyGain (block.getWritePointer (0), block.getNumSamples());

    if (block.getNumChannels() >= 2)
        rightGain.applyGain (block.getWritePointer (1), block.getNumSamples());
}

void VyrRhythmPlayer::applyRoom (juce::AudioBuffer<float>& block) noexcept
{
    if (const auto amount = reverbAmount.load(); amount != appliedReverbAmount)
    {
        reverb.setParameters (roomOf (amount));
        appliedReverbAmount = amount;
    }

    if (reverbResetPending.exchange (false))
        reverb.reset();

    if (! reverbOn.load())
        return;

    if (block.getNumChannels() >= 2)
        reverb.processStereo (block.getWritePointer (0), block.getWritePointer (1), block.getNumSamples());
    else
        reverb.processMono (block.getWritePointer (0), block.getNumSamples());
}

void VyrRhythmPlayer::tapRecorder (juce::AudioBuffer<float>& block) noexcept
{
    if (block.getNumChannels() >= 2)
    {
        juce::AudioBuffer<float> stereo (block.getArrayOfWritePointers(), 2, block.getNumSamples());
        recorder->tap (stereo, AudioTap::Stage::rhythm, 0);
        return;
    }

    // The recorder takes two channels: a mono device's one goes to both, in pieces of the scratch's length.
    for (int offset = 0; offset < block.getNumSamples();)
    {
        const auto length = std::min (block.getNumSamples() - offset, recorderPiece.getNumSamples());
        if (length <= 0)
            return;

        for (int side = 0; side < 2; ++side)
            recorderPiece.copyFrom (side, 0, block, 0, offset, length);

        juce::AudioBuffer<float> piece (recorderPiece.getArrayOfWritePointers(), 2, length);
        recorder->tap (piece, AudioTap::Stage::rhythm, offset);
        offset += length;
    }
}

void VyrRhythmPlayer::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const auto rate = device->getCurrentSampleRate();
    const auto block = device->getCurrentBufferSizeSamples();
    const auto ins = device->getActiveInputChannels().countNumberOfSetBits();
    const auto outs = device->getActiveOutputChannels().countNumberOfSetBits();

    collector.reset (rate);
    eq.setSampleRate (rate);

    const juce::ScopedLock sl (renderLock);
    sampleRate = rate;
    blockSize = block;
    numInputs = ins;
    numOutputs = outs;
    midi.ensureSize (4096);
    recorderPiece.setSize (2, std::max (block, 1), false, false, true);

    for (auto* gain : { &leftGain, &rightGain })
    {
        const auto target = gain->getTargetValue();
        gain->reset ((int) std::floor (gainRampSeconds * rate));
        gain->setCurrentAndTargetValue (target);
    }

    reverb.setSampleRate (rate);
    reverb.reset();
    appliedReverbAmount = -1.0f;

    for (auto& channel : renderList)
    {
        if (channel->prepared)
            channel->releaseResources();
        channel->prepared = false;
        prepareChannel (*channel);
    }
}

void VyrRhythmPlayer::audioDeviceStopped()
{
    const juce::ScopedLock sl (renderLock);

    for (auto& channel : renderList)
        if (channel->prepared)
            channel->releaseResources(), channel->prepared = false;

    sampleRate = 0.0;
    blockSize = 0;
    levelWatcher->resetLevels();
    reverb.reset();
}

} // namespace vyr
