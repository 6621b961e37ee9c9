#pragma once

namespace test
{

enum class Display
{
    none,
    virtualServer
};

/** Runs the tests, each in a fresh home folder, with the calling thread as JUCE's message thread. */
int runTests (int argc, char** argv, Display);

} // namespace test
