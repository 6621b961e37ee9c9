#include "e2e/JackRig.h"

#include "support/MessageLoop.h"

#include <algorithm>
#include <numbers>
#include <unistd.h>

namespace test
{

JackServer::JackServer() : name ("vorda-test-" + juce::String (getpid()))
{
    setenv ("JACK_DEFAULT_SERVER", name.toRawUTF8(), 1);
    setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);

    server.emplace (juce::StringArray { "jackd", "--no-realtime", "--name", name, "-d", "dummy", "--rate",
                                        juce::String (sampleRate), "--period", juce::String (blockSize) });

    const auto canConnect = []
    {
        jack_status_t status {};
        auto* probe = jack_client_open ("vorda-probe", JackNoStartServer, &status);

        if (probe != nullptr)
            jack_client_close (probe);

        return probe != nullptr;
    };

    if (! waitUntil (canConnect))
        throw std::runtime_error ("The JACK server does not start");
}

JackServer::~JackServer()
{
    server->sendSignal (SIGTERM);
    server->waitForExitCode();
    unsetenv ("JACK_DEFAULT_SERVER");
}

ToneClient::ToneClient (float level, int secondsKept)
    : amplitude (level),
      heard ((size_t) (std::max (1, secondsKept) * JackServer::sampleRate))
{
    jack_status_t status {};
    client = jack_client_open ("vorda-tone", JackNoStartServer, &status);

    if (client == nullptr)
        throw std::runtime_error ("No JACK server to play to");

    tone = jack_port_register (client, "tone", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    ear = jack_port_register (client, "ear", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback (client, process, this);
    jack_set_xrun_callback (
        client, [] (void* self) { return ++static_cast<ToneClient*> (self)->xruns, 0; }, this);
    jack_activate (client);
}

ToneClient::~ToneClient()
{
    jack_deactivate (client);
    jack_client_close (client);
}

int ToneClient::process (jack_nframes_t numFrames, void* self)
{
    auto& me = *static_cast<ToneClient*> (self);
    auto* out = static_cast<float*> (jack_port_get_buffer (me.tone, numFrames));
    const auto* in = static_cast<const float*> (jack_port_get_buffer (me.ear, numFrames));
    const auto step = 2.0 * std::numbers::pi * frequency / JackServer::sampleRate;
    auto position = me.written.load();

    // A block was lost where the server's frames skip, where it tells of a loss, or where the samples fall behind the
    // system's clock, by which the program times what it plays, by more than two blocks: a server that wakes late but
    // catches up loses nothing.
    constexpr double lostSeconds = 2.0 * JackServer::blockSize / JackServer::sampleRate;
    const auto frame = jack_last_frame_time (me.client);
    const auto xrunsNow = me.xruns.load();
    const auto lag = (double) jack_get_time() * 1.0e-6 - (double) position / JackServer::sampleRate;
    const auto isBreak =
        me.hasHeard && (frame != me.nextFrame || xrunsNow != me.xrunsHeard || lag > me.leastLag + lostSeconds);
    me.leastLag = me.hasHeard && ! isBreak ? std::min (me.leastLag, lag) : lag;
    me.nextFrame = frame + numFrames;
    me.xrunsHeard = xrunsNow;
    me.hasHeard = true;

    if (isBreak)
    {
        me.breaks[me.numBreaks.load() % me.breaks.size()] = position;
        ++me.numBreaks;
    }

    for (jack_nframes_t i = 0; i < numFrames; ++i)
    {
        out[i] = me.amplitude.load() * (float) std::sin (me.phase);
        me.phase = std::fmod (me.phase + step, 2.0 * std::numbers::pi);
        me.heard[position++ % me.heard.size()] = in[i];
    }

    me.written = position;
    return 0;
}

bool ToneClient::connectTo (const juce::String& clientPrefix)
{
    // A client drops its connections when it opens its device, so each one is made again until it holds.
    const auto pattern = "^" + clientPrefix;
    const auto connect = [&] (unsigned long flags, bool toTone)
    {
        const char** ports = jack_get_ports (client, pattern.toRawUTF8(), JACK_DEFAULT_AUDIO_TYPE, flags);
        bool allHold = ports != nullptr && *ports != nullptr;

        // Only the first output is heard, or the two channels of one sound would add up.
        for (auto** port = ports; port != nullptr && *port != nullptr && (toTone || port == ports); ++port)
        {
            if (toTone ? jack_port_connected_to (tone, *port) != 0 : jack_port_connected_to (ear, *port) != 0)
                continue;

            toTone ? jack_connect (client, jack_port_name (tone), *port)
                   : jack_connect (client, *port, jack_port_name (ear));
            allHold = false;
        }

        jack_free (ports);
        return allHold;
    };

    const bool inputsHold = connect (JackPortIsInput, true);
    return connect (JackPortIsOutput, false) && inputsHold;
}

std::vector<float> ToneClient::listen()
{
    // A block lost in the half second would sound as a jump in the tone.
    for (int attempt = 0; attempt < 40; ++attempt)
        if (auto take = recordTake (0.5); take.breaks.empty())
            return std::move (take.samples);

    throw std::runtime_error ("The JACK server lost blocks in every half second for some 20 seconds");
}

std::vector<float> ToneClient::record (double seconds)
{
    return recordTake (seconds).samples;
}

ToneClient::Take ToneClient::recordTake (double seconds)
{
    // What is read was all heard after the caller asked, and the part that is read is not being written.
    const auto length = std::min ((size_t) (seconds * JackServer::sampleRate), heard.size() / 2);
    const auto from = written.load();

    if (! waitUntil ([&] { return written.load() >= from + 2 * length; }))
        throw std::runtime_error ("The JACK server has stopped");

    const auto end = written.load();
    const auto start = end - length;
    Take take { std::vector<float> (length), {} };

    for (size_t i = 0; i < length; ++i)
        take.samples[i] = heard[(start + i) % heard.size()];

    // Up to a block beyond the end may be marked already; a block just before the start leaves a mark there too.
    const auto count = numBreaks.load();

    for (auto index = count - std::min (count, breaks.size()); index < count; ++index)
        if (const auto place = breaks[index % breaks.size()].load(); place > start && place < end)
            take.breaks.push_back (place - start);

    std::ranges::sort (take.breaks);
    return take;
}

} // namespace test
