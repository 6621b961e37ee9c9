// A language file as the program loads it from its languages folder.
#include "base/Localization.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();
    static juce::PropertySet settings;
    static cmn::Localization localization (settings, juce::File::getSpecialLocation (juce::File::userHomeDirectory));

    const auto file = localization.getLanguagesFolder().getChildFile ("fuzz.vrd_lang");
    file.replaceWithData (data, size);
    localization.scanLanguageFiles();
    localization.selectLanguageFile (file.getFileName());
    juce::translate ("Unknown Error");
    return 0;
}
