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

    /** Whether the bytes are UTF-8 in its shortest form, without a zero. JUCE takes more for UTF-8 but then counts and
        walks such text as if it were plain, and so reads or writes past its end. */
    static bool isPlainUtf8 (std::string_view bytes) noexcept;
};

} // namespace cmn
