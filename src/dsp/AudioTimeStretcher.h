#pragma once

#include "base/AppTimeSliceThread.h"
#include "base/RingBuffer.h"
#include "dsp/StretchEngine.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace cmn
{

/** Plays a source at another speed without changing its pitch: a worker pulls the source through the stretch engine
    into one ring a channel, and the audio thread copies from the rings.

    Built and restarted on the message thread, while the audio thread does not read the source itself; destroyed
    there or on the device thread, whichever lets go of it last; read belongs to the audio thread. One instance
    keeps its rate for its life.
*/
class AudioTimeStretcher : private AppTimeSliceClient
{
public:
    /** Returns once a quarter of a second is ready. A rate of 0 or less is 1. The input and the thread are not
        owned. */
    AudioTimeStretcher (juce::AudioSource& input, AppTimeSliceThread& thread, double rate, int blockSize,
                        double sampleRate, int channels);
    ~AudioTimeStretcher() override;

    /** Audio thread. Clears the region and copies what is ready; returns the frames copied, 0 during a restart. */
    int read (const juce::AudioSourceChannelInfo&) noexcept;

    /** Moves the input while the worker cannot pull from it, then drops what is stretched and primes again from the
        input's new place.

        The engine's frames are centred half a window after the first sample it is fed, so an output aligned with
        the input's start would lag or lead the play head by (1 - 1 / rate) half-windows. The reposition is asked to
        start up to getPreRollFrames() earlier and returns how many frames before the new place it did start; the
        output is then trimmed or padded so that its first sample is the new place's.
    */
    void restart (const std::function<int (int preRollFrames)>& repositionInput);

    /** Input frames before the play position that a restart would like to be fed. */
    int getPreRollFrames() const noexcept;

    int readable() const noexcept;
    int freeSpace() const noexcept;
    double getRate() const noexcept { return rate; }

    static constexpr int engineBlock = 2048;

private:
    int useTimeSlice() override;
    void fillEngine (int frames);
    int transfer (int frames);
    void prime (int preRoll);
    int primeFrames() const noexcept;

    std::unique_ptr<tmstr::StretchEngine> engine;
    juce::CriticalSection engineLock; // the engine and the input
    std::vector<std::vector<float>> scratch;
    std::vector<float*> scratchPointers;
    const double rate;
    juce::CriticalSection outputLock; // the rings, against the audio thread during a restart
    std::vector<std::unique_ptr<RingBuffer>> outputRings;
    juce::AudioSource& input;
    AppTimeSliceThread& thread;
    const int outputCapacity, channels;
    juce::AudioBuffer<float> inputBlock;
    const double sampleRate;
    const int blockSize;

    JUCE_DECLARE_NON_COPYABLE (AudioTimeStretcher)
};

} // namespace cmn
