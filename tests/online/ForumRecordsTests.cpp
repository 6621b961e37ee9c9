#include "online/ForumNode.h"
#include "online/MediaCodes.h"

#include <gmock/gmock.h>

namespace
{
using cmn::ForumNode;
using cmn::ForumPost;
using cmn::ForumThread;

juce::var parse (const char* json)
{
    return juce::JSON::parse (juce::String::fromUTF8 (json));
}

std::shared_ptr<ForumThread> readThread (const char* json)
{
    const auto value = parse (json);
    return std::make_shared<ForumThread> (value.getDynamicObject());
}
} // namespace

TEST (ForumRecords, ThreadKeepsOnlyAValidFirstPostAndScalesItsDates)
{
    const auto thread = readThread (R"({ "thread_id": 12, "thread_title": "Glass", "thread_update_date": 1600000000,
        "rating_sum": 4.5, "thread_view_count": "31", "links": { "permalink": "https://example.com/t/12" },
        "first_post": { "post_id": 40, "post_update_date": 1600000100, "post_body": "x",
            "permissions": { "edit": true, "like": false, "view": 1, "report": true },
            "attachments": [ 3, { "filename": "no id" }, { "attachment_id": 9, "filename": "glass.kvvrd" } ] } })");

    ASSERT_TRUE (thread->loadResult.wasOk());
    EXPECT_EQ (thread->updateDate, 1600000000000);
    EXPECT_EQ (thread->ratingSum, 4.5f);
    EXPECT_EQ (thread->viewCount, 31);
    EXPECT_EQ (thread->permalink, "https://example.com/t/12");

    const auto& post = thread->getFirstPost();
    ASSERT_NE (post, nullptr);
    EXPECT_EQ (post->threadTitle, "Glass");
    EXPECT_EQ (post->threadUpdateDate, 1600000000000);
    EXPECT_FALSE (post->canLike);
    EXPECT_TRUE (post->canView && post->canReport);

    ASSERT_EQ (post->attachments.size(), 1u);
    EXPECT_EQ (post->getFirstAttachment()->fileName, "glass.kvvrd");
    EXPECT_EQ (post->getFirstAttachment()->cacheStamp, 1600000100000);

    const auto withoutPost = readThread (R"({ "thread_id": 3, "first_post": { "post_body": "no id" } })");
    EXPECT_TRUE (withoutPost->loadResult.wasOk());
    EXPECT_EQ (withoutPost->getFirstPost(), nullptr);
}

TEST (ForumRecords, RefusesMissingIdsAndClampsHostileNumbers)
{
    for (const auto* json : { R"({ "thread_id": 0 })", R"({ "thread_title": "x" })", R"({ "thread_id": -4 })",
                              R"({ "thread_id": "abc" })" })
        EXPECT_EQ (readThread (json)->loadResult.getErrorMessage(), "Invalid thread id") << json;

    EXPECT_TRUE (std::make_shared<ForumThread> (nullptr)->loadResult.failed());
    EXPECT_EQ (std::make_shared<ForumPost> (nullptr)->loadResult.getErrorMessage(), "Invalid post object");

    // Out of range, as numbers and as text: each stays the nearest value of its type instead of wrapping.
    const auto thread = readThread (R"({ "thread_id": 1e300, "thread_view_count": -1e300,
        "thread_post_count": "99999999999999999999999", "thread_update_date": 1e300, "rating_sum": 1e300,
        "thread_title": { "nested": 1 } })");
    ASSERT_TRUE (thread->loadResult.wasOk());
    EXPECT_EQ (thread->threadId, std::numeric_limits<int>::max());
    EXPECT_EQ (thread->viewCount, std::numeric_limits<int>::min());
    EXPECT_EQ (thread->postCount, std::numeric_limits<int>::max());
    EXPECT_EQ (thread->updateDate, std::numeric_limits<juce::int64>::max() / 1000 * 1000);
    EXPECT_TRUE (std::isfinite (thread->ratingSum));
    EXPECT_TRUE (thread->title.isEmpty());
}

