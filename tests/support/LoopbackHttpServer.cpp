#include "support/LoopbackHttpServer.h"

namespace test
{

namespace
{
constexpr int pollMs = 50, readTimeoutMs = 2000, stopTimeoutMs = 5000;
constexpr int maxRequestBytes = 16384;

juce::String getReasonPhrase (int status)
{
    return status == 200 ? "OK" : status == 404 ? "Not Found" : "Status";
}
} // namespace

LoopbackHttpServer::LoopbackHttpServer() : juce::Thread ("LoopbackHttpServer")
{
    if (! listener.createListener (0, "127.0.0.1"))
        throw std::runtime_error ("No loopback port to listen on");

    startThread();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    signalThreadShouldExit();
    released.signal();
    listener.close();
    stopThread (stopTimeoutMs);
}

juce::String LoopbackHttpServer::getAddress() const
{
    return "http://127.0.0.1:" + juce::String (listener.getBoundPort());
}

void LoopbackHttpServer::setReply (const juce::String& path, Reply reply)
{
    const juce::ScopedLock sl (lock);
    replies[path] = std::move (reply);
}

int LoopbackHttpServer::countRequests (const juce::String& path) const
{
    const juce::ScopedLock sl (lock);
    const auto found = requests.find (path);
    return found != requests.end() ? found->second : 0;
}

void LoopbackHttpServer::holdRequests()
{
    released.reset();
    holdingRequests = true;
}

void LoopbackHttpServer::letGo()
{
    holdingRequests = false;
    released.signal();
}

void LoopbackHttpServer::run()
{
    while (! threadShouldExit())
    {
        if (listener.waitUntilReady (true, pollMs) != 1)
            continue;

        if (std::unique_ptr<juce::StreamingSocket> connection { listener.waitForNextConnection() })
            answer (*connection);
    }
}

void LoopbackHttpServer::answer (juce::StreamingSocket& connection)
{
    juce::MemoryBlock received;
    char buffer[1024];

    while (! received.toString().contains ("\r\n\r\n") && received.getSize() < maxRequestBytes)
    {
        if (connection.waitUntilReady (true, readTimeoutMs) != 1)
            return;

        const auto count = connection.read (buffer, (int) sizeof (buffer), false);

        if (count <= 0)
            return;

        received.append (buffer, (size_t) count);
    }

    const auto requestLine = received.toString().upToFirstOccurrenceOf ("\r\n", false, false);
    const auto path = requestLine.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);

    Reply reply { 404, "Not found" };
    {
        const juce::ScopedLock sl (lock);
        ++requests[path];

        if (const auto found = replies.find (path); found != replies.end())
            reply = found->second;
    }

    if (holdingRequests)
        return hold (connection);

    const auto body = reply.body.toStdString();
    const auto head = "HTTP/1.1 " + juce::String (reply.status) + " " + getReasonPhrase (reply.status)
                      + "\r\nContent-Type: application/json\r\nContent-Length: " + juce::String ((int) body.size())
                      + "\r\nConnection: close\r\n\r\n";
    const auto message = head.toStdString() + body;

    for (size_t sent = 0; sent < message.size() && ! threadShouldExit();)
    {
        const auto count = connection.write (message.data() + sent, (int) (message.size() - sent));

        if (count <= 0)
            return;

        sent += (size_t) count;
    }
}

void LoopbackHttpServer::hold (juce::StreamingSocket& connection)
{
    holding = true;
    auto hungUp = false;

    // A client that waits for its answer sends nothing more: what can be read now is its hanging up.
    while (! hungUp && ! released.wait (0) && ! threadShouldExit())
    {
        if (const auto ready = connection.waitUntilReady (true, pollMs); ready != 0)
        {
            char byte;
            hungUp = ready < 0 || connection.read (&byte, 1, false) <= 0;
        }
    }

    if (hungUp)
        ++abandoned;

    holding = false;
}

} // namespace test
