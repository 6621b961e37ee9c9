#pragma once

#include "online/ForumNode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <mutex>

namespace cmn
{

class BaseForumForm;

/** The client of the maker's preset-sharing forum: the log-in data, the thread lists, likes and reports, and the
    cache of downloaded preset files.

    Each windowed operation runs its requests on a worker behind a modal progress window while the message thread
    keeps dispatching; it logs in again first, with whatever user name, password and refresh token are held (empty in
    every run, as the program has no log-in form). The message thread never waits for the network: when the manager
    goes, it ends the request under way and joins the worker, which returns at once.

    The operations that return a juce::Result report any failure, a cancellation included, as a failure with a text
    ready to show; the worker-side routines return that text, empty for success.
*/
class ForumManager
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** On the thread that changed the state: a transaction's worker, or the caller of logout and signOut. */
        virtual void forumLoginChanged (ForumManager*) = 0;
    };

    class WebTransaction;

    ForumManager();
    virtual ~ForumManager();

    //==============================================================================
    /** Message thread. Fills the query with a page of threads; fails when the page holds none. Check that you still
        exist when it returns: the message loop runs meanwhile.
    */
    juce::Result getForumThreads (const std::shared_ptr<ForumNode>& query);
    juce::Result likePost (int postId);
    juce::Result dislikePost (int postId);

    /** Empties the tokens and the user id, and tells the listeners, when a user id is held. */
    void logout();
    /** Clears the logged-in flag and logs out, when the flag is set. */
    void signOut();

    /** Through the launcher, when a profile page is known. */
    void openUserProfilePage() const;

    /** Message thread. Builds the form's content and shows it in a call-out that owns it, or else shows the failure's
        text and deletes the form. */
    void showForm (const juce::String& title, BaseForumForm* form);

    /** What a download of attachments needs of the manager, taken when it is made: a worker that holds one reads
        nothing of the manager, which may go meanwhile.
    */
    class AttachmentSource
    {
    public:
        /** Any worker thread, which may be null. Fills the attachment's data from the cache, or else from the forum
            with the access token taken, and keeps a copy in the cache.
        */
        juce::String download (juce::Thread* worker, const std::shared_ptr<ForumAttachment>&) const;

    private:
        friend class ForumManager;
        AttachmentSource (juce::String api, juce::String token)
            : apiURL (std::move (api)),
              accessToken (std::move (token))
        {
        }

        const juce::String apiURL, accessToken;
    };

    /** With the access token held now. */
    std::shared_ptr<const AttachmentSource> getAttachmentSource() const;

    /** A download through getAttachmentSource(). */
    juce::String downloadAttachment (juce::Thread* worker, const std::shared_ptr<ForumAttachment>&);

    //==============================================================================
    juce::String getUserName() const;
    juce::Image getAvatar() const;
    juce::Image getDefaultAvatar() const { return defaultAvatar; }
    juce::String getProfileURL() const;
    juce::String getUserId() const;
    bool isLoggedIn() const noexcept { return loggedIn.load(); }
    bool isRememberMe() const noexcept { return rememberMe; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    //==============================================================================
    /** The setting that holds the client key: 32 lower-case hexadecimal digits that the forum knows the program by.
        Unset, it is the program's own. */
    static constexpr auto clientKeySetting = "vyr.forum.key";
    static constexpr auto defaultClientKey = "89995f853232ae13ab216db18909ec29";

    /** The largest reply, avatar and preset file that is read; a longer one is refused whole. */
    static constexpr size_t maxReplyBytes = 4 << 20, maxAvatarBytes = 1 << 20, maxAttachmentBytes = 4 << 20;
    /** An avatar is shown small: a picture that claims more pixels than this is not decoded. */
    static constexpr int maxAvatarSide = 1024;

    /** The configured key when it has the right form, else the program's own. Any thread. */
    static juce::String getClientKey();

    /** Found when first asked for, on a worker, and kept for the manager's life. */
    juce::String getSiteURL() const;
    juce::String getForumsURL() const;
    juce::String getApiURL() const;

    static juce::String getCancelledText();
    static juce::String getUnexpectedResponseText();

    /** The reply's "errors", "error_description" or "message", else the unexpected-response text. */
    static juce::String getReplyErrorText (const juce::var& reply);
    /** Empty when "status" is "ok" in any case, else the reply's error text. */
    static juce::String checkReplyStatus (const juce::var& reply);

protected:
    /** Message thread. The report form's way in. */
    juce::Result reportPost (int postId, const juce::String& reason);

    //==============================================================================
    /** What a log-in exchange gathers, stored only when all of it has arrived. */
    struct LoginData
    {
        juce::String userId, accessToken, refreshToken, scope, userName, profileURL;
        juce::Image avatar;
    };

    // Worker side: each returns the empty text for success, else the text to show. The worker may be null.
    juce::String requestLogin (juce::Thread* worker, const juce::String& user, const juce::String& password,
                               const juce::String& refreshToken);
    juce::String requestThreads (juce::Thread* worker, juce::MemoryBlock& replyBytes, int forumId, int threadsPerPage,
                                 int startPage, int sortCode);
    juce::String fetchForumThreads (juce::Thread* worker, const std::shared_ptr<ForumNode>& query);
    juce::String requestLike (juce::Thread* worker, int postId);
    juce::String requestDislike (juce::Thread* worker, int postId);
    juce::String requestReport (juce::Thread* worker, int postId, const juce::String& reason);

    static void readThreadList (const juce::DynamicObject& reply, ForumNode& query);
    static void readAuthReply (const juce::DynamicObject& reply, LoginData&);
    juce::String readUserInfo (juce::Thread* worker, const juce::DynamicObject& user, LoginData&);
    /** The log-in's steps: the tokens, from the refresh token when it still works or else from the name and
        password, then the user's record. Each returns the error text, empty on success. */
    juce::String requestTokens (juce::Thread* worker, const juce::String& user, const juce::String& password,
                                const juce::String& refreshToken, LoginData&, bool& refreshed);
    juce::String requestUserInfo (juce::Thread* worker, LoginData&);

    /** Sets the flag and tells the listeners, unless it was already set. Message thread. */
    void markLoggedIn();

    juce::String getPassword() const;
    juce::String getRefreshToken() const;
    juce::String getAccessToken() const;

    /** Whether the log-in outlasts the online browser. Nothing in the program turns it off. */
    bool rememberMe = true;

private:
    friend class WebTransaction;
    friend class ReportPostForm;
    class GetForumThreadsTransaction;
    class PostActionTransaction;

    juce::Result runTransaction (WebTransaction&);
    /** Runs the action; when it set the logged-in flag, tells the listeners here, on the message thread. */
    juce::Result runPostAction (PostActionTransaction&);
    void notifyLoginChanged();
    juce::String requestAction (juce::Thread* worker, const juce::String& action, int postId,
                                const juce::String& reason);
    juce::String fetchAvatar (juce::Thread* worker, const juce::String& address, juce::Image& avatar);
    void storeLogin (const LoginData&, bool passwordUsed, const juce::String& password);
    juce::URL makeRequest (const juce::String& action, const juce::String& token) const;
    static juce::URL makeRequest (const juce::String& apiURL, const juce::String& action, const juce::String& token);

    void addTransaction (WebTransaction*);
    void removeTransaction (WebTransaction*);

    mutable std::once_flag addressesFound;
    mutable juce::String siteURL, forumsURL, apiURL;

    mutable juce::CriticalSection loginLock; // the log-in data below, which a worker writes and others read
    juce::String userName, password, profileURL;
    juce::Image avatar;
    juce::String accessToken, refreshToken, userId, scope;

    const juce::Image defaultAvatar;
    std::atomic<bool> loggedIn { false };

    juce::CriticalSection transactionLock;
    juce::Array<WebTransaction*> transactions; // running, to be ended and joined when the manager goes

    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ForumManager)
    JUCE_DECLARE_NON_COPYABLE (ForumManager)
};

} // namespace cmn
