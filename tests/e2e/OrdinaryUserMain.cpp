// The program's end-to-end tests run as an ordinary user, as the program's users do: started as root, they make a
// user of their own and start again as that user.

#include "support/TestMain.h"

#include <unistd.h>

namespace
{
constexpr auto testUser = "vorda-e2e";

[[noreturn]] void restartAsOrdinaryUser (int argc, char** argv)
{
    if (std::system ((juce::String ("id -u ") + testUser
                      + " >/dev/null 2>&1 || useradd --system --shell "
                        "/usr/sbin/nologin "
                      + testUser)
                         .toRawUTF8())
        != 0)
        throw std::runtime_error ("Cannot make the test's user");

    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    std::vector<const char*> arguments { "runuser", "-u", testUser, "--", self.toRawUTF8() };
    arguments.insert (arguments.end(), argv + 1, argv + argc);
    arguments.push_back (nullptr);

    execvp ("runuser", const_cast<char* const*> (arguments.data()));
    throw std::runtime_error ("Cannot start as the test's user");
}
} // namespace

int main (int argc, char** argv)
{
    if (geteuid() == 0)
        restartAsOrdinaryUser (argc, argv);

    return test::runTests (argc, argv, test::Display::virtualServer);
}
