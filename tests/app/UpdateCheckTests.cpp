#include "app/ClientWndBase.h"
#include "app/OnlineUtils.h"
#include "base/Version.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestServices.h"
#include "support/Watched.h"

#include <gmock/gmock.h>

namespace
{
using cmn::LatestVersionChecker;
using cmn::OnlineUtils;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto documentPath = "/korvane_vrd.json";

juce::String makeDocument (const juce::String& version, const juce::String& url = "https://example.com/get")
{
    return R"({ "Windows": { "version": "9.9.9", "url": "https://example.com/w" },
                "Linux": { "version": ")"
           + version + R"(", "notes": "Faster reverbs", "url": ")" + url + R"(", "size": "12345" } })";
}

struct Recorder : LatestVersionChecker::Listener
{
    void latestVersionCheckFinished (LatestVersionChecker&) override { ++calls; }
    int calls = 0;
};

/** A window that is never shown, enough to run the update check. */
struct Client : cmn::ClientWndBase
{
    juce::String getLatestVersionURL() override { return OnlineUtils::getSiteURL() + documentPath; }
    std::shared_ptr<cmn::LobbyViewBase> createLobbyView() override { return nullptr; }
    std::shared_ptr<cmn::ViewBase> createWelcomeView() override { return std::make_shared<cmn::ViewBase>(); }
    std::shared_ptr<cmn::EditorViewBase> createEditorView (std::shared_ptr<cmn::DocBase>) override { return nullptr; }
    void documentChanged (std::shared_ptr<cmn::DocBase>) override {}
    void viewChanged (std::shared_ptr<cmn::ViewBase>) override {}
};

class UpdateCheckThreads : public testing::Test
{
protected:
    UpdateCheckThreads() { services.getSettings().setValue (OnlineUtils::siteAddressKey, server->getAddress()); }

    void serve (int status, const juce::String& body) { server->setReply (documentPath, { status, body }); }

    /** Runs one check to its evaluation, as the message loop delivers it. */
    void check()
    {
        const auto before = recorder.calls;
        checker.startCheck();
        ASSERT_TRUE (test::waitUntil ([&] { return recorder.calls > before && ! checker.isChecking(); }));
    }

    std::vector<juce::String> runClientCheck (bool reportUpToDate)
    {
        Client client;
        client.initialise();

        // Listeners hear in turn, so once this one has heard, the window has answered.
        Recorder after;
        client.getLatestVersionChecker()->addListener (&after);
        client.checkForUpdates (reportUpToDate);

        EXPECT_TRUE (test::waitUntil ([&] { return after.calls > 0; }));
        return services.takeMessageTexts();
    }

    test::TestServices services;
    std::unique_ptr<test::LoopbackHttpServer> server = std::make_unique<test::LoopbackHttpServer>();
    Recorder recorder;
    LatestVersionChecker checker { [this] { return server->getAddress() + documentPath; } };

    void SetUp() override { checker.addListener (&recorder); }
};
} // namespace

TEST (VersionTriple, ReadsExactlyThreePiecesAndComparesThemAsNumbers)
{
    struct Case
    {
        const char* text;
        bool accepted;
        int major, minor, patch;
    };

    for (const auto& [text, accepted, major, minor, patch] : {
             Case { "1.10.0", true, 1, 10, 0 },
             Case { "1.x.5", true, 1, 0, 5 },
             Case { " 2. -1.3beta", true, 2, -1, 3 },
             Case { "1.5", false, 7, 7, 7 },
             Case { "1.5.0.1", false, 7, 7, 7 },
             Case { "1.5.0.", false, 7, 7, 7 },
         })
    {
        LatestVersionChecker::VersionTriple triple { 7, 7, 7 };
        EXPECT_EQ (triple.parse (text), accepted) << text;
        EXPECT_EQ (triple.toString(), juce::String (major) + "." + juce::String (minor) + "." + juce::String (patch))
            << text;
    }

    const auto current = LatestVersionChecker::VersionTriple::current();
    EXPECT_EQ (current.toString(), "1.4.0");

    for (const auto* newer : { "1.4.1", "1.5.0", "2.0.0", "1.10.0" })
    {
        LatestVersionChecker::VersionTriple triple;
        triple.parse (newer);
        EXPECT_TRUE (triple.isNewerThan (current)) << newer;
    }

    for (const auto* older : { "1.4.0", "1.3.9", "0.99.99" })
    {
        LatestVersionChecker::VersionTriple triple;
        triple.parse (older);
        EXPECT_FALSE (triple.isNewerThan (current)) << older;
    }
}

