#include "app/OnlineUtils.h"

#include "base/AppServices.h"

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
};

SiteCache& getSiteCache()
{
    static SiteCache cache;
    return cache;
}

juce::String withoutTrailingSlash (const juce::String& address)
{
    return address.trimCharactersAtEnd ("/");
}
} // namespace

bool OnlineUtils::isURLReachable (const juce::URL& address, int timeoutMs)
{
    const auto options = juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                             .withConnectionTimeoutMs (timeoutMs)
                             .withNumRedirectsToFollow (maxProbeRedirects);

    return address.createInputStream (options) != nullptr;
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

    if (cache.address.isEmpty())
        cache.address =
            chooseFirstAnswering (getSiteCandidates(), [] (const juce::String& candidate)
                                  { return isURLReachable (juce::URL (candidate + probeFile), siteProbeTimeoutMs); });

    return cache.address;
}

bool OnlineUtils::isInternetAvailable()
{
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

} // namespace cmn
