#pragma once

#include "e2e/Program.h"

#include <jack/jack.h>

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

    /** The last half second that was heard, once it has been heard in full. */
    std::vector<float> listen();

    /** What is heard from now on, for up to the seconds kept less one. */
    std::vector<float> record (double seconds);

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
};

} // namespace test