TEST_F (UpdateCheckThreads, ANewerVersionForThisSystemIsOfferedWithItsNotesAndSize)
{
    serve (200, makeDocument ("1.5.0"));
    check();

    EXPECT_EQ (LatestVersionChecker::getPlatformKey(), "Linux");
    EXPECT_TRUE (checker.hasFinished());
    EXPECT_TRUE (checker.hasValidDocument());
    ASSERT_TRUE (checker.isNewerVersionAvailable());
    EXPECT_EQ (checker.getDownloadURL(), "https://example.com/get");
    EXPECT_EQ (checker.getReleaseNotes(), "Faster reverbs");
    EXPECT_EQ (checker.getDownloadSize(), 12345);
    EXPECT_EQ (checker.getLatestVersion().toString(), "1.5.0");
    EXPECT_EQ (recorder.calls, 1);
    EXPECT_EQ (server->countRequests (documentPath), 1);

    // A later check that finds nothing newer leaves the old address and notes in place.
    serve (200, makeDocument ("1.4.0"));
    check();
    EXPECT_FALSE (checker.isNewerVersionAvailable());
    EXPECT_EQ (checker.getDownloadURL(), "https://example.com/get");
    EXPECT_EQ (checker.getLatestVersion().toString(), "1.4.0");
}

TEST_F (UpdateCheckThreads, ANewCheckForgetsTheNewerVersionOfTheLastOne)
{
    serve (200, makeDocument ("1.5.0"));
    check();
    ASSERT_TRUE (checker.isNewerVersionAvailable());

    // Before the failed check's evaluation reaches the message thread.
    serve (500, {});
    checker.startCheck();

    while (checker.isChecking())
        juce::Thread::sleep (5);

    EXPECT_FALSE (checker.isNewerVersionAvailable());
}

