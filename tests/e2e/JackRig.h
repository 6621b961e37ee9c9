#pragma once

#include "e2e/Program.h"

#include <jack/jack.h>

#include <array>
#include <atomic>
#include <vector>

namespace test
{

/** A JACK server of the test's own, with the dummy driver and a name that no other test uses. Programs started after
    it find it through JACK_DEFAULT_SERVER.
*/
class JackServer
{
public:
    static constexpr int sampleRate = 48000, blockSize = 256;

    JackServer();
    ~JackServer();

    const juce::String name;

private:
    std::optional<Program> server;
};

/** A client that plays a 1 kHz tone into the ports it is connected to, and keeps what it hears. */
class ToneClient
{
public:
    /** Keeps the last seconds that it heard, at least one. */
    explicit ToneClient (float amplitude, int secondsKept = 1);
    ~ToneClient();

    /** Connects the tone to every input, and the first output to the ear, of the client whose name starts so. Returns
        false while that client has no such ports. */
    bool connectTo (const juce::String& clientPrefix);

    /** The next half second that the server delivered whole. Throws if it delivers none in some 20 seconds. */
    std::vector<float> listen();

    /** What is heard from now on, for up to the seconds kept less one. */
    std::vector<float> record (double seconds);

    /** What was heard, and the places in it where the server had lost blocks just before: there the sound jumps
        ahead of what was played, so a time is judged only between two of them. A loss may be noticed a few blocks
        late, so what lies shortly before a break is not to be trusted either. */
    struct Take
    {
        std::vector<float> samples;
        std::vector<size_t> breaks;
    };

    Take recordTake (double seconds);

    /** How long before a break the sound may already have been hurt. */
    static constexpr double breakNoticeSeconds = 0.2;

    /** Any thread; the tone follows within a block. */
    void setAmplitude (float newAmplitude) noexcept { amplitude = newAmplitude; }

    /** How often the server has fallen behind, losing blocks, since the client started. */
    int getXruns() const noexcept { return xruns.load(); }

    static constexpr double frequency = 1000.0;

private:
    static int process (jack_nframes_t, void*);

    std::atomic<float> amplitude;
    jack_client_t* client = nullptr;
    jack_port_t *tone = nullptr, *ear = nullptr;
    double phase = 0.0;
    std::vector<float> heard; // a ring of the seconds kept, of which less than all is read
    std::atomic<size_t> written { 0 };
    std::atomic<int> xruns { 0 };

    // Audio thread: what tells a lost block. The next frame that the server's clock should bring, the losses that it
    // has told of, and the least lag of the heard samples behind the system's clock since the last loss, in seconds.
    jack_nframes_t nextFrame = 0;
    int xrunsHeard = 0;
    double leastLag = 0.0;
    bool hasHeard = false;

    // The places of the breaks, in samples heard since the start, as a ring.
    std::array<std::atomic<size_t>, 4096> breaks {};
    std::atomic<size_t> numBreaks { 0 };
};

} // namespace test
