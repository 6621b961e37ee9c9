// The looper's audio thread and device side, and its settings file.

#include "base/AppServices.h"
#include "models/cabsdrives/VyrNoiseReduction.h"
#include "tools/looper/LooperSettings.h"
#include "tools/looper/VyrLooper.h"

namespace vyr
{

namespace
{
constexpr double restoreToleranceSeconds = 0.001;

void applyRamp (juce::LinearSmoothedValue<float>& ramp, float target, bool jump, float* samples, int count) noexcept
{
    if (jump)
        ramp.setCurrentAndTargetValue (target);
    else
        ramp.setTargetValue (target);

    ramp.applyGain (samples, count);
}
} // namespace

//==============================================================================
void VyrLooper::tap (juce::AudioBuffer<float>& piece, Stage stage, int offset)
{
    if (stage != Stage::output || piece.getNumChannels() < 2)
        return;

    const auto count = piece.getNumSamples();
    const bool jump = jumpInputGains.exchange (false);
    applyRamp (leftInputGain, targetLeftInput, jump, piece.getWritePointer (0), count);
    applyRamp (rightInputGain, targetRightInput, jump, piece.getWritePointer (1), count);
    inputMeter->pushSamples (piece);

    const juce::ScopedLock sl (callbackLock);

    if (offset == 0)
    {
        ++tapCycles;
        captureBase = 0;
    }

    if (recordingLayer == nullptr || captureBuffer.getNumSamples() < 1)
        return;

    for (int done = 0; done < count;)
    {
        // A block longer than the device announced: what the buffer holds goes to the take before it fills again.
        if (offset + done - captureBase >= captureBuffer.getNumSamples())
        {
            if (takeRunning && capturedSamples > 0)
                appendCapture (getCaptureStart (tapCycles > looperCycles));

            captureBuffer.clear (0, capturedSamples);
            capturedSamples = 0;
            captureBase = offset + done;
        }

        const auto at = offset + done - captureBase;
        const auto room = juce::jmin (count - done, captureBuffer.getNumSamples() - at);

        for (int channel = 0; channel < 2; ++channel)
            captureBuffer.copyFrom (channel, at, piece, channel, done, room);

        capturedSamples = juce::jmax (capturedSamples, at + room);
        done += room;
    }
}

juce::int64 VyrLooper::getCaptureStart (bool inThisCycle) const noexcept
{
    // Without playback the take is the loop, and its position is what it holds so far.
    if (! playingFlag)
        return recordedSamples;

    return (inThisCycle ? playPosition.load() : previousCycleStart) + captureBase;
}

void VyrLooper::audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                                  int numOutputs, int numSamples,
                                                  const juce::AudioIODeviceCallbackContext&)
{
    for (int channel = 0; channel < numOutputs; ++channel)
        juce::FloatVectorOperations::clear (outputs[channel], numSamples);

    if (! (sampleRate > 0.0))
        return;

    const juce::ScopedLock sl (callbackLock);
    takeCapture (inputs, numInputs, numSamples);

    if (playingFlag)
    {
        renderLayers (outputs, numOutputs, numSamples);
    }
    else
    {
        if (takeRunning)
            playPosition = recordedSamples;

        restLayerMeters (numSamples);
    }

    playFadeOut (outputs, numOutputs, numSamples);

    if (outputOff)
        for (int channel = 0; channel < numOutputs; ++channel)
            juce::FloatVectorOperations::clear (outputs[channel], numSamples);

    positionSecond = (int) ((double) playPosition.load() / sampleRate);
}

void VyrLooper::takeCapture (const float* const* inputs, int numInputs, int numSamples) noexcept
{
    // The tap runs inside the transport's callback, before or after this one in a cycle. Its block belongs to the
    // loop position of the cycle it was captured in.
    if (tapCycles < looperCycles)
        looperCycles = tapCycles;

    const bool tapRanFirst = tapCycles > looperCycles;
    const auto cycleStart = playingFlag ? playPosition.load() : recordedSamples;

    if (recordingLayer != nullptr)
    {
        if (! takeRunning && armed && detectSignal (inputs, numInputs, numSamples))
        {
            armed = false;
            takeRunning = true;
            triggered = true;
        }

        if (takeRunning && capturedSamples > 0)
            appendCapture (getCaptureStart (tapRanFirst));
    }

    ++looperCycles;
    captureBuffer.clear (0, capturedSamples);
    capturedSamples = 0;
    captureBase = 0;
    previousCycleStart = cycleStart;
}

