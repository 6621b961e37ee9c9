#include "tools/transport/VyrTransport.h"

#include "base/StringUtils.h"
#include "engine/VyrDeviceManager.h"
#include "tools/transport/RecordingHistoryRequest.h"

namespace vyr
{

VyrTransport::VyrTransport (juce::AudioDeviceManager& devices, OutputMixer& outputMixer)
    : deviceManager (devices),
      mixer (outputMixer)
{
    midiCollector.reset (44100.0); // MIDI may arrive before the device has started
    setOutputOff (true, false);
}

VyrTransport::~VyrTransport()
{
    setProcessor (nullptr);
    stopTimer();
    unregisterDeviceCallbacks();

    for (auto tool : { Tool::rhythm, Tool::backingTrack, Tool::recorder, Tool::looper })
        if (auto& player = getSlot (tool))
            player->removeListener (this), player.reset();
}

//==============================================================================
void VyrTransport::registerDeviceCallbacks()
{
    mixer.addCallback (this);
    deviceManager.addMidiInputDeviceCallback ({}, this);
}

void VyrTransport::unregisterDeviceCallbacks()
{
    deviceManager.removeMidiInputDeviceCallback ({}, this);
    mixer.removeCallback (this);
}

void VyrTransport::setProcessor (juce::AudioProcessor* newProcessor)
{
    if (newProcessor == processor)
        return;

    if (newProcessor != nullptr && sampleRate > 0.0 && blockSize > 0)
    {
        newProcessor->setPlayConfigDetails (numInputChannels, numOutputChannels, sampleRate, blockSize);
        newProcessor->setProcessingPrecision (juce::AudioProcessor::singlePrecision);
        newProcessor->prepareToPlay (sampleRate, blockSize);
    }

    juce::AudioProcessor* previous = nullptr;

    {
        const juce::ScopedLock sl (callbackLock);
        previous = isPrepared ? processor : nullptr;
        processor = newProcessor;
        isPrepared = true;
    }

    if (previous != nullptr)
        previous->releaseResources();
}

void VyrTransport::attachProcessor (juce::AudioProcessor* newProcessor)
{
    if (newProcessor == nullptr)
        return;

    if (auto* program = dynamic_cast<VyrDeviceManager*> (newProcessor))
        program->setTaps (dynamic_cast<AudioTap*> (recorder.get()), dynamic_cast<AudioTap*> (looper.get()));

    setProcessor (newProcessor);
}

void VyrTransport::clearProcessor()
{
    if (auto* program = dynamic_cast<VyrDeviceManager*> (processor))
        program->setTaps (nullptr, nullptr);

    setProcessor (nullptr);
}

//==============================================================================
void VyrTransport::setOutputOff (bool off, bool notify)
{
    if (off == outputOff)
        return;

    outputOff = off;
    outputOffValue = off;

    for (auto tool : { Tool::rhythm, Tool::backingTrack, Tool::recorder, Tool::looper })
        if (const auto& player = getSlot (tool))
            player->setOutputOff (off);

    if (notify)
        postToListeners ([off] (Listener& listener) { listener.outputOffChanged (off); });
}

float VyrTransport::getMasterGainDb() const
{
    return juce::Decibels::gainToDecibels (mixer.getMasterGain(), -100.0f);
}

void VyrTransport::setMasterGainDb (float dB)
{
    if (dB == getMasterGainDb())
        return;

    mixer.setMasterGain (dB > -100.0f ? std::pow (10.0f, dB * 0.05f) : 0.0f);
    postToListeners ([now = getMasterGainDb()] (Listener& listener) { listener.masterGainChanged (now); });
}

void VyrTransport::setTimeSignature (int numerator, int denominator) noexcept
{
    timeSignatureNumerator = numerator;
    timeSignatureDenominator = denominator;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> VyrTransport::getPosition() const
{
    PositionInfo position;
    position.setBpm (tempo.load());
    position.setTimeSignature (TimeSignature { timeSignatureNumerator.load(), timeSignatureDenominator.load() });
    return position;
}

juce::int64 VyrTransport::roundUpToBeat (juce::int64 samples, double rate) const noexcept
{
    const auto bpm = tempo.load();
    const auto unit = timeSignatureDenominator.load();

    // Without a rhythm player there is no beat to fit to.
    if (rhythmPlayer == nullptr || ! (rate > 0.0) || ! (bpm > 0.0) || unit <= 0)
        return samples;

    const auto beatSeconds = 240.0 / (unit * bpm);
    const auto beats = std::trunc ((double) samples / rate / beatSeconds) + 1.0;
    return (juce::int64) (beats * beatSeconds * rate);
}

//==============================================================================
void VyrTransport::adoptPlayer (Tool tool, std::shared_ptr<VyrBasePlayer> player)
{
    auto& slot = getSlot (tool);

    if (slot != nullptr)
        slot->removeListener (this);

    slot = std::move (player);

    if (slot != nullptr)
    {
        slot->setOutputOff (outputOff);
        slot->addListener (this);
    }
}

std::shared_ptr<VyrBasePlayer>& VyrTransport::getSlot (Tool tool) noexcept
{
    switch (tool)
    {
        case Tool::rhythm:
            return rhythmPlayer;
        case Tool::backingTrack:
            return backingTrackPlayer;
        case Tool::recorder:
            return recorder;
        case Tool::looper:
            break;
    }

    return looper;
}

void VyrTransport::showRecordingHistory (bool playNewest)
{
    if (auto* const history = dynamic_cast<RecordingHistoryRequest*> (recorder.get()))
        history->requestHistory (playNewest);
}

void VyrTransport::stopAllPlayers()
{
    // Every player, running or not: one that is starting has not reported yet.
    for (auto tool : { Tool::rhythm, Tool::backingTrack, Tool::recorder, Tool::looper })
        if (const auto& player = getSlot (tool))
            player->stop();
}

void VyrTransport::playerStarted (VyrBasePlayer* player)
{
    playerReported (player, true);
}

void VyrTransport::playerStopped (VyrBasePlayer* player)
{
    playerReported (player, false);
}

void VyrTransport::playerReported (VyrBasePlayer* player, bool started)
{
    struct Report
    {
        const std::shared_ptr<VyrBasePlayer>& player;
        bool& flag;
        void (Listener::*onStart)();
        void (Listener::*onStop)();
    };

    const Report reports[] {
        { rhythmPlayer, rhythmPlaying, &Listener::rhythmStarted, &Listener::rhythmStopped },
        { backingTrackPlayer, backingTrackPlaying, &Listener::backingTrackStarted, &Listener::backingTrackStopped },
        { recorder, recording, &Listener::recordingStarted, &Listener::recordingStopped },
        { looper, looperPlaying, &Listener::looperStarted, &Listener::looperStopped },
    };

    for (const auto& report : reports)
    {
        if (player == nullptr || report.player.get() != player)
            continue;

        if (std::exchange (report.flag, started) != started)
            postToListeners ([call = started ? report.onStart : report.onStop] (Listener& listener)
                             { (listener.*call)(); });
        return;
    }
}

void VyrTransport::playerStateChanged (VyrBasePlayer* player)
{
    if (player == nullptr)
        return;

    if (player == rhythmPlayer.get())
        listeners.call ([] (Listener& listener) { listener.rhythmStateChanged(); });
    else if (player == backingTrackPlayer.get())
        postToListeners ([] (Listener& listener) { listener.backingTrackStateChanged(); });
    else if (player == looper.get())
        postToListeners ([] (Listener& listener) { listener.looperStateChanged(); });
}

void VyrTransport::playerPositionChanged (VyrBasePlayer* player, int value)
{
    if (player == nullptr)
        return;

    if (player == recorder.get())
        postToListeners ([value] (Listener& listener) { listener.recordingPositionChanged (value); });
    else if (player == looper.get())
        postToListeners ([value] (Listener& listener) { listener.looperPositionChanged (value); });
}

void VyrTransport::postToListeners (std::function<void (Listener&)> notification)
{
    poster.post ([this, notification = std::move (notification)] { listeners.call (notification); });
}

//==============================================================================
void VyrTransport::audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                                     int numOutputs, int numSamples,
                                                     const juce::AudioIODeviceCallbackContext&)
{
    const bool off = outputOffValue.load();

    incomingMidi.clear();
    midiCollector.removeNextBlockOfMessages (incomingMidi, numSamples);

    {
        const juce::ScopedLock sl (callbackLock);

        if (processor != nullptr && (int) channelPointers.size() >= std::max (numInputs, numOutputs))
        {
            layOutChannels (inputs, numInputs, outputs, numOutputs, numSamples);
            juce::AudioBuffer<float> buffer (channelPointers.data(), std::max (numInputs, numOutputs), numSamples);

            const juce::ScopedLock processorLock (processor->getCallbackLock());

            if (! processor->isSuspended())
            {
                processor->processBlock (buffer, incomingMidi);

                if (! off)
                    return;
            }
        }
    }

    for (int channel = 0; channel < numOutputs; ++channel)
        juce::FloatVectorOperations::clear (outputs[channel], numSamples);
}

void VyrTransport::layOutChannels (const float* const* inputs, int numInputs, float* const* outputs, int numOutputs,
                                   int numSamples) noexcept
{
    if (numInputs > numOutputs)
    {
        // Grows only when the device's format changed without a restart.
        if (spareBuffer.getNumChannels() != numInputs - numOutputs || spareBuffer.getNumSamples() < numSamples)
            spareBuffer.setSize (numInputs - numOutputs, numSamples, false, false, true);

        for (int channel = 0; channel < numInputs; ++channel)
        {
            auto* destination =
                channel < numOutputs ? outputs[channel] : spareBuffer.getWritePointer (channel - numOutputs);
            juce::FloatVectorOperations::copy (destination, inputs[channel], numSamples);
            channelPointers[(size_t) channel] = destination;
        }

        return;
    }

    for (int channel = 0; channel < numOutputs; ++channel)
    {
        if (channel < numInputs)
            juce::FloatVectorOperations::copy (outputs[channel], inputs[channel], numSamples);
        else
            juce::FloatVectorOperations::clear (outputs[channel], numSamples);

        channelPointers[(size_t) channel] = outputs[channel];
    }
}

void VyrTransport::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    {
        const juce::ScopedLock sl (callbackLock);

        sampleRate = device->getCurrentSampleRate();
        blockSize = device->getCurrentBufferSizeSamples();
        numInputChannels = device->getActiveInputChannels().countNumberOfSetBits();
        numOutputChannels = device->getActiveOutputChannels().countNumberOfSetBits();
        midiCollector.reset (sampleRate);
        channelPointers.assign ((size_t) std::max (numInputChannels, numOutputChannels) + 2, nullptr);
        spareBuffer.setSize (std::max (1, numInputChannels - numOutputChannels), std::max (1, blockSize));

        if (auto* attached = processor)
        {
            if (isPrepared)
                attached->releaseResources();

            setProcessor (nullptr);
            setProcessor (attached);
        }

        classifyInput (*device);
    }

