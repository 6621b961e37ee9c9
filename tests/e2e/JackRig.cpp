#include "e2e/JackRig.h"

#include "support/MessageLoop.h"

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
    return record (0.5);
}

std::vector<float> ToneClient::record (double seconds)
{
    // What is read was all heard after the caller asked, and the part that is read is not being written.
    const auto length = std::min ((size_t) (seconds * JackServer::sampleRate), heard.size() / 2);
    const auto from = written.load();

    if (! waitUntil ([&] { return written.load() >= from + 2 * length; }))
        throw std::runtime_error ("The JACK server has stopped");

    const auto end = written.load();
    std::vector<float> last (length);

    for (size_t i = 0; i < last.size(); ++i)
        last[i] = heard[(end - last.size() + i) % heard.size()];

    return last;
}

} // namespace test
