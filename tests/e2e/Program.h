#pragma once

#include <juce_core/juce_core.h>

#include <sys/resource.h>

#include <chrono>
#include <optional>

namespace test
{

/** Another program, with the test's home folder and display. It is killed if it still runs when this object goes. */
class Program
{
public:
    explicit Program (const juce::StringArray& arguments);
    ~Program();

    bool isRunning();
    void sendSignal (int signalNumber) const;

    /** The most bytes that the program may have in any file it writes, or none for no limit: a write past it fails, as
        on a full disk. The program survives this only if it was started while a test::FullDisk ignored the signal. */
    bool limitFileSize (std::optional<rlim_t> bytes) const;

    /** Nothing if it does not end, or is ended by a signal. A whole test run in a child process on a loaded machine
        may take longer than a single step, so the wait is longer than the message loop's. */
    std::optional<int> waitForExitCode (std::chrono::seconds patience = std::chrono::seconds (120));

private:
    int process;
    std::optional<int> status;

    JUCE_DECLARE_NON_COPYABLE (Program)
};

/** The path of something that this build has made, such as "Korvane-Vorda-Standalone". */
juce::String getBuildOutput (const juce::String& name);

} // namespace test
