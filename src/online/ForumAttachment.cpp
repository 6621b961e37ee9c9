#include "online/ForumAttachment.h"

#include "online/ForumJson.h"

namespace cmn
{

using namespace forumjson;

ForumAttachment::ForumAttachment (const juce::DynamicObject* json, juce::int64 stamp) : cacheStamp (stamp)
{
    loadResult = loadFromJSON (json);
}

juce::Result ForumAttachment::loadFromJSON (const juce::DynamicObject* json)
{
    if (json == nullptr)
        return juce::Result::fail ("Invalid attachment object");

    attachmentId = readInt (json, "attachment_id");

    if (attachmentId <= 0)
        return juce::Result::fail ("Invalid attachment_id");

    downloadCount = readInt (json, "attachment_download_count");
    fileName = readText (json, "filename");
    postId = readInt (json, "post_id");
    inserted = readBool (json, "attachment_is_inserted");

    if (const auto* links = asObject (get (json, "links")))
    {
        permalinkLink = readText (links, "permalink");
        dataLink = readText (links, "data");
        postLink = readText (links, "post");
    }

    return juce::Result::ok();
}

} // namespace cmn
