// The forum manager's requests, which run on a worker thread.

#include "app/OnlineUtils.h"
#include "base/AppServices.h"
#include "online/ForumHttp.h"
#include "online/ForumJson.h"
#include "online/ForumManager.h"
#include "online/ImageSize.h"
#include "platform/FileReplacement.h"

namespace cmn
{

namespace
{
using Outcome = forumhttp::Reply::Outcome;

bool shouldStop (juce::Thread* worker)
{
    return (worker != nullptr && worker->threadShouldExit()) || OnlineUtils::isCancelled();
}

/** Which of the connection texts fits is found out by asking whether the internet answers; a stop on the way is a
    cancellation. */
juce::String getConnectionFailureText (juce::Thread* worker)
{
    const auto internetAnswers = ! shouldStop (worker) && OnlineUtils::isInternetAvailable();
    return shouldStop (worker) ? ForumManager::getCancelledText()
                               : OnlineUtils::getConnectionErrorText (internetAnswers);
}

/** The text for a reply that did not arrive whole, or empty when it did. */
juce::String getFailureText (const forumhttp::Reply& reply, juce::Thread* worker)
{
    switch (reply.outcome)
    {
        case Outcome::complete:
            return {};
        case Outcome::cancelled:
            return ForumManager::getCancelledText();
        case Outcome::noConnection:
            return getConnectionFailureText (worker);
        case Outcome::refused:
        case Outcome::tooLarge:
            break;
    }

    return ForumManager::getUnexpectedResponseText();
}
} // namespace

juce::URL ForumManager::makeRequest (const juce::String& action, const juce::String& token) const
{
    return makeRequest (getApiURL(), action, token);
}

juce::URL ForumManager::makeRequest (const juce::String& apiURL, const juce::String& action, const juce::String& token)
{
    auto url = juce::URL (apiURL).withParameter ("key", getClientKey());

    // The log-in actions name the action first, the others the token.
    if (action == "auth" || action == "auth_refresh" || action == "user_info")
        return url.withParameter ("action", action);

    return url.withParameter ("token", token).withParameter ("action", action);
}

/** Sends a request to the forum, whose replies are JSON objects. */
static forumhttp::Reply sendToForum (const juce::URL& url, const juce::String& apiURL, juce::Thread* worker,
                                     size_t maxBytes = ForumManager::maxReplyBytes)
{
    return forumhttp::send ({ url, true, forumhttp::getOrigin (juce::URL (apiURL)), maxBytes }, worker);
}

/** The reply as an object, or an error text. */
static juce::String readReplyObject (const forumhttp::Reply& reply, juce::Thread* worker, juce::var& object)
{
    if (auto failure = getFailureText (reply, worker); failure.isNotEmpty())
        return failure;

    object = forumhttp::parseJson (reply.body);
    return forumjson::asObject (object) != nullptr ? juce::String() : ForumManager::getUnexpectedResponseText();
}

//==============================================================================
void ForumManager::readAuthReply (const juce::DynamicObject& reply, LoginData& login)
{
    login.userId = forumjson::readText (&reply, "user_id");
    login.accessToken = forumjson::readText (&reply, "access_token");
    login.refreshToken = forumjson::readText (&reply, "refresh_token");
    login.scope = forumjson::readText (&reply, "scope");
}

juce::String ForumManager::requestLogin (juce::Thread* worker, const juce::String& user, const juce::String& pass,
                                         const juce::String& refresh)
{
    LoginData login;
    bool refreshed = false;

    if (auto text = requestTokens (worker, user, pass, refresh, login, refreshed); text.isNotEmpty())
        return text;

    if (auto text = requestUserInfo (worker, login); text.isNotEmpty())
        return text;

    storeLogin (login, ! refreshed, pass);
    return {};
}

juce::String ForumManager::requestTokens (juce::Thread* worker, const juce::String& user, const juce::String& pass,
                                          const juce::String& refresh, LoginData& login, bool& refreshed)
{
    juce::var reply;

    const auto hasTokens = [&login]
    { return login.userId.isNotEmpty() && login.accessToken.isNotEmpty() && login.refreshToken.isNotEmpty(); };

    if (refresh.isNotEmpty())
    {
        const auto url = makeRequest ("auth_refresh", {}).withParameter ("refresh_token", refresh);

        if (auto text = readReplyObject (sendToForum (url, getApiURL(), worker), worker, reply); text.isNotEmpty())
            return text;

        readAuthReply (*reply.getDynamicObject(), login);
        refreshed = hasTokens();

        if (refreshed)
            return {};
    }

    login = {};
    const auto url = makeRequest ("auth", {}).withParameter ("username", user).withParameter ("password", pass);

    if (auto text = readReplyObject (sendToForum (url, getApiURL(), worker), worker, reply); text.isNotEmpty())
        return text;

    readAuthReply (*reply.getDynamicObject(), login);
    return hasTokens() ? juce::String() : getReplyErrorText (reply);
}

juce::String ForumManager::requestUserInfo (juce::Thread* worker, LoginData& login)
{
    const auto url =
        makeRequest ("user_info", {}).withParameter ("token", login.accessToken).withParameter ("uid", login.userId);
    juce::var reply;

    if (auto text = readReplyObject (sendToForum (url, getApiURL(), worker), worker, reply); text.isNotEmpty())
        return text;

    const auto* userObject = forumjson::asObject (reply.getProperty ("user", {}));
    return userObject != nullptr ? readUserInfo (worker, *userObject, login) : getReplyErrorText (reply);
}

juce::String ForumManager::readUserInfo (juce::Thread* worker, const juce::DynamicObject& user, LoginData& login)
{
    login.userId = forumjson::readText (&user, "user_id");
    login.userName = forumjson::readText (&user, "username");

    juce::String avatarLink;

    if (const auto* links = forumjson::asObject (forumjson::get (&user, "links")))
    {
        avatarLink = forumjson::readText (links, "avatar");
        login.profileURL = forumjson::readText (links, "permalink");
    }

    // The page is opened in the browser, so only a web page will do.
    if (forumhttp::getOrigin (juce::URL (login.profileURL)).isEmpty())
        login.profileURL = {};

    return avatarLink.isNotEmpty() ? fetchAvatar (worker, avatarLink, login.avatar) : juce::String();
}

juce::String ForumManager::fetchAvatar (juce::Thread* worker, const juce::String& address, juce::Image& picture)
{
    // Any web host may serve the picture, but nothing else: the address came from the server.
    const auto reply = forumhttp::send ({ juce::URL (address), false, {}, maxAvatarBytes }, worker);

    switch (reply.outcome)
    {
        case Outcome::complete:
            break;
        case Outcome::cancelled:
            return getCancelledText();
        case Outcome::noConnection:
            return getUnexpectedResponseText();
        case Outcome::refused:
        case Outcome::tooLarge:
            return {}; // no picture is no failure
    }

    bool isImage = false;

    for (const auto& key : reply.headers.getAllKeys())
        if (key.equalsIgnoreCase ("Content-Type") && reply.headers[key].containsIgnoreCase ("image/"))
            isImage = true;

    if (isImage && fitsImageSize (reply.body, maxAvatarSide))
        picture = decodeWebPicture (reply.body);

    return {};
}

//==============================================================================
juce::String ForumManager::requestAction (juce::Thread* worker, const juce::String& action, int postId,
                                          const juce::String& reason)
{
    if (auto text = requestLogin (worker, getUserName(), getPassword(), getRefreshToken()); text.isNotEmpty())
        return text;

    if (shouldStop (worker))
        return getCancelledText();

    auto url = makeRequest (action, getAccessToken()).withParameter ("post_id", juce::String (postId));

    if (action == "report")
        url = url.withParameter ("msg_text", reason);

    juce::var reply;

    if (auto text = readReplyObject (sendToForum (url, getApiURL(), worker), worker, reply); text.isNotEmpty())
        return text;

    return checkReplyStatus (reply);
}

juce::String ForumManager::requestLike (juce::Thread* worker, int postId)
{
    return requestAction (worker, "like", postId, {});
}

juce::String ForumManager::requestDislike (juce::Thread* worker, int postId)
{
    return requestAction (worker, "dislike", postId, {});
}

juce::String ForumManager::requestReport (juce::Thread* worker, int postId, const juce::String& reason)
{
    return requestAction (worker, "report", postId, reason);
}

//==============================================================================
juce::String ForumManager::requestThreads (juce::Thread* worker, juce::MemoryBlock& replyBytes, int forumId,
                                           int threadsPerPage, int startPage, int sortCode)
{
    const auto url = makeRequest ("get_threads", getAccessToken())
                         .withParameter ("forum_id", juce::String (forumId))
                         .withParameter ("num_per_page", juce::String (threadsPerPage))
                         .withParameter ("start_page", juce::String (startPage))
                         .withParameter ("order", ForumNode::getOrderName (sortCode));

    const auto reply = sendToForum (url, getApiURL(), worker);

    if (reply.outcome == Outcome::complete)
        replyBytes = reply.body; // as bytes: a zero in them refuses the reply rather than ending it early

    return getFailureText (reply, worker);
}

juce::String ForumManager::fetchForumThreads (juce::Thread* worker, const std::shared_ptr<ForumNode>& query)
{
    if (query == nullptr)
        return "invalid param";

    if (auto text = requestLogin (worker, getUserName(), getPassword(), getRefreshToken()); text.isNotEmpty())
        return text;

    if (shouldStop (worker))
        return getCancelledText();

    juce::MemoryBlock bytes;

    if (auto text =
            requestThreads (worker, bytes, query->forumId, query->threadsPerPage, query->startPage, query->sortCode);
        text.isNotEmpty())
        return text;

    const auto reply = forumhttp::parseJson (bytes);

    if (forumjson::asObject (reply) == nullptr)
        return getUnexpectedResponseText();

    readThreadList (*reply.getDynamicObject(), *query);
    return query->threads.empty() ? juce::translate ("No threads found") : juce::String();
}

void ForumManager::readThreadList (const juce::DynamicObject& reply, ForumNode& query)
{
    using namespace forumjson;

    if (const auto* list = get (&reply, "threads").getArray())
    {
        for (const auto& element : *list)
        {
            if (const auto* object = asObject (element))
            {
                auto thread = std::make_shared<ForumThread> (object);

                if (thread->loadResult.wasOk())
                    query.threads.push_back (std::move (thread));
            }
        }
    }

    query.threadsTotal = readInt (&reply, "threads_total");

    if (const auto* forum = asObject (get (&reply, "forum")))
    {
        query.forumTitle = readText (forum, "forum_title");
        query.forumDescription = readText (forum, "forum_description");
    }

    if (const auto* links = asObject (get (&reply, "links")))
    {
        query.pages = readInt (links, "pages");
        query.page = readInt (links, "page");
        query.nextLink = readText (links, "next");
        query.prevLink = readText (links, "prev");
    }

    if (const auto* info = asObject (get (&reply, "system_info")))
        query.serverTime = readInt64 (get (info, "time"));
}

//==============================================================================
namespace
{
/** Takes the cached copy of the attachment when the file is one, no older than the post. */
bool readCachedCopy (const juce::File& cacheFile, ForumAttachment& attachment)
{
    // The stamp, then at least one byte of the file; anything shorter is no copy and is fetched afresh.
    constexpr juce::int64 stampBytes = sizeof (juce::int64);

    if (! cacheFile.existsAsFile() || cacheFile.getSize() > (juce::int64) ForumManager::maxAttachmentBytes + stampBytes)
        return false;

    juce::FileInputStream in (cacheFile);

    if (! in.openedOk() || in.getTotalLength() <= stampBytes || in.readInt64() < attachment.cacheStamp)
        return false;

    juce::MemoryBlock bytes;
    in.readIntoMemoryBlock (bytes);
    attachment.data = std::move (bytes);
    return true;
}

void storeCachedCopy (const juce::File& cacheFile, const ForumAttachment& attachment)
{
    juce::MemoryOutputStream cached;
    cached.writeInt64 (attachment.cacheStamp);
    cached << attachment.data;

    // The folder is made with the name; a failed write keeps no half file, and the copy is only a cache.
    if (platform::replaceFileContent (cacheFile, cached.getData(), cached.getDataSize()).failed())
        cacheFile.deleteFile();
}
} // namespace

//==============================================================================
std::shared_ptr<const ForumManager::AttachmentSource> ForumManager::getAttachmentSource() const
{
    return std::shared_ptr<const AttachmentSource> (new AttachmentSource (getApiURL(), getAccessToken()));
}

juce::String ForumManager::downloadAttachment (juce::Thread* worker, const std::shared_ptr<ForumAttachment>& attachment)
{
    return getAttachmentSource()->download (worker, attachment);
}

juce::String ForumManager::AttachmentSource::download (juce::Thread* worker,
                                                       const std::shared_ptr<ForumAttachment>& attachment) const
{
    if (shouldStop (worker))
        return getCancelledText();

    if (attachment == nullptr || attachment->attachmentId <= 0)
        return "invalid param";

    const auto cacheFile = AppServices::getTempFolder (juce::String (attachment->attachmentId), "web_tmp");

    if (readCachedCopy (cacheFile, *attachment))
        return {};

    const auto url = makeRequest (apiURL, "attachment_data", accessToken)
                         .withParameter ("id", juce::String (attachment->attachmentId));
    auto reply = sendToForum (url, apiURL, worker, maxAttachmentBytes);

    if (auto failure = getFailureText (reply, worker); failure.isNotEmpty())
        return failure;

    if (reply.status != 200)
        return getUnexpectedResponseText();

    attachment->data = std::move (reply.body);

    if (! attachment->data.isEmpty())
        storeCachedCopy (cacheFile, *attachment);

    return {};
}

} // namespace cmn
