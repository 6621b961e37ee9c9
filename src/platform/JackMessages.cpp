#include "platform/JackMessages.h"

#include <atomic>
#include <cstdio>
#include <dlfcn.h>

namespace platform
{

namespace
{

std::atomic<bool> messagesShown { true };

/** As libjack's own default: the message on a line of its own on standard error. Any of libjack's threads. */
void relay (const char* message)
{
    if (messagesShown.load (std::memory_order_relaxed) && message != nullptr)
        std::fprintf (stderr, "%s\n", message);
}

using SetMessageFunction = void (*) (void (*) (const char*));

/** Puts the relay in front of libjack's messages once; the library stays loaded for the rest of the run. */
void installRelay()
{
    static const bool installed = []
    {
        auto* library = dlopen ("libjack.so.0", RTLD_LAZY);

        if (library == nullptr)
            library = dlopen ("libjack.so", RTLD_LAZY);

        if (library == nullptr)
            return false;

        for (const auto* name : { "jack_set_error_function", "jack_set_info_function" })
            if (auto* const set = reinterpret_cast<SetMessageFunction> (dlsym (library, name)))
                set (relay);

        return true;
    }();

    static_cast<void> (installed);
}

} // namespace

void showJackMessages (bool shown)
{
    messagesShown = shown;
    installRelay();
}

} // namespace platform
