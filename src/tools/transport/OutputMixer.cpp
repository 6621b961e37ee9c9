#include "tools/transport/OutputMixer.h"

namespace vyr
{

OutputMixer::OutputMixer()
{
    gain.reset (gainRampSamples);
}

OutputMixer::~OutputMixer()
{
    jassert (callbacks.isEmpty());
}

void OutputMixer::addCallback (juce::AudioIODeviceCallback* callback, bool first)
{
    const juce::ScopedLock stateLock (deviceStateLock);

    if (callback == nullptr || getCallbacks().contains (callback))
        return;

    if (runningDevice != nullptr)
        callback->audioDeviceAboutToStart (runningDevice);

    const juce::ScopedLock sl (callbackLock);
    callbacks.insert (first ? 0 : -1, callback);
}

void OutputMixer::removeCallback (juce::AudioIODeviceCallback* callback)
{
    const juce::ScopedLock stateLock (deviceStateLock);
    bool wasThere = false;

    {
        const juce::ScopedLock sl (callbackLock);
        wasThere = callbacks.contains (callback);
        callbacks.removeFirstMatchingValue (callback);
    }

    if (wasThere && runningDevice != nullptr)
        callback->audioDeviceStopped();
}

void OutputMixer::setMasterGain (float newGain) noexcept
{
    targetGain = std::isfinite (newGain) ? std::max (0.0f, newGain) : 1.0f;
}

float OutputMixer::getLevel (int channel, bool& clipped) const noexcept
{
    clipped = false;

    if (! juce::isPositiveAndBelow (channel, numMeteredChannels.load()))
        return 0.0f;

    const auto& meter = meters[(size_t) channel];
    clipped = meter.hasClipped
              && juce::Time::getMillisecondCounter() - meter.lastClipTime.load() < (juce::uint32) clipHoldMilliseconds;
    return meter.peak;
}

//==============================================================================
void OutputMixer::audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                                    int numOutputs, int numSamples,
                                                    const juce::AudioIODeviceCallbackContext& context)
{
    for (int channel = 0; channel < numOutputs; ++channel)
        juce::FloatVectorOperations::clear (outputs[channel], numSamples);

    {
        const juce::ScopedLock sl (callbackLock);

        // Grows only when a device delivers a longer block than it announced.
        if (scratch.getNumChannels() < numOutputs || scratch.getNumSamples() < numSamples)
            scratch.setSize (std::max (numOutputs, scratch.getNumChannels()),
                             std::max (numSamples, scratch.getNumSamples()), false, false, true);

        for (auto* callback : callbacks)
        {
            callback->audioDeviceIOCallbackWithContext (inputs, numInputs, scratch.getArrayOfWritePointers(),
                                                        numOutputs, numSamples, context);

            for (int channel = 0; channel < numOutputs; ++channel)
                juce::FloatVectorOperations::add (outputs[channel], scratch.getReadPointer (channel), numSamples);
        }
    }

    applyMasterGain (outputs, numOutputs, numSamples);
    measure (outputs, numOutputs, numSamples);
}

void OutputMixer::applyMasterGain (float* const* outputs, int numOutputs, int numSamples) noexcept
{
    gain.setTargetValue (targetGain.load());

    if (! gain.isSmoothing())
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            juce::FloatVectorOperations::multiply (outputs[channel], gain.getTargetValue(), numSamples);

        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto g = gain.getNextValue();

        for (int channel = 0; channel < numOutputs; ++channel)
            outputs[channel][i] *= g;
    }
}

void OutputMixer::measure (float* const* outputs, int numOutputs, int numSamples) noexcept
{
    const auto numMetered = std::min (numOutputs, maxMeteredChannels);
    const auto decay = std::pow (peakDecayPerSample, (float) numSamples);

    for (int channel = 0; channel < numMetered; ++channel)
    {
        auto& meter = meters[(size_t) channel];
        const auto range = juce::FloatVectorOperations::findMinAndMax (outputs[channel], numSamples);
        const auto blockPeak = std::max (-range.getStart(), range.getEnd());

        meter.peak = std::max (blockPeak, meter.peak.load() * decay);

        if (blockPeak > 1.0f)
        {
            meter.lastClipTime = juce::Time::getMillisecondCounter();
            meter.hasClipped = true;
        }
    }

    numMeteredChannels = numMetered;
}

void OutputMixer::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    const auto numOutputs = device->getActiveOutputChannels().countNumberOfSetBits();
    const juce::ScopedLock stateLock (deviceStateLock);

    {
        const juce::ScopedLock sl (callbackLock);
        scratch.setSize (std::max (1, numOutputs), std::max (1, device->getCurrentBufferSizeSamples()));
        gain.setCurrentAndTargetValue (targetGain.load());
        runningDevice = device;
    }

    for (auto& meter : meters)
        meter.peak = 0.0f;

    for (auto* callback : getCallbacks())
        callback->audioDeviceAboutToStart (device);
}

juce::Array<juce::AudioIODeviceCallback*> OutputMixer::getCallbacks() const
{
    // The device may start and stop on a thread of its own.
    const juce::ScopedLock sl (callbackLock);
    return callbacks;
}

void OutputMixer::audioDeviceStopped()
{
    const juce::ScopedLock stateLock (deviceStateLock);

    for (auto* callback : getCallbacks())
        callback->audioDeviceStopped();

    const juce::ScopedLock sl (callbackLock);
    runningDevice = nullptr;
    scratch.setSize (1, 1);
    numMeteredChannels = 0;
}

void OutputMixer::audioDeviceError (const juce::String& message)
{
    for (auto* callback : getCallbacks())
        callback->audioDeviceError (message);
}

} // namespace vyr
