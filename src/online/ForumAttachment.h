#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** A file attached to a forum post: a shared preset. Read on a forum worker; only `data` changes afterwards, on the
    thread that downloads it.
*/
class ForumAttachment
{
public:
    /** Reads the object; a null one gives a failed record. */
    ForumAttachment (const juce::DynamicObject* json, juce::int64 cacheStamp);
    virtual ~ForumAttachment() = default;

    juce::Result loadFromJSON (const juce::DynamicObject*);

    juce::Result loadResult = juce::Result::ok();
    int attachmentId = 0;
    int downloadCount = 0;
    juce::String fileName;
    int postId = 0;
    bool inserted = false;
    /** The owning post's update time in ms: a cached copy older than this is fetched again. */
    juce::int64 cacheStamp = 0;
    juce::String permalinkLink, dataLink, postLink;

    /** The file's bytes, once downloaded. */
    juce::MemoryBlock data;
};

} // namespace cmn
