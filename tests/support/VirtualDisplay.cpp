#include "support/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

namespace test
{

namespace
{
[[noreturn]] void becomeServer (int numberPipe)
{
    prctl (PR_SET_PDEATHSIG, SIGTERM);

    const auto nowhere = open ("/dev/null", O_WRONLY);
    dup2 (nowhere, STDOUT_FILENO);
    dup2 (nowhere, STDERR_FILENO);

    execlp ("Xvfb", "Xvfb", "-displayfd", std::to_string (numberPipe).c_str(), "-screen", "0", "1920x1080x24", "-dpi",
            "96", "-nolisten", "tcp", "-noreset", nullptr);
    _exit (EXIT_FAILURE);
}

std::string readLine (int file)
{
    std::string line;

    for (char c = 0; read (file, &c, 1) == 1 && c != '\n';)
        line += c;

    return line;
}

/** JUCE counts on a window manager having named these atoms, and Xlib ends a process that uses an unnamed one. */
void nameWindowManagerAtoms()
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        throw std::runtime_error ("The X server takes no connection");

    for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                              "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE" })
        XInternAtom (display, name, False);

    XCloseDisplay (display);
}
} // namespace

void startVirtualDisplay()
{
    int ends[2] {};

    if (pipe (ends) != 0)
        throw std::runtime_error ("No pipe for the X server");

    if (fork() == 0)
        becomeServer (ends[1]);

    // The server picks a free display and writes its number once it takes connections.
    close (ends[1]);
    const auto number = readLine (ends[0]);
    close (ends[0]);

    if (number.empty())
        throw std::runtime_error ("Xvfb did not start: run scripts/setup");

    setenv ("DISPLAY", (":" + number).c_str(), 1);
    nameWindowManagerAtoms();

    // As JUCE does in a program. It may ask about a window that has just gone, and Xlib would end the process over
    // that.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}

int getStackingPlace (void* nativeWindow)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return -1;

    // A window that is not known gives no tree, and ends the climb.
    const auto climb = [display] (::Window window, ::Window& parent)
    {
        ::Window root = 0, *children = nullptr;
        unsigned int count = 0;
        const auto found = XQueryTree (display, window, &root, &parent, &children, &count) != 0;

        if (children != nullptr)
            XFree (children);

        return found ? root : 0;
    };

    auto window = static_cast<::Window> (reinterpret_cast<std::uintptr_t> (nativeWindow));
    ::Window parent = 0, root = climb (window, parent);

    while (root != 0 && parent != root && parent != 0)
    {
        window = parent;
        root = climb (window, parent);
    }

    ::Window unused = 0, *topLevel = nullptr;
    unsigned int count = 0;
    auto place = -1;

    if (root != 0 && XQueryTree (display, root, &unused, &unused, &topLevel, &count) != 0)
    {
        const auto end = topLevel + count;
        const auto found = std::find (topLevel, end, window);
        place = found != end ? static_cast<int> (found - topLevel) : -1;
        XFree (topLevel);
    }

    XCloseDisplay (display);
    return place;
}

} // namespace test
