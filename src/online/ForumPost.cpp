#include "online/ForumPost.h"

#include "online/ForumJson.h"
#include "online/MediaCodes.h"

namespace cmn
{

using namespace forumjson;

ForumPost::ForumPost (const juce::DynamicObject* json)
{
    loadResult = loadFromJSON (json);
}

juce::Result ForumPost::loadFromJSON (const juce::DynamicObject* json)
{
    if (json == nullptr)
        return juce::Result::fail ("Invalid post object");

    postId = readInt (json, "post_id");

    if (postId <= 0)
        return juce::Result::fail ("Invalid post id");

    readFields (*json);

    if (const auto* links = asObject (get (json, "links")))
        readLinks (*links);

    if (const auto* permissions = asObject (get (json, "permissions")))
        readPermissions (*permissions);

    if (const auto* list = get (json, "attachments").getArray())
        readAttachments (*list);

    mediaURL = mediaBBCodeToURL (body);
    return juce::Result::ok();
}

void ForumPost::readFields (const juce::DynamicObject& json)
{
    threadId = readInt (&json, "thread_id");
    posterUserId = readInt (&json, "poster_user_id");
    posterUserName = readText (&json, "poster_username");
    createDate = readSecondsAsMs (&json, "post_create_date");
    body = readText (&json, "post_body");
    bodyHtml = readText (&json, "post_body_html");
    bodyPlainText = readText (&json, "post_body_plain_text");
    signature = readText (&json, "signature");
    signatureHtml = readText (&json, "signature_html");
    signaturePlainText = readText (&json, "signature_plain_text");
    likeCount = readInt (&json, "post_like_count");
    attachmentCount = readInt (&json, "post_attachment_count");
    userIsIgnored = readBool (&json, "user_is_ignored");
    published = readBool (&json, "post_is_published");
    deleted = readBool (&json, "post_is_deleted");
    updateDate = readSecondsAsMs (&json, "post_update_date");
    isFirstPost = readBool (&json, "post_is_first_post");
    isLiked = readBool (&json, "post_is_liked");
}

void ForumPost::readLinks (const juce::DynamicObject& links)
{
    permalinkLink = readText (&links, "permalink");
    detailLink = readText (&links, "detail");
    threadLink = readText (&links, "thread");
    posterLink = readText (&links, "poster");
    likesLink = readText (&links, "likes");
    reportLink = readText (&links, "report");
    attachmentsLink = readText (&links, "attachments");
    posterAvatarLink = readText (&links, "poster_avatar");
}

void ForumPost::readPermissions (const juce::DynamicObject& permissions)
{
    canView = readBool (&permissions, "view");
    canLike = readBool (&permissions, "like");
    canReport = readBool (&permissions, "report");
}

void ForumPost::readAttachments (const juce::Array<juce::var>& list)
{
    // Each attachment carries the post's update time, which tells whether its cached copy is still current.
    for (const auto& element : list)
    {
        if (const auto* object = asObject (element))
        {
            auto attachment = std::make_shared<ForumAttachment> (object, updateDate);

            if (attachment->loadResult.wasOk())
                attachments.push_back (std::move (attachment));
        }
    }
}

const std::shared_ptr<ForumAttachment>& ForumPost::getFirstAttachment() const
{
    static const std::shared_ptr<ForumAttachment> none;
    return attachments.empty() ? none : attachments.front();
}

void ForumPost::markLiked (bool liked)
{
    if (liked == isLiked)
        return;

    isLiked = liked;
    likeCount =
        liked ? (likeCount < std::numeric_limits<int>::max() ? likeCount + 1 : likeCount) : std::max (0, likeCount - 1);
}

} // namespace cmn