    postToListeners ([] (Listener& listener) { listener.audioDeviceStarted(); });
}

void VyrTransport::classifyInput (juce::AudioIODevice& device)
{
    inputIsMicrophone = cmn::StringUtils::isMicrophoneName (deviceManager.getAudioDeviceSetup().inputDeviceName);

    const auto names = device.getInputChannelNames();
    const auto active = device.getActiveInputChannels();

    for (int channel = 0; channel < names.size() && ! inputIsMicrophone; ++channel)
        inputIsMicrophone = active[channel] && cmn::StringUtils::isMicrophoneName (names[channel]);

    audioInterfaceConnected = ! inputIsMicrophone;
}

void VyrTransport::audioDeviceStopped()
{
    const juce::ScopedLock sl (callbackLock);

    if (processor != nullptr && isPrepared)
        processor->releaseResources();

    sampleRate = 0.0;
    blockSize = 0;
    isPrepared = false;
    spareBuffer.setSize (1, 1);
}

void VyrTransport::audioDeviceError (const juce::String&)
{
    // Players are stopped where their listeners live, not on the thread that found the error.
    poster.post ([this] { stopAllPlayers(); });
}

void VyrTransport::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // The collector places a message in the block by its time stamp, which an input takes from the
    // millisecond counter. A message stamped on another clock, or not at all, would land billions of
    // samples away and overflow the collector's arithmetic, so it counts as arriving now.
    const auto now = juce::Time::getMillisecondCounterHiRes() * 0.001;
    constexpr double plausibleAgeSeconds = 1.0;

    if (std::abs (message.getTimeStamp() - now) <= plausibleAgeSeconds)
    {
        midiCollector.addMessageToQueue (message);
        return;
    }

    auto restamped = message;
    restamped.setTimeStamp (now);
    midiCollector.addMessageToQueue (restamped);
}

//==============================================================================
void VyrTransport::timerCallback()
{
    juce::StringArray present;

    for (const auto& input : juce::MidiInput::getAvailableDevices())
        present.add (input.identifier);

    if (present == midiInputIdentifiers)
        return;

    for (const auto& identifier : midiInputIdentifiers)
        if (! present.contains (identifier))
            deviceManager.setMidiInputDeviceEnabled (identifier, false);

    for (const auto& identifier : present)
        if (! midiInputIdentifiers.contains (identifier))
            deviceManager.setMidiInputDeviceEnabled (identifier, true);

    midiInputIdentifiers = present;
}

} // namespace vyr
