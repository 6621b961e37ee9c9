#include "online/MediaCodes.h"

namespace cmn
{

namespace
{
struct VideoService
{
    const char* tag;
    const char* watchAddress;
};

// In the order in which a code is matched against them.
constexpr VideoService services[] {
    { "youtube]", "https://www.youtube.com/watch?v=" },       { "vimeo]", "https://vimeo.com/" },
    { "facebook]", "https://www.facebook.com/watch/?v=" },    { "liveleak]", "https://www.liveleak.com/view?t=" },
    { "dailymotion]", "https://www.dailymotion.com/video/" },
};

bool isVideoId (const juce::String& id)
{
    return id.isNotEmpty() && id.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-");
}
} // namespace

juce::String mediaBBCodeToURL (const juce::String& text)
{
    constexpr auto opening = "[MEDIA=";

    if (! text.contains (opening))
        return {};

    // The id ends at the first closing tag, so that nothing of the text after the code reaches the address.
    const auto code =
        text.fromFirstOccurrenceOf (opening, false, false).upToFirstOccurrenceOf ("[/MEDIA]", false, false);

    for (const auto& service : services)
    {
        if (! code.contains (service.tag))
            continue;

        const auto id = code.fromFirstOccurrenceOf (service.tag, false, false);

        if (id.isEmpty())
            continue;

        return isVideoId (id) ? service.watchAddress + id : juce::String();
    }

    return {};
}

} // namespace cmn
