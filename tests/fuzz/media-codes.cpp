// The media code in a post's body, which becomes an address for the launcher.
#include "base/StringUtils.h"
#include "fuzz/FuzzSupport.h"
#include "online/ForumHttp.h"
#include "online/MediaCodes.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();

    // A post's body comes out of the JSON parser, which makes plain UTF-8 of whatever it reads.
    const std::string body (reinterpret_cast<const char*> (data), size);

    if (! cmn::StringUtils::isPlainUtf8 (body))
        return 0;

    const auto address = cmn::mediaBBCodeToURL (juce::String::fromUTF8 (body.c_str()));

    // Whatever the body says, the address goes to https on a host of the program's choosing, or nowhere.
    if (address.isNotEmpty()
        && (! address.startsWith ("https://") || address.containsAnyOf (" \t\r\n\"'<>\\")
            || cmn::forumhttp::getOrigin (juce::URL (address)).isEmpty()))
        abort();

    return 0;
}
