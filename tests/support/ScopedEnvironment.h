#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace test
{

/** Sets an environment variable while it lives. */
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* variable, const juce::String& value) : name (variable)
    {
        if (const auto* old = getenv (name))
            previous = old;

        setenv (name, value.toRawUTF8(), 1);
    }

    ~ScopedEnvironment() { previous.has_value() ? setenv (name, previous->c_str(), 1) : unsetenv (name); }

private:
    const char* name;
    std::optional<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironment)
};

} // namespace test
