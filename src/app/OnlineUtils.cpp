#include "app/OnlineUtils.h"

#include "app/AppBase.h"
#include "base/AppServices.h"
#include "platform/Launcher.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace cmn
{

namespace
{
constexpr int maxProbeRedirects = 5;
constexpr int siteProbeTimeoutMs = 1000, internetProbeTimeoutMs = 2000;
constexpr auto probeFile = "/_check_online.txt";

// Reserved names that never resolve: a real site is configured through the settings.
constexpr auto siteName = "korvane";
constexpr const char* siteEndings[] {
    "com.invalid", "net.invalid", "org.invalid", "eu.invalid", "de.invalid", "co.uk.invalid", "io.invalid",
};

constexpr const char* publicAddresses[] {
    "https://example.com",
    "https://example.net",
    "https://example.org",
    "https://www.example.com",
};

juce::StringArray getSiteCandidates()
{
    juce::StringArray candidates;

    for (const auto* ending : siteEndings)
        candidates.add (juce::String ("https://") + siteName + "." + ending);

    return candidates;
}

/** Found once for the process. Concurrent first callers wait for the one that probes. */
struct SiteCache
{
    std::mutex lock;
    juce::String address;
    bool answered = false;
};

/** How long the desktop's opener may take to say that it found no browser. */
constexpr int openerPatienceMs = 3000;

SiteCache& getSiteCache()
{
    static SiteCache cache;
    return cache;
}

thread_local OnlineUtils::Cancellation* threadCancellation = nullptr;

juce::String withoutTrailingSlash (const juce::String& address)
{
    return address.trimCharactersAtEnd ("/");
}
} // namespace

OnlineUtils::Cancellation::Request::Request (Cancellation* owner, juce::WebInputStream& request) : cancellation (owner)
{
    if (cancellation != nullptr)
    {
        const juce::ScopedLock sl (cancellation->lock);

        if (cancellation->cancelled)
            return;

        cancellation->active = &request;
    }

    connected = request.connect (nullptr) && ! request.isError() && ! isCancelled();
}

OnlineUtils::Cancellation::Request::~Request()
{
    if (cancellation != nullptr)
    {
        const juce::ScopedLock sl (cancellation->lock);
        cancellation->active = nullptr;
    }
}

void OnlineUtils::Cancellation::cancel()
{
    const juce::ScopedLock sl (lock);
    cancelled = true;

    if (active != nullptr)
        active->cancel();
}

OnlineUtils::Cancellation::Scope::Scope (Cancellation& cancellation) : previous (threadCancellation)
{
    threadCancellation = &cancellation;
}

OnlineUtils::Cancellation::Scope::~Scope()
{
    threadCancellation = previous;
}

OnlineUtils::Cancellation* OnlineUtils::getThreadCancellation() noexcept
{
    return threadCancellation;
}

bool OnlineUtils::isCancelled()
{
    if (juce::Thread::currentThreadShouldExit())
        return true;

    if (threadCancellation == nullptr)
        return false;

    const juce::ScopedLock sl (threadCancellation->lock);
    return threadCancellation->cancelled;
}

bool OnlineUtils::isURLReachable (const juce::URL& address, int timeoutMs)
{
    if (isCancelled())
        return false;

    juce::WebInputStream request (address, false);
    request.withConnectionTimeout (timeoutMs).withNumRedirectsToFollow (maxProbeRedirects);

    return Cancellation::Request (threadCancellation, request).isConnected();
}

bool OnlineUtils::isLoopbackAddress (const juce::URL& address)
{
    const auto host = address.getDomain().toLowerCase();
    return host == "localhost" || host == "[::1]" || host == "::1" || host.startsWith ("127.");
}

juce::String OnlineUtils::getConfiguredSiteURL()
{
    auto* services = AppServices::peekInstance();

    if (services == nullptr)
        return {};

    const auto configured = withoutTrailingSlash (services->getSettings().getValue (siteAddressKey).trim());
    const juce::URL address (configured);
    const auto scheme = configured.upToFirstOccurrenceOf ("://", false, true).toLowerCase();

    if (address.getDomain().isEmpty())
        return {};

    // Anything but loopback goes over TLS: the reply decides which page the user is sent to.
    if (scheme == "https" || (scheme == "http" && isLoopbackAddress (address)))
        return configured;

    return {};
}

juce::String OnlineUtils::chooseFirstAnswering (const juce::StringArray& candidates,
                                                const std::function<bool (const juce::String&)>& answers)
{
    for (const auto& candidate : candidates)
        if (answers (candidate))
            return candidate;

    return candidates[0];
}

juce::String OnlineUtils::getSiteURL()
{
    if (auto configured = getConfiguredSiteURL(); configured.isNotEmpty())
        return configured;

    auto& cache = getSiteCache();

    // The message thread never waits for the network: until a probe elsewhere has found the site, it gets the first.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        const std::unique_lock lock (cache.lock, std::try_to_lock);
        return lock.owns_lock() && cache.address.isNotEmpty() ? cache.address : getSiteCandidates()[0];
    }

    const std::scoped_lock lock (cache.lock);

    if (cache.address.isNotEmpty())
        return cache.address;

    auto answered = false;
    const auto found = chooseFirstAnswering (
        getSiteCandidates(), [&answered] (const juce::String& candidate)
        { return answered = isURLReachable (juce::URL (candidate + probeFile), siteProbeTimeoutMs); });

    // A search that was cut short has not found out which site answers; a later one asks again.
    if (! isCancelled())
    {
        cache.address = found;
        cache.answered = answered;
    }

    return found;
}

