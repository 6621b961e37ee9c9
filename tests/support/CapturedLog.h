#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <vector>

namespace test
{

/** While it lives, keeps every line that the program logs, from any thread, in place of writing it out. */
class CapturedLog final : private juce::Logger
{
public:
    CapturedLog() : previous (juce::Logger::getCurrentLogger()) { juce::Logger::setCurrentLogger (this); }
    ~CapturedLog() override { juce::Logger::setCurrentLogger (previous); }

    std::vector<juce::String> getLines() const
    {
        const std::scoped_lock held (lock);
        return lines;
    }

private:
    void logMessage (const juce::String& message) override
    {
        const std::scoped_lock held (lock);
        lines.push_back (message);
    }

    juce::Logger* const previous;
    mutable std::mutex lock;
    std::vector<juce::String> lines;
};

} // namespace test
