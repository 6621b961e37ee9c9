#pragma once

#include <juce_core/juce_core.h>

namespace test
{

/** Points HOME at a new, empty folder, and deletes that afterwards. Every test runs in one. */
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

private:
    juce::File folder;
    juce::String previousHome;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};

/** The running test's own home folder, also the place for its scratch files. */
juce::File getHome();

} // namespace test