bool OnlineUtils::isInternetAvailable()
{
    if (auto* services = AppServices::peekInstance())
        if (const juce::URL probe (services->getSettings().getValue (internetProbeKey).trim());
            probe.getDomain().isNotEmpty() && isLoopbackAddress (probe))
            return isURLReachable (probe, internetProbeTimeoutMs);

    // Tests and local servers must not reach out: the site itself answers for the network.
    if (const auto configured = getConfiguredSiteURL();
        configured.isNotEmpty() && isLoopbackAddress (juce::URL (configured)))
        return isURLReachable (juce::URL (configured), internetProbeTimeoutMs);

    return std::ranges::any_of (publicAddresses, [] (const char* address)
                                { return isURLReachable (juce::URL (address), internetProbeTimeoutMs); });
}

juce::String OnlineUtils::getConnectionErrorText (bool internetReachable)
{
    if (internetReachable)
        return juce::translate ("Your internet connection seems to be OK, but our webserver didn't respond... This is "
                                "most likely a temporary problem, so try again in a few minutes, but if it persists, "
                                "please contact us for support!");

    return juce::translate ("No internet sites seem to be accessible from your computer. Before trying again, please "
                            "check that your network is working correctly, and make sure that any firewall/security "
                            "software installed on your machine isn't blocking your web connection.");
}

bool OnlineUtils::isSiteKnown()
{
    if (getConfiguredSiteURL().isNotEmpty())
        return true;

    getSiteURL();
    auto& cache = getSiteCache();
    const std::scoped_lock lock (cache.lock);
    return cache.answered;
}

void OnlineUtils::openSitePage (const juce::String& path, const juce::String& what)
{
    auto* app = AppBase::peekInstance();

    if (app == nullptr)
        return;

    app->getBackgroundJobs().getThreadPool().addJob (
        [path, what]
        {
            juce::String why;

            // The usual addresses are only guesses: a browser sent to one that never answers would say less.
            if (! isSiteKnown())
                why = juce::translate ("no address is set for the web site, and none of its usual addresses answers");
            else if (! platform::openAddressAndCheck (getSiteURL() + path, openerPatienceMs))
                why = juce::translate ("no web browser could be started");

            if (why.isNotEmpty())
                AppServices::showErrorMessageAsync (juce::translate ("_WHAT_ could not be opened: _WHY_.")
                                                        .replace ("_WHAT_", what)
                                                        .replace ("_WHY_", why));
        });
}

} // namespace cmn