TEST (ForumRecords, NodeClampsItsQueryAndNamesTheOrders)
{
    const ForumNode clamped (0, 0, 3, 25, {});
    EXPECT_EQ (std::tie (clamped.forumId, clamped.threadsPerPage, clamped.startPage, clamped.sortCode),
               std::make_tuple (1, 1, 3, 18));

    const ForumNode searching (27, 20, 5, -1, "fuzz");
    EXPECT_EQ (std::tie (searching.forumId, searching.threadsPerPage, searching.startPage, searching.sortCode),
               std::make_tuple (27, 20, 1, 0));

    EXPECT_EQ (ForumNode::getOrderName (4), "thread_create_date");
    EXPECT_EQ (ForumNode::getOrderName (9), "thread_view_count_reverse");
    EXPECT_EQ (ForumNode::getOrderName (14), "thread_title");
    EXPECT_EQ (ForumNode::getOrderName (17), "author_name_reverse");

    for (const int code : { -1, 0, 3, 18, 1000 })
        EXPECT_EQ (ForumNode::getOrderName (code), "natural") << code;
}

TEST (ForumRecords, PostFollowsOnlyALikeThatWasAccepted)
{
    const auto thread = readThread (R"({ "thread_id": 1, "first_post": { "post_id": 2, "post_like_count": 0 } })");
    auto& post = *thread->getFirstPost();

    post.markLiked (false);
    EXPECT_EQ (post.likeCount, 0);
    post.markLiked (true);
    post.markLiked (true);
    EXPECT_TRUE (post.isLiked);
    EXPECT_EQ (post.likeCount, 1);
    post.markLiked (false);
    EXPECT_EQ (post.likeCount, 0);
}

TEST (MediaCodes, GiveAWatchAddressOnlyForAKnownServiceAndACleanId)
{
    struct Case
    {
        const char* body;
        const char* address;
    };

    for (const auto& [body, address] : {
             Case { "Listen: [MEDIA=youtube]abc_1-2[/MEDIA] loud", "https://www.youtube.com/watch?v=abc_1-2" },
             Case { "[MEDIA=vimeo]123[/MEDIA]", "https://vimeo.com/123" },
             Case { "[MEDIA=facebook]99[/MEDIA]", "https://www.facebook.com/watch/?v=99" },
             Case { "[MEDIA=liveleak]k1[/MEDIA]", "https://www.liveleak.com/view?t=k1" },
             Case { "[MEDIA=dailymotion]x7[/MEDIA]", "https://www.dailymotion.com/video/x7" },
             Case { "[MEDIA=youtube]abc", "https://www.youtube.com/watch?v=abc" },
             // The first closing tag ends the id, so a second code does not run into it.
             Case { "[MEDIA=vimeo]1[/MEDIA] and [MEDIA=vimeo]2[/MEDIA]", "https://vimeo.com/1" },
             Case { "[media=youtube]abc[/media]", "" },
             Case { "[MEDIA=myvideo]abc[/MEDIA]", "" },
             Case { "[MEDIA=vimeo][/MEDIA]", "" },
             Case { "no code", "" },
             // Nothing that a shell or a browser would read as more than an id.
             Case { "[MEDIA=youtube]a;rm -rf ~[/MEDIA]", "" },
             Case { "[MEDIA=youtube]$(touch x)[/MEDIA]", "" },
             Case { "[MEDIA=youtube]a&b=c[/MEDIA]", "" },
             Case { "[MEDIA=youtube]a`id`[/MEDIA]", "" },
             Case { "[MEDIA=youtube]../../x[/MEDIA]", "" },
         })
        EXPECT_EQ (cmn::mediaBBCodeToURL (juce::String::fromUTF8 (body)), address) << body;
}
