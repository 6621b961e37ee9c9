#include "platform/SingleInstance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform
{

namespace
{
constexpr size_t maxPacketBytes = 128 * 1024;
constexpr timeval peerTimeout { .tv_sec = 5, .tv_usec = 0 };
constexpr std::chrono::seconds patience { 10 };
constexpr int retryDelayMs = 20;

/** A name in the abstract namespace, which a leading zero byte selects. */
struct Address
{
    explicit Address (const juce::String& key)
    {
        const auto name = "instance-" + juce::String (::geteuid()) + "-" + juce::String::toHexString (key.hashCode64());
        name.copyToUTF8 (address.sun_path + 1, sizeof (address.sun_path) - 1);
        size = (socklen_t) (offsetof (sockaddr_un, sun_path) + 1 + name.getNumBytesAsUTF8());
    }

    const sockaddr* get() const noexcept { return reinterpret_cast<const sockaddr*> (&address); }

    sockaddr_un address { .sun_family = AF_UNIX, .sun_path = {} };
    socklen_t size = 0;
};

FileDescriptor makeSocket()
{
    return FileDescriptor (::socket (AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
}

void limitWaiting (const FileDescriptor& connection)
{
    for (const auto option : { SO_RCVTIMEO, SO_SNDTIMEO })
        ::setsockopt (connection.get(), SOL_SOCKET, option, &peerTimeout, sizeof (peerTimeout));
}

bool isOwnUser (const FileDescriptor& connection)
{
    ucred peer {};
    socklen_t size = sizeof (peer);
    return ::getsockopt (connection.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

/** A packet holds the text with its terminator, so that an empty text differs from a closed connection. */
bool sendText (const FileDescriptor& connection, const juce::String& text)
{
    return ::send (connection.get(), text.toRawUTF8(), text.getNumBytesAsUTF8() + 1, MSG_NOSIGNAL) > 0;
}

std::optional<juce::String> receiveText (const FileDescriptor& connection)
{
    std::vector<char> packet (maxPacketBytes);
    const auto size = ::recv (connection.get(), packet.data(), packet.size(), 0);

    if (size <= 0 || packet[(size_t) size - 1] != 0)
        return std::nullopt;

    return juce::String::createStringFromData (packet.data(), (int) size - 1);
}

FileDescriptor listenAt (const Address& address)
{
    auto socket = makeSocket();

    if (::bind (socket.get(), address.get(), address.size) != 0 || ::listen (socket.get(), SOMAXCONN) != 0)
        return {};

    return socket;
}

bool handOver (const Address& address, const juce::String& message)
{
    const auto connection = makeSocket();
    limitWaiting (connection);

    return ::connect (connection.get(), address.get(), address.size) == 0 && isOwnUser (connection)
           && sendText (connection, message) && receiveText (connection).has_value();
}
} // namespace

SingleInstance::SingleInstance (const juce::String& key, const juce::String& message, Receiver receiverToUse)
    : receiver (std::move (receiverToUse))
{
    const Address address (key);
    const auto deadline = std::chrono::steady_clock::now() + patience;

    // The name's holder may be just starting or just ending. If it never answers, this instance runs beside it.
    while (std::chrono::steady_clock::now() < deadline)
    {
        listener = listenAt (address);

        if (listener.isOpen())
        {
            server = std::thread ([this] { serve(); });
            return;
        }

        handedOver = handOver (address, message);

        if (handedOver)
            return;

        juce::Thread::sleep (retryDelayMs);
    }
}

SingleInstance::~SingleInstance()
{
    if (server.joinable())
    {
        ::shutdown (listener.get(), SHUT_RDWR); // makes the waiting accept fail
        server.join();
    }
}

void SingleInstance::serve() const
{
    juce::Thread::setCurrentThreadName ("SingleInstance");

    for (;;)
    {
        const FileDescriptor connection (::accept4 (listener.get(), nullptr, nullptr, SOCK_CLOEXEC));

        if (! connection.isOpen() && errno != EINTR && errno != ECONNABORTED)
            return;

        if (! isOwnUser (connection))
            continue;

        limitWaiting (connection);

        if (const auto message = receiveText (connection); message.has_value() && receiver (*message))
            sendText (connection, {});
    }
}

} // namespace platform
