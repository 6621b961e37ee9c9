#include "dsp/TunerFilter.h"

namespace cmn
{
namespace
{
constexpr auto pollIntervalMs = 20;
constexpr auto frameSize = static_cast<int> (PitchCalculator::frameSize);

void post (const juce::WeakReference<TunerInterface>& display, NoteTracker::Reading reading)
{
    juce::MessageManager::callAsync (
        [display, reading]
        {
            if (display != nullptr)
                display->update (reading.level, reading.note, reading.cents);
        });
}
} // namespace

TunerFilter::TunerFilter() : juce::Thread ("TunerThread") {}

TunerFilter::~TunerFilter()
{
    setDisplay (nullptr);
}

void TunerFilter::setDisplay (TunerInterface* newDisplay)
{
    const juce::ScopedLock lock (startLock);

    if (newDisplay != nullptr && newDisplay == display.get())
        return;

    stop();

    if (display != nullptr)
        display->removeChangeListener (this);

    display = newDisplay;
    displayIsAlive = newDisplay != nullptr ? newDisplay->alive : nullptr;
    tracker = {};
    readDisplaySettings();

    if (hasDisplay())
    {
        newDisplay->addChangeListener (this);
        start();
    }
}

void TunerFilter::prepare (double newSampleRate)
{
    const juce::ScopedLock lock (startLock);
    stop();
    sampleRate = newSampleRate;

    if (hasDisplay())
        start();
}

void TunerFilter::start()
{
    const juce::ScopedLock lock (startLock);
    stop();
    ring.reset();
    active = startThread();
}

void TunerFilter::stop()
{
    constexpr auto untilItHasEnded = -1;

    const juce::ScopedLock lock (startLock);
    active = false;
    stopThread (untilItHasEnded);
}

void TunerFilter::pushSamples (const float* left, const float* right, int count) noexcept
{
    constexpr auto pieceLength = 256;
    float sum[pieceLength];

    for (auto done = 0; done < count; done += pieceLength)
    {
        const auto length = std::min (pieceLength, count - done);
        std::transform (left + done, left + done + length, right + done, sum, std::plus());
        pushMono (sum, length);
    }
}

void TunerFilter::pushMono (const float* samples, int count) noexcept
{
    ring.write (samples, count);
}

void TunerFilter::readDisplaySettings()
{
    muteWanted = display != nullptr && display->isOutputMuted();
    referenceFrequency = display != nullptr ? display->getReferenceFrequency() : concertPitch;
}

void TunerFilter::changeListenerCallback (juce::ChangeBroadcaster*)
{
    readDisplaySettings();
}

void TunerFilter::run()
{
    PitchCalculator calculator (static_cast<float> (sampleRate));
    std::array<float, PitchCalculator::frameSize> frame;

    while (! threadShouldExit())
    {
        if (! hasDisplay())
            muteWanted = false;

        if (ring.getNumReadable() >= frameSize)
        {
            ring.read (frame.data(), frameSize);

            if (const auto reading = tracker.update (calculator.getPitch (frame), referenceFrequency))
                post (display, *reading);
        }

        wait (pollIntervalMs);
    }
}

} // namespace cmn
