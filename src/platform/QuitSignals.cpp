#include "platform/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform
{

namespace
{
std::atomic<int> signalPipe { -1 };

/** No sign of a signal: tells the thread to end. */
constexpr char stopByte = 0;

extern "C" void writeSignalToPipe (int signalNumber)
{
    // write() and sigaction() are async-signal-safe; errno belongs to whatever the signal interrupted.
    const auto savedError = errno;

    // One request is enough to quit in good order; a further one ends a quit that hangs, as it would end any program.
    // Before the byte goes, so that whoever reads it finds the default action in place.
    struct sigaction fallback
    {
    };
    fallback.sa_handler = SIG_DFL;
    ::sigemptyset (&fallback.sa_mask);

    for (const auto handled : QuitSignals::handledSignals)
        ::sigaction (handled, &fallback, nullptr);

    if (const auto pipe = signalPipe.load(); pipe >= 0)
    {
        const auto byte = (char) signalNumber;
        [[maybe_unused]] const auto written = ::write (pipe, &byte, 1);
    }

    errno = savedError;
}
} // namespace

QuitSignals::QuitSignals (Receiver receiverToUse) : receiver (std::move (receiverToUse))
{
    int ends[2] {};

    if (::pipe2 (ends, O_CLOEXEC) != 0)
        return;

    readEnd = FileDescriptor (ends[0]);
    writeEnd = FileDescriptor (ends[1]);

    // A full pipe drops the byte rather than holding the handler; one waiting byte is enough to quit.
    ::fcntl (writeEnd.get(), F_SETFL, O_NONBLOCK);
    signalPipe = writeEnd.get();
    server = std::thread ([this] { serve(); });

    struct sigaction action
    {
    };
    action.sa_handler = writeSignalToPipe;
    ::sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;

    for (size_t i = 0; i < std::size (handledSignals); ++i)
        ::sigaction (handledSignals[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals()
{
    if (! server.joinable())
        return;

    for (size_t i = 0; i < std::size (handledSignals); ++i)
        ::sigaction (handledSignals[i], &previous[i], nullptr);

    signalPipe = -1;

    // The pipe is emptied by the thread, so the byte finds room.
    [[maybe_unused]] const auto written = ::write (writeEnd.get(), &stopByte, 1);
    server.join();
}

void QuitSignals::serve() const
{
    for (;;)
    {
        char byte = stopByte;
        const auto got = ::read (readEnd.get(), &byte, 1);

        if (got < 0 && errno == EINTR)
            continue;

        if (got <= 0 || byte == stopByte)
            return;

        receiver ((int) (unsigned char) byte);
    }
}

} // namespace platform
