#pragma once

#include "platform/FileDescriptor.h"

#include <csignal>
#include <functional>
#include <thread>

namespace platform
{

/** Turns the system's requests to end the program, SIGTERM, SIGINT and SIGHUP, into calls on a thread of this
    object's own, where a program can ask its message thread to quit in good order.

    The handler itself only writes the signal's number into a pipe, which is safe wherever the signal lands; the
    thread reads it. The first signal gives all three back their default action, so that a second one ends a program
    whose quit hangs. One at a time in a process; the signals are handled as before once it goes.
*/
class QuitSignals
{
public:
    /** Called on this object's own thread, once for each signal caught: the first, and any that came so close
        after it that it found the handler still there. */
    using Receiver = std::function<void (int signalNumber)>;

    explicit QuitSignals (Receiver);
    ~QuitSignals();

    static constexpr int handledSignals[] { SIGTERM, SIGINT, SIGHUP };

private:
    void serve() const;

    Receiver receiver;
    FileDescriptor readEnd, writeEnd;
    struct sigaction previous[std::size (handledSignals)] {};
    std::thread server;

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;
};

} // namespace platform