void VyrLooper::restLayerMeters (int numSamples) noexcept
{
    // The meters fall as they do after a sound, and are reset once they reach the floor.
    const juce::AudioBuffer<float> silence (silenceBuffer.getArrayOfWritePointers(), silenceBuffer.getNumChannels(),
                                            juce::jmin (numSamples, silenceBuffer.getNumSamples()));

    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    {
        if (const auto& meter = (*it)->getMeter(); meter->getAverageLevel() > 0.0)
            meter->pushSamples (silence);
        else
            meter->resetLevels();
    }
}

void VyrLooper::appendCapture (juce::int64 loopPosition) noexcept
{
    recordingLayer->appendRecorded (captureBuffer.getReadPointer (0), captureBuffer.getReadPointer (1), capturedSamples,
                                    loopPosition);
    recordedSamples += capturedSamples;
}

void VyrLooper::renderLayers (float* const* outputs, int numOutputs, int numSamples) noexcept
{
    const auto length = loopLength.load();

    if (length > 0)
        playPosition = renderRound (layers, playPosition.load() % length, length, outputs,
                                    juce::jmin (numOutputs, VyrLooperLayer::numChannels), numSamples, true);
}

juce::int64 VyrLooper::renderRound (std::span<const std::shared_ptr<VyrLooperLayer>> which, juce::int64 position,
                                    juce::int64 length, float* const* outputs, int channels, int numSamples,
                                    bool feedMeters) noexcept
{
    float* shifted[VyrLooperLayer::numChannels] {};

    // A loop shorter than the block starts again as often as the block needs.
    for (int done = 0; done < numSamples;)
    {
        const auto run = (int) juce::jmin ((juce::int64) (numSamples - done), length - position);

        for (int channel = 0; channel < channels; ++channel)
            shifted[channel] = outputs[channel] + done;

        for (const auto& layer : which)
            layer->render (position, shifted, channels, run, feedMeters);

        done += run;
        position += run;

        if (position >= length)
            position = 0;
    }

    return position;
}

void VyrLooper::fadeOut (std::span<const std::shared_ptr<VyrLooperLayer>> silenced) noexcept
{
    // Under the lock, before the layers stop sounding: what they would play from the next block's position on.
    const auto length = loopLength.load();

    if (! playingFlag || length <= 0 || silenced.empty())
        return;

    // What an earlier fade still has to play moves to the front, and this one is laid over it.
    const auto left = fadeOutEnd - fadeOutStart;

    for (int channel = 0; channel < VyrLooperLayer::numChannels; ++channel)
    {
        auto* tail = fadeOutTail.getWritePointer (channel);
        std::copy (tail + fadeOutStart, tail + fadeOutEnd, tail);
    }

    fadeOutTail.clear (left, fadeOutFrames - left);
    fadeOutSource.clear();
    fadeOutStart = 0;
    fadeOutEnd = fadeOutFrames;

    auto* const* source = fadeOutSource.getArrayOfWritePointers();
    renderRound (silenced, playPosition.load() % length, length, source, VyrLooperLayer::numChannels, fadeOutFrames,
                 false);

    // A raised cosine: it leaves the sound and reaches silence without a bend, so the fall adds no step of its own.
    for (int i = 0; i < fadeOutFrames; ++i)
    {
        const auto gain =
            0.5f * (1.0f + std::cos (juce::MathConstants<float>::pi * (float) (i + 1) / (float) fadeOutFrames));

        for (int channel = 0; channel < VyrLooperLayer::numChannels; ++channel)
            fadeOutTail.getWritePointer (channel)[i] += gain * source[channel][i];
    }
}

