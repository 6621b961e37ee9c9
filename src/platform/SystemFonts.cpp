#include "platform/SystemFonts.h"

namespace platform
{

namespace
{
SystemFonts makeSystemAnswers()
{
    return { [] { return juce::SystemStats::getUserRegion(); }, [] { return juce::Font::findAllTypefaceNames(); },
             [] (const juce::String& name) { return juce::Font::findAllTypefaceStyles (name); } };
}

SystemFonts& current()
{
    static SystemFonts answers = makeSystemAnswers();
    return answers;
}
} // namespace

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
