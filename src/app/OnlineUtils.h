#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** The maker's site, whether the internet answers, and the texts for a failed request.

    The probes block their thread, so only getSiteURL and getConnectionErrorText are for the message thread. Any thread.
*/
class OnlineUtils
{
public:
    virtual ~OnlineUtils() = default;

    /** The site's path to its forums. */
    static constexpr auto forumsPath = "/forums/";

    /** Set to one address, it replaces the candidates: https, or http on loopback. */
    static constexpr auto siteAddressKey = "vyr.site.url";

    /** Set to one loopback address, it replaces the public addresses that tell whether the internet answers. */
    static constexpr auto internetProbeKey = "vyr.internet.probe.url";

    /** Opens the address and lets go at once. Any answer counts, whatever its status. Once the thread is cancelled,
        nothing answers.
    */
    static bool isURLReachable (const juce::URL&, int timeoutMs);

    /** The configured address, or else the first candidate whose probe file answers, found once for the process; the
        first candidate when none does. Without a trailing "/". Concurrent first calls probe once. On the message
        thread it never probes: until another thread has found the site, it is the first candidate.
    */
    static juce::String getSiteURL();

    /** Opens the site's page at this path ("/doc/...") in the browser. The site is found among the application's
        background jobs, as that may wait for the network. When the site is unknown or no browser starts, an error box
        says that what the page is (translated, "The manual") could not be opened, and why. Nothing without an
        application base. Message thread.
    */
    static void openSitePage (const juce::String& path, const juce::String& what);

    /** Whether the site's address is configured, or a probe of its usual addresses found one that answers. Blocks
        as getSiteURL() does. */
    static bool isSiteKnown();

    /** Whether one of the public addresses answers. A configured loopback probe address stands in for them, and else
        a site on loopback does. Blocks for up to seconds: worker threads only.
    */
    static bool isInternetAvailable();

    /** Translated. Which text depends on whether the internet answered. */
    static juce::String getConnectionErrorText (bool internetReachable);

    /** The first address whose probe answers, or the first of all when none does. Empty without candidates. */
    static juce::String chooseFirstAnswering (const juce::StringArray& candidates,
                                              const std::function<bool (const juce::String&)>& answers);

    /** The configured site address when it is acceptable, else empty. */
    static juce::String getConfiguredSiteURL();

    static bool isLoopbackAddress (const juce::URL&);

    /** Lets the owner of a thread end that thread's requests at once: the one under way, and every later one. */
    class Cancellation
    {
    public:
        /** Any thread. */
        void cancel();

        /** While it lives, the probes of the thread that made it answer to the cancellation. */
        class Scope
        {
        public:
            explicit Scope (Cancellation&);
            ~Scope();

        private:
            Cancellation* previous;
            JUCE_DECLARE_NON_COPYABLE (Scope)
        };

        /** Connects a request unless cancelled first. While it lives, cancel() ends the request, reading too. */
        class Request
        {
        public:
            /** Without a cancellation it only connects. */
            Request (Cancellation*, juce::WebInputStream&);
            ~Request();

            bool isConnected() const noexcept { return connected; }

        private:
            Cancellation* cancellation;
            bool connected = false;
            JUCE_DECLARE_NON_COPYABLE (Request)
        };

    private:
        friend class OnlineUtils;

        juce::CriticalSection lock;
        juce::WebInputStream* active = nullptr;
        bool cancelled = false;
    };

    /** The cancellation that the calling thread's requests answer to, or null. */
    static Cancellation* getThreadCancellation() noexcept;

    /** The calling thread has been asked to stop, or its cancellation has been cancelled. */
    static bool isCancelled();
};

} // namespace cmn
