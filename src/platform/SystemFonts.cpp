#include "platform/SystemFonts.h"

#include <cstdlib>

namespace platform
{

namespace
{
juce::String environment (const char* name)
{
    const auto* value = std::getenv (name);
    return value != nullptr ? juce::String (juce::CharPointer_UTF8 (value)) : juce::String();
}

SystemFonts makeSystemAnswers()
{
    return { [] { return countryOfLocale (environment ("LC_ALL"), environment ("LC_CTYPE"), environment ("LANG")); },
             [] { return juce::Font::findAllTypefaceNames(); },
             [] (const juce::String& name) { return juce::Font::findAllTypefaceStyles (name); } };
}

SystemFonts& current()
{
    static SystemFonts answers = makeSystemAnswers();
    return answers;
}
} // namespace

juce::String countryOfLocale (const juce::String& lcAll, const juce::String& lcCtype, const juce::String& lang)
{
    const auto& name = lcAll.isNotEmpty() ? lcAll : lcCtype.isNotEmpty() ? lcCtype : lang;
    const auto territory = name.upToFirstOccurrenceOf (".", false, false)
                               .upToFirstOccurrenceOf ("@", false, false)
                               .fromFirstOccurrenceOf ("_", false, false);

    if (territory.length() != 2 || ! territory.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
        return {};

    return territory.toLowerCase();
}

const SystemFonts& SystemFonts::get()
{
    return current();
}

SystemFonts::ScopedOverride::ScopedOverride (SystemFonts answers) : previous (current())
{
    const auto system = makeSystemAnswers();
    current() = { answers.getUserCountry != nullptr ? answers.getUserCountry : system.getUserCountry,
                  answers.getTypefaceNames != nullptr ? answers.getTypefaceNames : system.getTypefaceNames,
                  answers.getTypefaceStyles != nullptr ? answers.getTypefaceStyles : system.getTypefaceStyles };
}

SystemFonts::ScopedOverride::~ScopedOverride()
{
    current() = previous;
}

} // namespace platform
