#pragma once

#include "online/ForumAttachment.h"

#include <memory>
#include <vector>

namespace cmn
{

/** One forum post: for a shared preset, the thread's first post, which carries the file and its description.

    Read on a forum worker and handed over complete; afterwards only the message thread changes it, through markLiked.
*/
class ForumPost
{
public:
    /** Reads the object; a null one gives a failed record. */
    explicit ForumPost (const juce::DynamicObject* json);
    virtual ~ForumPost() = default;

    juce::Result loadFromJSON (const juce::DynamicObject*);

    /** The first attachment, or an empty pointer. */
    const std::shared_ptr<ForumAttachment>& getFirstAttachment() const;

    /** Follows a like or unlike that the forum has accepted: the flag, and the count by one, never below 0. */
    void markLiked (bool liked);

    juce::Result loadResult = juce::Result::ok();
    /** Copied from the owning thread when the post was read as its first post. */
    juce::int64 threadUpdateDate = 0;
    juce::String threadTitle;

    int postId = 0;
    int threadId = 0;
    int posterUserId = 0;
    juce::String posterUserName;
    juce::int64 createDate = 0; // ms
    juce::String body, bodyHtml, bodyPlainText;
    juce::String signature, signatureHtml, signaturePlainText;
    int likeCount = 0;
    int attachmentCount = 0;
    bool userIsIgnored = false;
    bool published = false;
    bool deleted = false;
    juce::int64 updateDate = 0; // ms
    bool isFirstPost = false;
    bool isLiked = false;

    juce::String permalinkLink, detailLink, threadLink, posterLink, likesLink, reportLink, attachmentsLink,
        posterAvatarLink;

    std::vector<std::shared_ptr<ForumAttachment>> attachments;

    /** What the logged-in user may do with the post. */
    bool canLike = false, canView = false, canReport = false;

    /** The watch address of the video named in the body, or empty. */
    juce::String mediaURL;

private:
    // The parts of the post's object, after its id.
    void readFields (const juce::DynamicObject&);
    void readLinks (const juce::DynamicObject&);
    void readPermissions (const juce::DynamicObject&);
    void readAttachments (const juce::Array<juce::var>&);
};

} // namespace cmn
