// Whatever a server answers a forum request with, status line and headers included, redirects followed. A server on
// the loopback address sends the input as its whole answer to every request.
#include "fuzz/FuzzSupport.h"
#include "online/ForumHttp.h"

#include <mutex>

namespace
{
class ReplayServer : private juce::Thread
{
public:
    ReplayServer() : juce::Thread ("fuzz-http")
    {
        if (! listener.createListener (0, "127.0.0.1"))
            abort();

        startThread();
    }

    ~ReplayServer() override
    {
        signalThreadShouldExit();
        listener.close();
        stopThread (-1);
    }

    juce::String getAddress() const { return "http://127.0.0.1:" + juce::String (listener.getBoundPort()); }

    void setAnswer (juce::MemoryBlock bytes)
    {
        const std::scoped_lock guard (mutex);
        answer = std::move (bytes);
    }

private:
    void run() override
    {
        while (! threadShouldExit())
        {
            const std::unique_ptr<juce::StreamingSocket> client (listener.waitForNextConnection());

            if (client == nullptr)
                continue;

            skipRequest (*client);
            const std::scoped_lock guard (mutex);
            client->write (answer.getData(), static_cast<int> (answer.getSize()));
        }
    }

    /** Reads up to the end of the request's headers; a POST from the client has a small body that may follow. */
    static void skipRequest (juce::StreamingSocket& client)
    {
        juce::String received;
        char buffer[4096];

        while (! received.contains ("\r\n\r\n") && client.waitUntilReady (true, 1000) == 1)
        {
            const auto count = client.read (buffer, sizeof (buffer), false);

            if (count <= 0)
                return;

            received += juce::String (buffer, static_cast<size_t> (count));
        }
    }

    juce::StreamingSocket listener;
    std::mutex mutex;
    juce::MemoryBlock answer;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();
    static ReplayServer server;

    server.setAnswer (fuzz::toBlock (data, size));
    const juce::URL url (server.getAddress() + "/api/threads?page=1");
    const auto reply = cmn::forumhttp::send ({ url, true, cmn::forumhttp::getOrigin (url), 1 << 16 }, nullptr);

    if (reply.outcome == cmn::forumhttp::Reply::Outcome::complete)
        cmn::forumhttp::parseJson (reply.body);
    else if (reply.body.getSize() > (1 << 16) + 1)
        abort();

    return 0;
}
