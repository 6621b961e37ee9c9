#pragma once

#include "base/AppTimeSliceThread.h"
#include "base/LevelWatcher.h"
#include "dsp/AudioDataBuffering.h"
#include "dsp/AudioDataResampler.h"
#include "dsp/AudioTimeStretcher.h"
#include "dsp/MultiBandEQ.h"
#include "engine/AudioTap.h"
#include "tools/backingtrack/VyrAudioFile.h"
#include "tools/transport/VyrBasePlayer.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace vyr
{

/** Plays one backing track beside the live signal, at 20 to 200 % speed without changing its pitch, with level,
    pan, an optional EQ and a level meter, and feeds the recorder.

    Its own callback in the transport's mixer reads, in the audio thread, the chain: the track's encoded bytes, the
    read-ahead on the "audio data thread", the resampler to the device's rate and, at a rate other than 1 while
    prepared, the stretcher. Everything else is the message thread's.
*/
class VyrAudioPlayer : public VyrBasePlayer, public juce::PositionableAudioSource, private juce::Timer
{
public:
    /** The recorder's tap may be null. */
    VyrAudioPlayer (VyrTransport& owner, AudioTap* recorder);
    ~VyrAudioPlayer() override;

    void start() override;
    bool isPlaying() const override { return playing; }
    void stop() override;

    /** Returns true when the file's bytes became the source; the track then stands stopped at its start. */
    bool setLoadedFile (std::shared_ptr<VyrAudioFile>);
    bool isAudioFileLoaded() const noexcept { return audioFile != nullptr && audioFile->hasData(); }
    const std::shared_ptr<VyrAudioFile>& getAudioFile() const noexcept { return audioFile; }
    juce::String getAudioFileName() const { return audioFile != nullptr ? audioFile->getName() : juce::String(); }
    juce::String getAudioFileHash() const { return audioFile != nullptr ? audioFile->getHash() : juce::String(); }

    /** Outside 0 to 3 the rate is 1, and so is 0. */
    void setPlaybackRate (double rate);
    double getPlaybackRate() const noexcept { return playbackRate; }
    int getPlaybackRatePercent() const noexcept { return juce::roundToInt (playbackRate * 100.0); }

    /** Keeps the position in seconds, and plays on when playing. */
    void setPlaybackRatePercent (int percent);

    double getLengthSeconds() const;
    double getPositionSeconds() const;
    void setPositionSeconds (double seconds);

    float getGain() const noexcept { return gain; }
    float getPan() const noexcept { return pan; }
    void setGain (float linear, bool ramp);
    void setPan (float leftToRight, bool ramp);
    void setOutputOff (bool off) override { outputOff = off; }

    /** Has the transport's recorder open its history dialog, playing the newest recording when playNewest is set. */
    void showRecordingHistory (bool playNewest);

    /** The EQ, made with ten bands on first request when create is set. */
    std::shared_ptr<cmn::MultiBandEQ> getEq (bool create);
    void setEq (std::shared_ptr<cmn::MultiBandEQ>);
    bool isPlayerEqEnabled() const noexcept { return eq != nullptr && eq->isActive(); }

    const std::shared_ptr<cmn::LevelWatcher>& getLevelWatcher() const noexcept { return levelWatcher; }
    bool isPrepared() const noexcept { return prepared; }
    double getSampleRate() const noexcept { return sampleRate; }

    /** Message thread. Whether the track plays through a stretcher built for the current device: at a rate other than
        1 from a start until a stop, except between a device change and the message thread's rebuild, while the track
        stands silent. */
    bool isStretching() const { return borrowStretcher() != nullptr; }

    /** What the file dialog is asked for. */
    struct FileRequest
    {
        juce::String title, filters;
        juce::File folder;
    };

    /** Shows a file dialog for one existing file, and hands over what was chosen: nothing when it was cancelled. */
    using FileDialog = std::function<void (const FileRequest&, std::function<void (const juce::Array<juce::URL>&)>)>;

    /** Message thread. Opens the file dialog; the completion receives the chosen addresses. */
    void launchFileChooser (const juce::File& initialFolder, std::function<void (const juce::Array<juce::URL>&)>);

    /** Message thread. Holds the load under way, so that it is stopped and joined with the player; null ends it. */
    void keepLoader (std::unique_ptr<cmn::ProgressJob> job) { loader = std::move (job); }

    /** Message thread. Shows this dialog in place of the system's; an empty one brings the system's back. */
    void setFileDialog (FileDialog dialog) { fileDialog = std::move (dialog); }

    //==============================================================================
    void prepareToPlay (int samplesPerBlock, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock (const juce::AudioSourceChannelInfo&) override;
    void setNextReadPosition (juce::int64) override;
    juce::int64 getNextReadPosition() const override;
    juce::int64 getTotalLength() const override;
    bool isLooping() const override;
    void setLooping (bool) override;

    static constexpr int gainRampMilliseconds = 50, stopFadeFrames = 256, eqBands = 10;

private:
    /** Reports the end that the audio thread found, which may not post. */
    void timerCallback() override;
    void updateGains (bool ramp);
    void closeSource();
    void setSource (std::unique_ptr<juce::AudioFormatReaderSource>, int readAhead, double sourceRate);
    /** Builds the stretcher and seeks it to the position before the audio thread may read it; false when none is
        wanted, or none can be built without a device. */
    bool rebuildStretcher (juce::int64 position);
    /** Moves the stages to an output frame and primes the stretcher, when one is given, from there. */
    void repositionStages (cmn::AudioTimeStretcher*, juce::int64 position);
    /** The track's part of a block of at least two channels: read, ended, EQ'd, panned, recorded and metered. */
    void renderTrack (const juce::AudioSourceChannelInfo&, bool off, int offsetInBlock);
    /** A mono device's block: the track is rendered in stereo, recorded and metered so, and played as one. */
    void renderMono (const juce::AudioSourceChannelInfo&, bool off);
    bool stretcherWanted() const;
    std::shared_ptr<cmn::AudioTimeStretcher> takeStretcher();
    std::shared_ptr<cmn::AudioTimeStretcher> borrowStretcher() const;
    /** Device thread, under the stage lock: the stages stop counting as prepared, and the stretcher goes. */
    void unprepare();
    void fadeOut (const juce::AudioSourceChannelInfo&) noexcept;

    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<cmn::ProgressJob> loader;
    FileDialog fileDialog;
    std::shared_ptr<VyrAudioFile> audioFile;
    VyrTransport& transport;
    AudioTap* const recorder;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    std::unique_ptr<cmn::AudioDataBuffering> buffering;
    std::unique_ptr<cmn::AudioDataResampler> resampler;
    juce::AudioSource* master = nullptr;
    int channels = 2;
    /** Notes how many of the block's channels the device plays: a stereo input lends a mono device a second one. */
    struct DeviceCallback : juce::AudioSourcePlayer
    {
        void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                               int numOutputs, int numSamples,
                                               const juce::AudioIODeviceCallbackContext& context) override
        {
            playedChannels = numOutputs;
            AudioSourcePlayer::audioDeviceIOCallbackWithContext (inputs, numInputs, outputs, numOutputs, numSamples,
                                                                 context);
        }

        std::atomic<int> playedChannels { 2 };
    } sourcePlayer;
    cmn::AppTimeSliceThread readAheadThread { "audio data thread" };
    std::atomic<juce::int64> playedFrames { 0 }; // written by the audio thread and by seeks
    std::shared_ptr<cmn::LevelWatcher> levelWatcher;
    std::shared_ptr<cmn::AudioTimeStretcher> stretcher; // the audio thread reads it under the lock, never owns it
    std::atomic<double> playbackRate { 1.0 };
    std::shared_ptr<cmn::MultiBandEQ> eq;
    juce::CriticalSection lock;      // the chain, the stretcher, the EQ and the flags, against the audio callback
    juce::CriticalSection stageLock; // the stages' preparing and replacing: device thread against a new track
    std::atomic<bool> outputOff { false };
    float gain = 1.0f, pan = 0.0f;
    juce::SmoothedValue<float> leftGain { 1.0f }, rightGain { 1.0f };
    std::atomic<bool> playing { false }, stopped { true }, endReached { false }, seeking { false };
    std::atomic<double> sampleRate { 44100.0 };
    double sourceSampleRate = 0.0;
    std::atomic<int> blockSize { 128 };
    int deviceGeneration = 0; // counts the device's prepares and releases, under the lock
    std::atomic<bool> prepared { false };
    juce::AudioBuffer<float> stereo; // a mono device's block in stereo, sized by the device's prepare

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrAudioPlayer)
    JUCE_DECLARE_NON_COPYABLE (VyrAudioPlayer)
};

} // namespace vyr
