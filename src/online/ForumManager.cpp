#include "online/ForumManager.h"

#include "app/OnlineUtils.h"
#include "base/AppServices.h"
#include "base/ResourceImage.h"
#include "online/BaseForumForm.h"
#include "online/ForumWebTransaction.h"
#include "platform/Launcher.h"
#include "widgets/dialogs/CallOutDialog.h"

#include "res/Images.h"

namespace cmn
{

//==============================================================================
class ForumManager::GetForumThreadsTransaction : public WebTransaction
{
public:
    GetForumThreadsTransaction (ForumManager& forum, std::shared_ptr<ForumNode> node)
        : WebTransaction (&forum, juce::translate ("Request data...")),
          query (std::move (node))
    {
    }

    ~GetForumThreadsTransaction() override { stopThread (-1); }

    juce::String perform() override { return getManager().fetchForumThreads (this, query); }

private:
    const std::shared_ptr<ForumNode> query;
};

/** Like, unlike and report. The logged-in flag follows an action that the forum has accepted. */
class ForumManager::PostActionTransaction : public WebTransaction
{
public:
    PostActionTransaction (ForumManager& forum, const juce::String& title, juce::String actionName, int post,
                           juce::String reasonText = {})
        : WebTransaction (&forum, title),
          action (std::move (actionName)),
          reason (std::move (reasonText)),
          postId (post)
    {
    }

    ~PostActionTransaction() override { stopThread (-1); }

    juce::String perform() override
    {
        auto& forum = getManager();
        auto text = forum.requestAction (this, action, postId, reason);

        // The listeners belong to the message thread, which hears of it once the window has closed.
        if (text.isEmpty() && ! forum.loggedIn.exchange (true))
            loginChanged = true;

        return text;
    }