void VyrLooper::playFadeOut (float* const* outputs, int numOutputs, int numSamples) noexcept
{
    const auto count = juce::jmin (numSamples, fadeOutEnd - fadeOutStart);

    if (count <= 0)
        return;

    for (int channel = 0; channel < juce::jmin (numOutputs, VyrLooperLayer::numChannels); ++channel)
        juce::FloatVectorOperations::add (outputs[channel], fadeOutTail.getReadPointer (channel, fadeOutStart), count);

    fadeOutStart += count;
}

bool VyrLooper::detectSignal (const float* const* inputs, int numInputs, int numSamples) noexcept
{
    if (numInputs < 1 || inputs == nullptr || inputs[0] == nullptr)
        return false;

    const int channels = numInputs > 1 && inputs[1] != nullptr ? 2 : 1;
    const auto piece = detectBuffer.getNumSamples();
    float* const targets[] { detectBuffer.getWritePointer (0), detectBuffer.getWritePointer (1) };
    const auto threshold = signalThreshold.load();

    // A block longer than the device announced goes through the filter in pieces of the size it was prepared for.
    for (int done = 0; piece > 0 && done < numSamples; done += piece)
    {
        const auto count = juce::jmin (piece, numSamples - done);
        const float* sources[] { inputs[0] + done, inputs[channels - 1] + done, inputs[0] + done };

        if (noiseReduction != nullptr)
        {
            noiseReduction->process (noMidi, sources, targets, count);
        }
        else
        {
            juce::FloatVectorOperations::copy (targets[0], sources[0], count);
            juce::FloatVectorOperations::copy (targets[1], sources[1], count);
        }

        for (int start = 0; start + detectionPiece <= count; start += detectionPiece)
        {
            float sum = 0.0f;

            for (int channel = 0; channel < channels; ++channel)
                for (int i = 0; i < detectionPiece; ++i)
                    sum += std::abs (targets[channel][start + i]);

            if (sum / (float) (detectionPiece * channels) > threshold)
                return true;
        }
    }

    return false;
}

//==============================================================================
void VyrLooper::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const auto rate = device->getCurrentSampleRate();
    const auto block = juce::jmax (1, device->getCurrentBufferSizeSamples());
    auto reduction = std::make_unique<VyrNoiseReduction> (rate);
    reduction->prepare (rate, block);
    reduction->setParameter (0, 1.0f);
    reduction->setParameter (1, 1.0f);

    // Made here and swapped in under the lock, where nothing is allocated or freed.
    juce::AudioBuffer<float> silence (2, block), capture (2, block), detect (2, block);
    silence.clear();
    capture.clear();

    {
        const juce::ScopedLock sl (callbackLock);
        sampleRate = rate;
        blockSize = block;
        std::swap (silenceBuffer, silence);
        std::swap (captureBuffer, capture);
        std::swap (detectBuffer, detect);
        capturedSamples = 0;
        captureBase = 0;

        // The length lives in seconds; each rate gets its own count of samples.
        loopLength = loopSeconds > 0.0 ? (juce::int64) std::llround (loopSeconds * rate) : 0;
        playPosition = 0;
        fadeOutStart = fadeOutEnd = 0;

        leftInputGain.reset (rate, VyrLooperLayer::rampSeconds);
        rightInputGain.reset (rate, VyrLooperLayer::rampSeconds);
        jumpInputGains = true;
        std::swap (noiseReduction, reduction);
    }

    reduction.reset();

    std::vector<std::shared_ptr<VyrLooperLayer>> unreadable;

    for (const auto& layer : getLayers())
    {
        layer->prepare (block, rate, loopLength);

        if (rate > 0.0 && ! layer->hasAudio())
            unreadable.push_back (layer);
    }

    poster.post ([this, unreadable = std::move (unreadable)] { dropUnreadable (unreadable); });
}

