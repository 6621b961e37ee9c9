#pragma once

#include "base/AppTimeSliceThread.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>
#include <vector>

namespace vyr
{

/** The levels of an audio file for drawing: the minimum and maximum of every 2 ms, all channels mixed to mono. They are
    read on a thread of the waveform's own, "wf reader", which tells the listeners how far it has come.

    Listeners are called on the message thread; the other functions may be called from any thread but the audio thread.
*/
class VyrAudioWaveform
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Only ever with a rising percentage. */
        virtual void waveformLoadProgress (VyrAudioWaveform*, int percent) = 0;
        virtual void waveformLoaded (VyrAudioWaveform*) = 0;
    };

    /** A pair of levels. One whose minimum equals its maximum stands for nothing read. */
    using Levels = juce::Range<float>;
    static constexpr Levels silence { -0.001f, 0.001f };
    static constexpr double millisecondsPerPoint = 2.0;

    explicit VyrAudioWaveform (juce::AudioFormatManager&);
    ~VyrAudioWaveform();

    /** Reads the levels of an encoded file, which must outlive the reading. False if no reader takes it, or it is
        empty.
    */
    bool setSource (const void* data, juce::int64 size);
    bool setInputSource (std::unique_ptr<juce::InputSource>);
    void clearSource();

    juce::int64 getTotalSamples() const;
    double getLengthSeconds() const;
    double getSampleRate() const;
    bool isLoaded() const noexcept { return loaded; }

    /** Empty until all of the range has been read. */
    Levels getLevelRange (juce::int64 startSample, int numSamples) const;

    /** The levels over the points that hold samples start to end, or empty when they are not read yet. */
    Levels getColumnLevels (juce::int64 startSample, juce::int64 endSample) const;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    class LevelDataSource;

    bool setLevelSource (std::unique_ptr<LevelDataSource>);
    void markLoaded();
    void postProgress (int percent);

    juce::AudioFormatManager& formatManager;
    juce::CriticalSection waveformLock;
    std::unique_ptr<LevelDataSource> levelSource;
    std::atomic<bool> loaded { false };
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrAudioWaveform)
};

} // namespace vyr
