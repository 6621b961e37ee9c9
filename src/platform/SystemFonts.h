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
    /** The user's country as a lower-case two-letter code, taken from the locale the C library would use for text
        (see countryOfLocale); empty when that locale names none. */
    std::function<juce::String()> getUserCountry;
    std::function<juce::StringArray()> getTypefaceNames;
    std::function<juce::StringArray (const juce::String& typefaceName)> getTypefaceStyles;

    /** The answers in use. */
    static const SystemFonts& get();

    class ScopedOverride;
};

/** The territory of the locale in force, as a lower-case two-letter code: the first of the three settings that is
    not empty decides, in the C library's order (LC_ALL, then LC_CTYPE, then LANG). A name has the form
    language[_territory][.codeset][@modifier], so "zh_TW.UTF-8" gives "tw" and "ja_JP" gives "jp"; "C", "POSIX", a
    name without a territory and none at all give an empty string.
*/
juce::String countryOfLocale (const juce::String& lcAll, const juce::String& lcCtype, const juce::String& lang);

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
