#pragma once

#include "online/ForumPost.h"

namespace cmn
{

/** One thread of a forum list: for a shared preset, its title, counts and first post. Read on a forum worker. */
class ForumThread
{
public:
    /** Reads the object; a null one gives a failed record. */
    explicit ForumThread (const juce::DynamicObject* json);
    virtual ~ForumThread() = default;

    juce::Result loadFromJSON (const juce::DynamicObject*);

    /** The first post, or an empty pointer. */
    const std::shared_ptr<ForumPost>& getFirstPost() const;

    juce::Result loadResult = juce::Result::ok();
    int threadId = 0;
    int forumId = 0;
    bool published = false;
    bool deleted = false;
    juce::String title;
    int viewCount = 0;
    int creatorUserId = 0;
    juce::String creatorUserName;
    juce::int64 createDate = 0; // ms
    juce::int64 updateDate = 0; // ms
    int ratingCount = 0;
    float ratingSum = 0.0f;
    int postCount = 0;
    juce::String permalink;

    /** At most the first post. */
    std::vector<std::shared_ptr<ForumPost>> posts;
};

} // namespace cmn
