// The media code in a post's body, which becomes an address for the launcher.
#include "fuzz/FuzzSupport.h"
#include "online/ForumHttp.h"
#include "online/MediaCodes.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();

    const auto address = cmn::mediaBBCodeToURL (juce::String::createStringFromData (data, static_cast<int> (size)));

    // Whatever the body says, the address goes to https on a host of the program's choosing, or nowhere.
    if (address.isNotEmpty()
        && (! address.startsWith ("https://") || address.containsAnyOf (" \t\r\n\"'<>\\")
            || cmn::forumhttp::getOrigin (juce::URL (address)).isEmpty()))
        abort();

    return 0;
}
