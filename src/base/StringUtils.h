#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** Text comparisons that give the same answer in every locale. Any thread but the audio thread. */
struct StringUtils
{
    /** Whether a device or channel name holds the word for microphone in one of the languages we know. */
    static bool isMicrophoneName (const juce::String& name);

    /** True for an empty part. */
    static bool containsIgnoreCase (const juce::String& text, const juce::String& part);

    static juce::String toLowerCase (const juce::String& text);

    /** Lower-cases zero-terminated UTF-8 without changing its length, and returns it. Stray bytes stay as they are. */
    static char* toLowerCaseInPlace (char* utf8) noexcept;
};

} // namespace cmn
