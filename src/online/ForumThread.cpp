#include "online/ForumThread.h"

#include "online/ForumJson.h"

namespace cmn
{

using namespace forumjson;

ForumThread::ForumThread (const juce::DynamicObject* json)
{
    loadResult = loadFromJSON (json);
}

juce::Result ForumThread::loadFromJSON (const juce::DynamicObject* json)
{
    if (json == nullptr)
        return juce::Result::fail ("Invalid thread object");

    threadId = readInt (json, "thread_id");

    if (threadId <= 0)
        return juce::Result::fail ("Invalid thread id");

    forumId = readInt (json, "forum_id");
    deleted = readBool (json, "thread_is_deleted");
    published = readBool (json, "thread_is_published");
    title = readText (json, "thread_title");
    viewCount = readInt (json, "thread_view_count");
    creatorUserId = readInt (json, "creator_user_id");
    creatorUserName = readText (json, "creator_username");
    createDate = readSecondsAsMs (json, "thread_create_date");
    updateDate = readSecondsAsMs (json, "thread_update_date");
    ratingCount = readInt (json, "rating_count");

    const auto sum = (double) get (json, "rating_sum");
    ratingSum = std::isfinite (sum) ? (float) std::clamp (sum, -1.0e30, 1.0e30) : 0.0f;

    postCount = readInt (json, "thread_post_count");

    if (const auto* links = asObject (get (json, "links")))
        permalink = readText (links, "permalink");

    if (const auto* first = asObject (get (json, "first_post")))
    {
        auto post = std::make_shared<ForumPost> (first);

        if (post->loadResult.wasOk())
        {
            post->threadTitle = title;
            post->threadUpdateDate = updateDate;
            posts.push_back (std::move (post));
        }
    }

    return juce::Result::ok();
}

const std::shared_ptr<ForumPost>& ForumThread::getFirstPost() const
{
    static const std::shared_ptr<ForumPost> none;
    return posts.empty() ? none : posts.front();
}

} // namespace cmn
