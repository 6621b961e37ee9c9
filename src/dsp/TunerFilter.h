#pragma once

#include "base/RingBuffer.h"
#include "dsp/NoteTracker.h"

#include <atomic>

namespace cmn
{

/** The tuner behind a TunerInterface. The audio thread only copies the input into a ring; the tuner's own
    thread analyses it and posts the readings to the display.

    The ring lives as long as the tuner, so starting and stopping are safe while audio runs.
*/
class TunerFilter : private juce::ChangeListener, private juce::Thread
{
public:
    TunerFilter();
    ~TunerFilter() override;

    /** Message thread. Starts for a new display and stops for none. A display may go away at any time. */
    void setDisplay (TunerInterface*);

    /** Any thread but the audio thread. Preparing restarts the analysis if there is a display. */
    void prepare (double sampleRate);
    void start();
    void stop();

    /** Any thread. */
    bool isActive() const noexcept { return active; }
    bool isOutputMuted() const noexcept { return active && muteWanted; }

    /** Audio thread. Two channels are summed. What does not fit into the ring is dropped. */
    void pushSamples (const float* left, const float* right, int count) noexcept;
    void pushMono (const float* samples, int count) noexcept;

private:
    static constexpr float concertPitch = 440.0f;
    static constexpr int ringCapacity = 64000;

    bool hasDisplay() const noexcept { return displayIsAlive != nullptr && *displayIsAlive; }
    void readDisplaySettings();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void run() override;

    RingBuffer ring { ringCapacity };
    std::atomic<bool> active { false }, muteWanted { false };
    std::atomic<float> referenceFrequency { concertPitch };

    // Hosts prepare on threads of their own. What follows changes only under the lock, with the analysis stopped.
    juce::CriticalSection startLock;
    double sampleRate = 44100.0;
    juce::WeakReference<TunerInterface> display;
    std::shared_ptr<const std::atomic<bool>> displayIsAlive;
    NoteTracker tracker;
};

} // namespace cmn