void VyrLooper::dropUnreadable (const std::vector<std::shared_ptr<VyrLooperLayer>>& unreadable)
{
    prepareNextTakeFile();

    if (unreadable.empty())
        return;

    // A stored layer whose file no longer reads for this device is left out, as at a start, and its file is kept.
    juce::StringArray names;

    for (const auto& layer : unreadable)
    {
        bool removed = false;

        {
            const juce::ScopedLock sl (callbackLock);

            if (const auto found = std::find (layers.begin(), layers.end(), layer); found != layers.end())
            {
                layers.erase (found);
                removed = true;
            }
        }

        if (removed)
            names.add (layer->getFile().getFullPathName());
    }

    if (names.isEmpty())
        return;

    layersRemoved (getLayers().empty());
    reportError (TRANS ("Unable to read the loop data from _FNAME_. The layer has been removed; its file is kept.")
                     .replace ("_FNAME_", names.joinIntoString (", ")));
}

void VyrLooper::audioDeviceStopped()
{
    stop();

    std::unique_ptr<VyrNoiseReduction> reduction;

    {
        const juce::ScopedLock sl (callbackLock);
        sampleRate = 0.0;
        std::swap (noiseReduction, reduction);
    }

    inputMeter->resetLevels();

    for (const auto& layer : getLayers())
        layer->release();
}

//==============================================================================
void VyrLooper::loadSettings()
{
    settings = std::make_unique<cmn::SettingsFile> (
        cmn::AppServices::getSettingsFile (settingsName, cmn::AppServices::getSettingsFileExtension()));
    resetPosition();

    const auto seconds = settings->getDoubleValue ("looper.loop.len", 0.0);

    if (! (seconds > 0.0) || ! std::isfinite (seconds))
        return;

    startOnSignal = settings->getBoolValue ("looper.start.on.signal", false);
    const auto percent =
        settings->getDoubleValue ("looper.threshold", LooperSettings::thresholdToPercent (signalThreshold));
    signalThreshold =
        juce::jlimit (0.0001f, 0.01f, LooperSettings::percentToThreshold (std::isfinite (percent) ? percent : 0.0));
    rhythmSync = settings->getBoolValue ("looper.rhythm.sync", false);
    setInputLevel (settings->getDoubleValue ("looper.in.level", 0.0));
    setInputPan (settings->getDoubleValue ("looper.in.pan", 0.0));

    const auto entries = LooperSettings::fromXmlText (settings->getValue ("looper.layers"));

    for (const auto& entry : entries)
    {
        if (entry.file == juce::File())
            continue;

        auto layer = std::make_shared<VyrLooperLayer> (*this, entry.file);

        // A file a little shorter than the loop comes from a device at another rate.
        if (layer->getLengthSeconds() < seconds - restoreToleranceSeconds)
            continue;

        layer->setName (entry.name);
        layer->setColour (entry.colour);
        layer->setLevel (entry.level);
        layer->setPan (entry.pan);
        layer->setMute (entry.mute);
        layer->setSolo (entry.solo);
        layers.push_back (std::move (layer));
    }

    applySoloMute();

    if (! layers.empty())
    {
        loopSeconds = seconds;
        layerCounter = LooperSettings::getLargestNumber (entries);
    }
}

void VyrLooper::saveSettings()
{
    if (settings == nullptr)
        return;

    std::vector<LooperSettings::LayerSettings> entries;

    for (const auto& layer : getLayers())
        entries.push_back ({ layer->getName(), layer->getFile(), layer->getColour(), layer->getLevel(), layer->getPan(),
                             layer->isMuted(), layer->isSoloed() });

    settings->setValue ("looper.loop.len", loopSeconds.load());
    settings->setValue ("looper.start.on.signal", startOnSignal.load());
    settings->setValue ("looper.threshold", LooperSettings::thresholdToPercent (signalThreshold));
    settings->setValue ("looper.rhythm.sync", rhythmSync.load());
    settings->setValue ("looper.in.level", inputLevel);
    settings->setValue ("looper.in.pan", inputPan);
    settings->setValue ("looper.layers", LooperSettings::toXmlText (entries));
}

} // namespace vyr