TEST_F (UpdateCheckThreads, RepliesThatOfferNothingEndTheCheckQuietly)
{
    struct Case
    {
        int status;
        juce::String body;
        bool validDocument;
    };

    for (const auto& [status, body, validDocument] : {
             Case { 200, makeDocument ("1.4.0"), true },
             Case { 200, makeDocument ("1.3.9"), true },
             Case { 200, makeDocument ("1.5"), true },
             Case { 200, makeDocument ("1.5.0."), true },
             Case { 200, makeDocument ("2.0.0", ""), true },
             Case { 200, makeDocument ("2.0.0", "file:///etc/passwd"), true },
             Case { 200, R"({ "Linux": { "version": "2.0.0" } })", true },
             Case { 200, R"({ "Windows": { "version": "2.0.0", "url": "https://example.com" } })", true },
             Case { 200, R"([ { "Linux": { "version": "2.0.0", "url": "https://example.com" } } ])", false },
             Case { 200, "not json {", false },
             Case { 404, makeDocument ("2.0.0"), false },
             Case { 500, makeDocument ("2.0.0"), false },
         })
    {
        serve (status, body);
        check();

        EXPECT_TRUE (checker.hasFinished()) << body;
        EXPECT_FALSE (checker.isNewerVersionAvailable()) << body;
        EXPECT_EQ (checker.hasValidDocument(), validDocument) << status << body;
        EXPECT_EQ (checker.getStatusCode(), status);
        EXPECT_NE (checker.getLatestVersion().toString(), "2.0.0") << body;
        // The server answers, so a failure is the server's and not the network's.
        EXPECT_TRUE (checker.wasInternetAvailable());
    }
}

TEST_F (UpdateCheckThreads, AUserCheckSaysUpToDateOnlyAfterAValidDocument)
{
    serve (200, makeDocument ("1.4.0"));
    EXPECT_THAT (runClientCheck (true),
                 ElementsAre ("The current version of \"" + cmn::Version().applicationName + "\" is up to date."));

    serve (404, {});
    EXPECT_THAT (runClientCheck (true), ElementsAre (OnlineUtils::getConnectionErrorText (true)));

    serve (200, "<html>maintenance</html>");
    EXPECT_THAT (runClientCheck (true), ElementsAre (OnlineUtils::getConnectionErrorText (true)));
}

TEST_F (UpdateCheckThreads, AQuietCheckSaysNothingUnlessThereIsANewerVersion)
{
    serve (200, makeDocument ("1.4.0"));
    EXPECT_THAT (runClientCheck (false), IsEmpty());

    serve (404, {});
    EXPECT_THAT (runClientCheck (false), IsEmpty());
}

TEST_F (UpdateCheckThreads, WithNothingListeningTheUserHearsThatNoSiteAnswers)
{
    services.getSettings().setValue (OnlineUtils::siteAddressKey, test::refusingAddress);

    EXPECT_FALSE (OnlineUtils::isInternetAvailable());
    EXPECT_THAT (runClientCheck (true), ElementsAre (OnlineUtils::getConnectionErrorText (false)));
}

TEST_F (UpdateCheckThreads, AWindowThatClosesDuringACheckNeitherWaitsForItNorHearsOfIt)
{
    serve (200, makeDocument ("2.0.0"));

    // The thread asks the window for the address on the message thread, which is busy closing the window.
    auto client = std::make_unique<Client>();
    client->initialise();
    client->checkForUpdates (true);
    juce::Thread::sleep (100);
    client = nullptr;

    test::deliverPostedMessages();
    EXPECT_THAT (services.takeMessageTexts(), IsEmpty());
    EXPECT_EQ (server->countRequests (documentPath), 0);
}

TEST_F (UpdateCheckThreads, AServerThatNeverAnswersNeitherBlocksTheWindowNorItsClosing)
{
    // It takes the request and says nothing, as a site behind a broken network would.
    server->holdRequests();

    auto client = std::make_unique<Client>();
    client->initialise();
    client->checkForUpdates (true);

    // The window gives the document's address on the message thread, so the request comes only while it turns.
    ASSERT_TRUE (test::waitUntil ([this] { return server->countRequests (documentPath) > 0; }))
        << "the request has reached the site";
    EXPECT_TRUE (client->getLatestVersionChecker()->isChecking());
    client = nullptr;
    EXPECT_THAT (services.takeMessageTexts(), IsEmpty());
}

TEST_F (UpdateCheckThreads, ClosingDuringAProbeOnTheChecksThreadEndsTheProbe)
{
    // The address is found through a probe that the site holds, and that would wait far longer than the test.
    server->holdRequests();
    auto probing = std::make_unique<LatestVersionChecker> (
        [this]
        {
            OnlineUtils::isURLReachable (juce::URL (server->getAddress()), test::beyondAnyTestMs);
            return juce::String (test::refusingAddress) + documentPath;
        });
    probing->startCheck();
    ASSERT_TRUE (test::waitUntil ([this] { return server->isHolding(); })) << "the probe has reached the site";

    ASSERT_TRUE (test::returnsWhileHeld ([&] { probing = nullptr; }, [this] { server->letGo(); }))
        << "closing waited for the probe";
    EXPECT_TRUE (test::waitUntil ([this] { return server->countAbandoned() == 1; })) << "the probe hung up";
}

//==============================================================================
TEST (OnlineUtils, TheConfiguredSiteIsUsedOnlyOverTlsOrOnLoopback)
{
    test::TestServices services;
    auto& settings = services.getSettings();

    struct Case
    {
        const char* configured;
        const char* used;
    };

    for (const auto& [configured, used] : {
             Case { "https://updates.example.org/", "https://updates.example.org" },
             Case { "http://127.0.0.1:8080", "http://127.0.0.1:8080" },
             Case { "http://localhost:9000/", "http://localhost:9000" },
             Case { "http://updates.example.org", "" },
             Case { "ftp://127.0.0.1", "" },
             Case { "file:///etc/passwd", "" },
             Case { "127.0.0.1", "" },
         })
    {
        settings.setValue (OnlineUtils::siteAddressKey, configured);
        EXPECT_EQ (OnlineUtils::getConfiguredSiteURL(), used) << configured;
    }

    settings.setValue (OnlineUtils::siteAddressKey, "https://updates.example.org");
    EXPECT_EQ (OnlineUtils::getSiteURL(), "https://updates.example.org");
}

TEST (OnlineUtils, TheFirstCandidateThatAnswersIsChosenAndTheFirstOfAllWhenNoneDoes)
{
    const juce::StringArray candidates { "https://a.invalid", "https://b.invalid", "https://c.invalid" };
    juce::StringArray tried;
    const auto onlyC = [&] (const juce::String& candidate)
    {
        tried.add (candidate);
        return candidate.contains ("c.");
    };

    EXPECT_EQ (OnlineUtils::chooseFirstAnswering (candidates, onlyC), "https://c.invalid");
    EXPECT_EQ (tried, candidates);

    tried.clear();
    const auto all = [&] (const juce::String& candidate)
    {
        tried.add (candidate);
        return true;
    };
    EXPECT_EQ (OnlineUtils::chooseFirstAnswering (candidates, all), "https://a.invalid");
    EXPECT_EQ (tried.size(), 1);

    EXPECT_EQ (OnlineUtils::chooseFirstAnswering (candidates, [] (auto&) { return false; }), "https://a.invalid");
}

TEST (OnlineUtils, ACancellationEndsTheProbeUnderWayAndEveryLaterOne)
{
    test::TestServices services;
    test::LoopbackHttpServer site;
    site.holdRequests();
    const juce::URL address (site.getAddress());

    OnlineUtils::Cancellation cancellation;
    std::atomic<bool> reachable { true }, laterReachable { true };
    std::thread prober (
        [&]
        {
            const OnlineUtils::Cancellation::Scope scope (cancellation);
            reachable = OnlineUtils::isURLReachable (address, test::beyondAnyTestMs);
            laterReachable = OnlineUtils::isURLReachable (address, test::beyondAnyTestMs);
        });

    const auto reached = test::waitUntil ([&] { return site.isHolding(); });
    const auto ended = test::returnsWhileHeld (
        [&]
        {
            cancellation.cancel();
            prober.join();
        },
        [&] { site.letGo(); });
    ASSERT_TRUE (reached) << "the probe has reached the site";
    ASSERT_TRUE (ended) << "the probe waited for its own time-out";

    EXPECT_FALSE (reachable);
    EXPECT_FALSE (laterReachable);
    EXPECT_EQ (site.countRequests ("/"), 1);
    EXPECT_TRUE (test::waitUntil ([&] { return site.countAbandoned() == 1; })) << "the probe hung up";
}

TEST (OnlineUtils, AnyAnswerCountsAsReachable)
{
    test::LoopbackHttpServer server;
    server.setReply ("/_check_online.txt", { 200, "ok" });

    EXPECT_TRUE (OnlineUtils::isURLReachable (juce::URL (server.getAddress() + "/_check_online.txt"), 1000));
    EXPECT_TRUE (OnlineUtils::isURLReachable (juce::URL (server.getAddress() + "/missing"), 1000));
    EXPECT_EQ (server.countRequests ("/missing"), 1);
}
