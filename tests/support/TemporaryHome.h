#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace test
{

/** Points HOME at a new, empty folder and TMPDIR at another beside it, and deletes both afterwards. Every test runs
    in one. */
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

private:
    juce::File folder;
    juce::String previousHome;
    std::optional<std::string> previousTemporary;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};

/** The running test's own home folder, also the place for its scratch files. */
juce::File getHome();

} // namespace test
