#pragma once

#include "tools/backingtrack/VyrAudioPlayer.h"
#include "tools/transport/VyrTransport.h"

#include "support/Analysis.h"
#include "support/DeviceStub.h"
#include "support/Signals.h"
#include "support/TestServices.h"

#include <atomic>
#include <thread>

namespace test
{

/** What reaches the recorder from the backing track. */
struct TapProbe : vyr::AudioTap
{
    void tap (juce::AudioBuffer<float>& piece, Stage stage, int) override
    {
        if (stage != Stage::backingTrack)
            return;

        ++pieces;
        peak = std::max (peak.load(), piece.getMagnitude (0, piece.getNumSamples()));
    }

    std::atomic<int> pieces { 0 };
    std::atomic<float> peak { 0.0f };
};

/** A folder of tracks written by the test, deleted afterwards. */
struct TrackFolder
{
    TrackFolder() { folder.createDirectory(); }
    ~TrackFolder() { folder.deleteRecursively(); }

    juce::File wav (const juce::String& name, const std::vector<Signal>& channels, double rate = 44100.0,
                    int bits = 16);

    const juce::File folder = juce::File::createTempFile ("tracks");
};

/** Where in [from, to) the sharpest click is: the largest second difference, which leaves little of a tone. The
    largest sample would not do: the stretch keeps a steady tone's own phase through an attack, so a click may land
    on the tone's trough and come out smaller than a crest beside it. */
size_t clickIn (const Signal&, size_t from, size_t to);

/** How far, in device frames, a click may come out from where the play head puts it at a speed: 5 ms, and below
    half speed some 2 ms more for each unit of the stretch beyond 1, measured up to 12 ms at 20 %. */
double clickSlackFromPlayHead (double speed, double deviceRate);

/** What the frames' grid may add, in device frames, to the spacing of two clicks: |1 - ratio| times a hop. */
double clickSlackInSpacing (double speed, double deviceRate);

/** A track of the given channels written with one of JUCE's writers. */
juce::File writeTrack (const juce::File&, juce::AudioFormat&, const std::vector<Signal>& channels, double rate,
                       int bits = 16);

/** Loaded as the program loads a track, failing the test when it cannot be. Quality 10 keeps every sample. */
std::shared_ptr<vyr::VyrAudioFile> loadTrack (const juce::File&, int quality = vyr::VyrAudioFile::defaultQuality);

/** A 440 Hz tone at a quarter of full scale with a single click of 0.7 at each of the given times. */
Signal clickedTone (double seconds, std::initializer_list<double> clicksAt, double rate);

/** The backing-track player as the program has it: adopted by a transport on an output mixer, prepared by a device
    that is never opened, with the recorder's tap probed. The device's inputs carry 0.75 on every channel, which must
    never reach the output; it has two of each unless told otherwise. Blocks are run by the test's thread, or by an
   audio thread of the rig's own.
*/
class PlayerRig
{
public:
    explicit PlayerRig (double deviceRate = 48000.0, int blockSize = 256, int inputChannels = 2,
                        int outputChannels = 2);
    ~PlayerRig();

    /** One device block, on the calling thread. */
    const juce::AudioBuffer<float>& runBlock();

    /** Runs blocks on a thread of its own, appending what it plays to the captures from the first sound on to the
        last: every silent frame between, such as a dropout, is kept (but see sanitised). */
    void startAudio (bool capture = true);
    void stopAudio();

    /** Stops the device and starts another, as a settings change does: the rig's audio thread, when it runs, is
        paused around it. Any thread but the rig's audio thread. */
    void changeDevice (double deviceRate, int blockSize);

    /** Stops the player while the audio thread runs, as the device would. */
    void stopPlayer();

    /** Waits, with the audio thread running, until the player has stopped by itself; false after the time-out. */
    bool waitForEnd (int timeoutMilliseconds = 60000);

    std::vector<Signal> captured { 2 };

    /** Blocks the rig's audio thread has begun and finished: the blocks that both began and finished while another
        thread did something ran beside it, not behind it. */
    std::atomic<int> blocksBegun { 0 }, blocksDone { 0 };

    TestServices services;
    juce::AudioDeviceManager devices;
    vyr::OutputMixer mixer;
    vyr::VyrTransport transport { devices, mixer };
    TapProbe tap;
    std::unique_ptr<DeviceStub> device;
    std::shared_ptr<vyr::VyrAudioPlayer> player;

private:
    void audioLoop (bool capture);

    void fillInputs();

    const int numInputs, numOutputs;
    juce::AudioBuffer<float> inputs, outputs;
    std::thread audio;
    std::atomic<bool> running { false }, capturing { true };
};

/** A sanitiser's build runs the stretcher's worker many times slower, below real time on a loaded machine: there the
    rig's captures leave out silent frames, as such underruns make them, and the level checks allow for them. The
    release build's captures keep every silent frame between the first sound and the last. */
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitised = true;
#else
inline constexpr bool sanitised = false;
#endif

/** Frequency of a steady tone from its rising zero crossings, interpolated between samples. */
double zeroCrossingFrequency (Samples, double rate);

double centsFrom440 (double frequency);

/** The level of the quietest stretch of 5 ms: a dropout, or a gap in what a stretcher was fed, shows as a dip. */
double quietestDb (Samples, double rate);

} // namespace test
