#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>

namespace test
{

/** An address on loopback that refuses every connection, whatever runs beside the test: nothing listens on port 1,
    and no test can take it, as ports are handed out for the asking far above it. A port that a test has closed may
    be given to a server of another test at once. */
inline constexpr auto refusingAddress = "http://127.0.0.1:1";

/** A tiny HTTP server on 127.0.0.1, on a port of its own choosing, that answers every GET with the reply set for its
    path, or else 404. One connection at a time; it stops when it goes. Replies may be changed from any thread.

    It can also hold the requests, for a client that is to be stopped while it waits: a held request is read and never
    answered, until the client hangs up or the server lets go.
*/
class LoopbackHttpServer : private juce::Thread
{
public:
    struct Reply
    {
        int status = 200;
        juce::String body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer() override;

    /** "http://127.0.0.1:<port>", without a trailing slash. */
    juce::String getAddress() const;

    void setReply (const juce::String& path, Reply);

    /** How many requests have come for the path. */
    int countRequests (const juce::String& path) const;

    /** From now on every request is held, whatever its path. */
    void holdRequests();

    /** Closes the held request's connection without a word, and answers as set from then on. Any thread. */
    void letGo();

    /** A request is held now. */
    bool isHolding() const noexcept { return holding.load(); }

    /** How many held requests the client hung up on while the server still held them. */
    int countAbandoned() const noexcept { return abandoned.load(); }

private:
    void run() override;
    void answer (juce::StreamingSocket&);
    void hold (juce::StreamingSocket&);

    juce::StreamingSocket listener;
    mutable juce::CriticalSection lock;
    std::map<juce::String, Reply> replies;
    std::map<juce::String, int> requests;

    std::atomic<bool> holdingRequests { false }, holding { false };
    std::atomic<int> abandoned { 0 };
    juce::WaitableEvent released { true };
};

} // namespace test
