// The backing-track player's device side and audio thread.

#include "tools/backingtrack/VyrAudioPlayer.h"

namespace vyr
{

void VyrAudioPlayer::prepareToPlay (int samplesPerBlock, double rate)
{
    const juce::ScopedLock stages (stageLock);
    // Unprepared until the end: a stretcher built meanwhile, for the old device or none, is not installed.
    unprepare();

    // The stages wait for their first read-ahead, which needs no lock of ours.
    if (master != nullptr)
    {
        if (resampler != nullptr && sourceSampleRate > 0.0)
            resampler->setResamplingRatio (sourceSampleRate / rate);
        master->prepareToPlay (samplesPerBlock, rate);
    }

    const juce::ScopedLock sl (lock);
    // The play head counts device frames: it keeps its place in the track across a change of rate.
    const double oldRate = sampleRate;
    if (oldRate > 0.0 && ! juce::approximatelyEqual (oldRate, rate))
        playedFrames = juce::int64 (double (playedFrames) * rate / oldRate);
    const int rampSteps = int (rate * gainRampMilliseconds / 1000.0);
    leftGain.reset (rampSteps);
    rightGain.reset (rampSteps);
    leftGain.setCurrentAndTargetValue (leftGain.getTargetValue());
    rightGain.setCurrentAndTargetValue (rightGain.getTargetValue());
    sampleRate = rate;
    blockSize = samplesPerBlock;
    stereo.setSize (2, std::max (samplesPerBlock, 1) * 2);
    if (eq != nullptr)
        eq->setSampleRate (rate);
    endReached = false;
    prepared = true;
}

void VyrAudioPlayer::releaseResources()
{
    const juce::ScopedLock stages (stageLock);
    unprepare();

    if (master != nullptr)
        master->releaseResources();
}

void VyrAudioPlayer::unprepare()
{
    {
        const juce::ScopedLock sl (lock);
        prepared = false;
        ++deviceGeneration;
    }

    // A stretcher sized for the old device goes with it, and the message thread builds the next one. A seek that
    // is using it keeps it alive and destroys it when done, so the device thread never waits for a seek; the
    // stages it pulls from are released safely under it, and give silence.
    takeStretcher().reset();
}

void VyrAudioPlayer::fadeOut (const juce::AudioSourceChannelInfo& info) noexcept
{
    const int ramp = std::min (stopFadeFrames, info.numSamples);
    for (int c = 0; c < info.buffer->getNumChannels(); ++c)
    {
        info.buffer->applyGainRamp (c, info.startSample, ramp, 1.0f, 0.0f);
        if (info.numSamples > ramp)
            info.buffer->clear (c, info.startSample + ramp, info.numSamples - ramp);
    }
}

void VyrAudioPlayer::getNextAudioBlock (const juce::AudioSourceChannelInfo& info)
{
    const bool off = outputOff;
    const juce::ScopedLock sl (lock);

    // The chain may deliver fewer channels than the device has: nothing of the device's input is left in the block.
    info.clearActiveBufferRegion();

    if (sourcePlayer.playedChannels < 2 || info.buffer->getNumChannels() < 2)
        renderMono (info, off);
    else
        renderTrack (info, off, 0);

    if (off)
        info.clearActiveBufferRegion();
}

void VyrAudioPlayer::renderMono (const juce::AudioSourceChannelInfo& info, bool off)
{
    auto& out = *info.buffer;

    for (int offset = 0; offset < info.numSamples;)
    {
        const int length = std::min (info.numSamples - offset, stereo.getNumSamples());
        if (length <= 0)
            return; // not prepared: silent

        renderTrack (juce::AudioSourceChannelInfo (&stereo, 0, length), off, offset);
        for (int side = 0; side < 2; ++side)
            out.addFrom (0, info.startSample + offset, stereo, side, 0, length, 0.5f);
        offset += length;
    }
}

void VyrAudioPlayer::renderTrack (const juce::AudioSourceChannelInfo& info, bool off, int offset)
{
    auto& out = *info.buffer;
    info.clearActiveBufferRegion();

    if (master == nullptr || stopped || ! prepared)
    {
        // A device change under playback leaves the player playing; only a stop ends in stopped.
        if (! playing)
            stopped = true;
    }
    else
    {
        int produced = info.numSamples;

        if (seeking)
            produced = 0; // silent while the stages are being reset, and the play head waits for the seek
        else if (stretcher != nullptr)
            produced = stretcher->read (info);
        else if (playbackRate != 1.0)
            produced = 0; // silent until the message thread has built the stretcher for this device
        else
            master->getNextAudioBlock (info);

        if (channels == 1)
            out.copyFrom (1, info.startSample, out, 0, info.startSample, info.numSamples);

        playedFrames += produced;

        if (! playing)
            fadeOut (info);

        if (double (playedFrames) * playbackRate > double (getTotalLength() + 1) && ! isLooping())
        {
            playing = false;
            endReached = true;
        }

        stopped = ! playing;

        if (eq != nullptr)
        {
            juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), 2, info.startSample, info.numSamples);
            eq->process (view);
        }
    }

    leftGain.applyGain (out.getWritePointer (0, info.startSample), info.numSamples);
    rightGain.applyGain (out.getWritePointer (1, info.startSample), info.numSamples);

    juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), 2, info.startSample, info.numSamples);
    if (recorder != nullptr && ! off)
        recorder->tap (view, AudioTap::Stage::backingTrack, offset);
    levelWatcher->pushSamples (view);
}

} // namespace vyr