    std::atomic<bool> loginChanged { false };

private:
    const juce::String action, reason;
    const int postId;
};

//==============================================================================
ForumManager::ForumManager() : defaultAvatar (loadImageResource (res::defaultAvatar)) {}

ForumManager::~ForumManager()
{
    // Transactions still running live on the stack below: end their requests and wait, which takes no time.
    juce::Array<WebTransaction*> running;
    {
        const juce::ScopedLock sl (transactionLock);
        running = transactions;
    }

    for (auto* transaction : running)
        transaction->abandon();

    for (auto* transaction : running)
        transaction->waitForThreadToExit (-1);

    masterReference.clear();
}

void ForumManager::addTransaction (WebTransaction* transaction)
{
    const juce::ScopedLock sl (transactionLock);
    transactions.addIfNotAlreadyThere (transaction);
}

void ForumManager::removeTransaction (WebTransaction* transaction)
{
    const juce::ScopedLock sl (transactionLock);
    transactions.removeAllInstancesOf (transaction);
}

juce::Result ForumManager::runTransaction (WebTransaction& transaction)
{
    // Nothing of this object is touched after the wait, which it may not survive.
    const auto text = transaction.runAndWait (getCancelledText());
    return text.isEmpty() ? juce::Result::ok() : juce::Result::fail (text);
}

juce::Result ForumManager::runPostAction (PostActionTransaction& transaction)
{
    const juce::WeakReference<ForumManager> self (this);
    auto result = runTransaction (transaction);

    if (self != nullptr && transaction.loginChanged)
        notifyLoginChanged();

    return result;
}

juce::Result ForumManager::getForumThreads (const std::shared_ptr<ForumNode>& query)
{
    if (query == nullptr)
        return juce::Result::fail ("Invalid request parameter!");

    GetForumThreadsTransaction transaction (*this, query);
    return runTransaction (transaction);
}

juce::Result ForumManager::likePost (int postId)
{
    PostActionTransaction transaction (*this, juce::translate ("Updating data..."), "like", postId);
    return runPostAction (transaction);
}

juce::Result ForumManager::dislikePost (int postId)
{
    PostActionTransaction transaction (*this, juce::translate ("Updating data..."), "dislike", postId);
    return runPostAction (transaction);
}

juce::Result ForumManager::reportPost (int postId, const juce::String& reason)
{
    PostActionTransaction transaction (*this, juce::translate ("Send report..."), "report", postId, reason);
    return runPostAction (transaction);
}

//==============================================================================
void ForumManager::markLoggedIn()
{
    if (! loggedIn.exchange (true))
        notifyLoginChanged();
}

void ForumManager::notifyLoginChanged()
{
    listeners.call ([this] (Listener& listener) { listener.forumLoginChanged (this); });
}

void ForumManager::logout()
{
    {
        const juce::ScopedLock sl (loginLock);

        if (userId.isEmpty())
            return;

        userId = accessToken = refreshToken = {};
    }

    notifyLoginChanged();
}

void ForumManager::signOut()
{
    if (loggedIn.exchange (false))
        logout();
}

void ForumManager::openUserProfilePage() const
{
    if (const auto page = getProfileURL(); page.isNotEmpty())
        platform::openAddress (page);
}

void ForumManager::showForm (const juce::String& title, BaseForumForm* form)
{
    std::unique_ptr<BaseForumForm> owned (form);

    if (owned == nullptr)
        return;

    if (const auto built = owned->createContent(); built.failed())
    {
        AppServices::showErrorMessageAsync (built.getErrorMessage());
        return;
    }

    CallOutDialog::launch (title, std::move (owned), {});
}

// clang-format off
juce::String ForumManager::getUserName() const   { const juce::ScopedLock sl (loginLock); return userName; }
juce::Image ForumManager::getAvatar() const      { const juce::ScopedLock sl (loginLock); return avatar; }
juce::String ForumManager::getProfileURL() const { const juce::ScopedLock sl (loginLock); return profileURL; }
juce::String ForumManager::getUserId() const     { const juce::ScopedLock sl (loginLock); return userId; }
juce::String ForumManager::getPassword() const   { const juce::ScopedLock sl (loginLock); return password; }
juce::String ForumManager::getRefreshToken() const { const juce::ScopedLock sl (loginLock); return refreshToken; }
juce::String ForumManager::getAccessToken() const { const juce::ScopedLock sl (loginLock); return accessToken; }
// clang-format on

void ForumManager::storeLogin (const LoginData& login, bool passwordUsed, const juce::String& usedPassword)
{
    const juce::ScopedLock sl (loginLock);
    userName = login.userName;
    avatar = login.avatar;
    profileURL = login.profileURL;

    if (passwordUsed)
        password = usedPassword;

    userId = login.userId;
    accessToken = login.accessToken;
    scope = login.scope;
    refreshToken = login.refreshToken;
}

//==============================================================================
juce::String ForumManager::getClientKey()
{
    auto* services = AppServices::peekInstance();
    const auto key = services != nullptr ? services->getSettings().getValue (clientKeySetting).trim() : juce::String();
    return key.length() == 32 && key.containsOnly ("0123456789abcdef") ? key : juce::String (defaultClientKey);
}

juce::String ForumManager::getSiteURL() const
{
    std::call_once (addressesFound,
                    [this]
                    {
                        siteURL = OnlineUtils::getSiteURL();
                        forumsURL = siteURL + OnlineUtils::forumsPath;
                        apiURL = forumsURL + "api.php";
                    });

    return siteURL;
}

juce::String ForumManager::getForumsURL() const
{
    getSiteURL();
    return forumsURL;
}

juce::String ForumManager::getApiURL() const
{
    getSiteURL();
    return apiURL;
}

juce::String ForumManager::getCancelledText()
{
    return juce::translate ("Operation cancelled by user");
}

juce::String ForumManager::getUnexpectedResponseText()
{
    return juce::translate ("Unexpected server response");
}

juce::String ForumManager::getReplyErrorText (const juce::var& reply)
{
    // A value counts only when it differs from an empty one, so "", 0 and false are absent.
    const auto present = [] (const juce::var& value) { return value != juce::var(); };
    juce::String text;

    if (reply.isObject())
    {
        const auto errors = reply.getProperty ("errors", {});

        if (const auto* list = errors.getArray())
        {
            for (const auto& entry : *list)
                text << entry.toString() << "\r\n";
        }
        else if (present (errors))
        {
            if (auto* object = errors.getDynamicObject())
                for (const auto& property : object->getProperties())
                    text << property.value.toString() << " ";
        }
        else if (const auto description = reply.getProperty ("error_description", {}); present (description))
            text = description.toString();
        else if (const auto message = reply.getProperty ("message", {}); present (message))
            text = message.toString();
    }

    return text.isEmpty() ? getUnexpectedResponseText() : text;
}

juce::String ForumManager::checkReplyStatus (const juce::var& reply)
{
    if (reply.isObject() && reply.getProperty ("status", {}).toString().equalsIgnoreCase ("ok"))
        return {};

    return getReplyErrorText (reply);
}

} // namespace cmn
