#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace platform
{

/** What the look chooses its base font from: the user's country and the typefaces that are installed, with their
    styles. The system answers unless a test has put answers of its own in place. Message thread.
*/
struct SystemFonts
{
    /** The user's country as a two-letter code as the system gives it; empty when it gives none. */
    std::function<juce::String()> getUserCountry;
    std::function<juce::StringArray()> getTypefaceNames;
    std::function<juce::StringArray (const juce::String& typefaceName)> getTypefaceStyles;

    /** The answers in use. */
    static const SystemFonts& get();

    class ScopedOverride;
};

/** Replaces the answers for as long as it lives; those it leaves empty are the system's. */
class SystemFonts::ScopedOverride
{
public:
    explicit ScopedOverride (SystemFonts);
    ~ScopedOverride();

private:
    SystemFonts previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
};

} // namespace platform
