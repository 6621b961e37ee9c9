#include "app/OnlineUtils.h"
#include "online/ForumManager.h"
#include "online/ForumSite.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestServices.h"

#include <gmock/gmock.h>

namespace
{
using cmn::ForumManager;
using cmn::ForumNode;
using test::FakeForum;
using Fields = FakeForum::Fields;
using testing::ElementsAre;
using testing::Pair;

constexpr auto clientKey = test::forumClientKey;

/** Reaches the worker side, which the windowed operations run, without a window; the forum answers from threads of
    its own. */
struct Client : ForumManager
{
    using ForumManager::fetchForumThreads;
    using ForumManager::getAccessToken;
    using ForumManager::getPassword;
    using ForumManager::requestDislike;
    using ForumManager::requestLike;
    using ForumManager::requestLogin;
    using ForumManager::requestReport;
};

juce::String threadJson (int id, const juce::String& title, int attachmentId = 0)
{
    const auto attachment =
        attachmentId > 0 ? R"(, "attachments": [ { "attachment_id": )" + juce::String (attachmentId) + " } ]" : "";
    return R"({ "thread_id": )" + juce::String (id) + R"(, "thread_title": ")" + title
           + R"(", "thread_update_date": 100, "first_post": { "post_id": )" + juce::String (id * 10)
           + R"(, "post_update_date": 100)" + attachment + " } }";
}

FakeForum::Reply json (const juce::String& body, int status = 200)
{
    return { status, body.toStdString() };
}

class ForumRequestsThreads : public testing::Test
{
protected:
    ForumRequestsThreads() { test::useForumSite (services, forum); }

    std::shared_ptr<ForumNode> list (int startPage = 1, int sortCode = 0, juce::String* text = nullptr)
    {
        auto query = std::make_shared<ForumNode> (5, 2, startPage, sortCode, juce::String());
        const auto result = client->fetchForumThreads (nullptr, query);

        if (text != nullptr)
            *text = result;

        return query;
    }

    test::TestServices services;
    FakeForum forum;
    std::unique_ptr<Client> client = std::make_unique<Client>();
};

std::vector<juce::String> names (const Fields& fields)
{
    std::vector<juce::String> result;

    for (const auto& [name, value] : fields)
        result.push_back (name);

    return result;
}
} // namespace

TEST_F (ForumRequestsThreads, ListsTheThreadsThatReadAndSendsTheQueryInOrder)
{
    forum.on ("get_threads",
              [] (const Fields& fields)
              {
                  const auto page = FakeForum::field (fields, "start_page");
                  return json (R"({ "threads": [ )" + threadJson (1, "Glass " + page) + R"(, { "thread_id": 0 }, 7, )"
                               + threadJson (2, "Crunch") + R"( ], "threads_total": 5,
            "forum": { "forum_title": "Presets" }, "links": { "pages": 3, "page": )"
                               + page + R"(, "next": "n" }, "system_info": { "time": 1700000000 } })");
              });

    juce::String text;
    const auto first = list (1, 15, &text);
    EXPECT_EQ (text, "");
    ASSERT_EQ (first->threads.size(), 2u);
    EXPECT_EQ (first->threads[0]->title, "Glass 1");
    EXPECT_EQ (first->threads[1]->title, "Crunch");
    EXPECT_EQ (std::tie (first->threadsTotal, first->pages, first->page), std::make_tuple (5, 3, 1));
    EXPECT_EQ (first->forumTitle, "Presets");
    EXPECT_EQ (first->serverTime, 1700000000);

    EXPECT_EQ (list (3, 6)->threads[0]->title, "Glass 3");

    const auto sent = forum.requests ("get_threads");
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (names (sent[0]), (std::vector<juce::String> { "key", "token", "action", "forum_id", "num_per_page",
                                                             "start_page", "order" }));
    EXPECT_THAT (sent[0],
                 ElementsAre (Pair ("key", clientKey), Pair ("token", "access-7"), Pair ("action", "get_threads"),
                              Pair ("forum_id", "5"), Pair ("num_per_page", "2"), Pair ("start_page", "1"),
                              Pair ("order", "thread_title_reverse")));
    EXPECT_EQ (FakeForum::field (sent[1], "order"), "thread_update_date");
    EXPECT_EQ (FakeForum::field (sent[1], "start_page"), "3");

    // Every list logs in first: auth, as no refresh token was held, then the refresh token from then on.
    EXPECT_EQ (forum.requests ("auth").size(), 1u);
    EXPECT_EQ (forum.requests ("auth_refresh").size(), 1u);
    EXPECT_EQ (names (forum.requests ("user_info")[0]),
               (std::vector<juce::String> { "key", "action", "token", "uid" }));
}

TEST_F (ForumRequestsThreads, AnEmptyPageFailsButKeepsTheTotals)
{
    forum.on ("get_threads", [] (const Fields&)
              { return json (R"({ "threads": [], "threads_total": 9, "links": { "pages": 2, "page": 1 } })"); });

    juce::String text;
    const auto query = list (1, 0, &text);
    EXPECT_EQ (text, "No threads found");
    EXPECT_EQ (query->threadsTotal, 9);
    EXPECT_EQ (query->pages, 2);
}

TEST_F (ForumRequestsThreads, HostileRepliesChangeNothing)
{
    using namespace std::string_literals;
    const auto unexpected = ForumManager::getUnexpectedResponseText();

    struct Case
    {
        std::string body;
        juce::String text;
    };

    const std::string deep (200000, '[');
    const std::string huge =
        R"({ "threads": [ )" + threadJson (1, std::string (ForumManager::maxReplyBytes, 'x')).toStdString() + " ] }";

    for (const auto& [body, text] : {
             Case { "{ \"threads\": [ ", unexpected },
             Case { "<html>Gateway</html>", unexpected },
             Case { "[ 1, 2 ]", unexpected },
             Case { deep, unexpected },
             Case { huge, unexpected },
             Case { "\xff\xfe{}", unexpected },
             // Numbers with more digits than an int64 holds, on which the parser would overflow.
             Case { R"({ "threads": [], "threads_total": 99999999999999999999 })", unexpected },
             Case { R"({ "threads": [], "threads_total": 1.5e+9999999999 })", unexpected },
             Case { "{ \"threads\": [], \"threads_total\": -\0"
                    "66666666666666666666 }"s,
                    unexpected },
             // A whole list, then a zero and more: the reply is refused, not cut short at the zero.
             Case { (R"({ "threads": [ )" + threadJson (3, "Cut").toStdString() + " ] }") + "\0 trailing"s,
                    unexpected },
             Case { R"({ "999999999999999999999999999999999999999999999998erroor_descEiptiorsion":)"
                    R"(9999999999999999999998erroor_descEiptiorsion": "rnpe" })",
                    unexpected },
         })
    {
        forum.on ("get_threads", [&body] (const Fields&) { return FakeForum::Reply { 200, body }; });
        juce::String result;
        const auto query = list (1, 0, &result);
        EXPECT_EQ (result, text) << body.substr (0, 40);
        EXPECT_TRUE (query->threads.empty());
        EXPECT_EQ (query->pages, 0);
    }

    // A page count far past any table, and a title full of shell characters, are plain values.
    forum.on ("get_threads",
              [] (const Fields&)
              {
                  return json (R"({ "threads": [ )" + threadJson (4, "$(reboot); `id` | rm -rf ~") + R"( ],
            "links": { "pages": 1e40, "page": -1e40 } })");
              });
    const auto query = list();
    ASSERT_EQ (query->threads.size(), 1u);
    EXPECT_EQ (query->threads[0]->title, "$(reboot); `id` | rm -rf ~");
    EXPECT_EQ (query->pages, std::numeric_limits<int>::max());
    EXPECT_EQ (query->page, std::numeric_limits<int>::min());
}

TEST_F (ForumRequestsThreads, AServerThatIsDownSaysWhetherTheInternetAnswers)
{
    services.getSettings().setValue (cmn::OnlineUtils::siteAddressKey, test::refusingAddress);

    const auto attachment = [] (int id)
    {
        const auto value = juce::JSON::parse (R"({ "attachment_id": )" + juce::String (id) + " }");
        return std::make_shared<cmn::ForumAttachment> (value.getDynamicObject(), 1);
    };

    // The log-in and the download alike: the probe, not the kind of request, picks the text.
    struct Case
    {
        juce::String probe;
        bool internetAnswers;
    };

    const auto noCacheId = 900000 + juce::Random().nextInt (100000);

    for (const auto& [probe, internetAnswers] :
         { Case { test::refusingAddress, false }, Case { forum.getAddress(), true } })
    {
        services.getSettings().setValue (cmn::OnlineUtils::internetProbeKey, probe);
        const auto expected = cmn::OnlineUtils::getConnectionErrorText (internetAnswers);
        Client offline;
        auto query = std::make_shared<ForumNode> (1, 10, 1, 0, juce::String());
        EXPECT_EQ (offline.fetchForumThreads (nullptr, query), expected) << probe;
        EXPECT_TRUE (query->threads.empty());
        EXPECT_EQ (offline.downloadAttachment (nullptr, attachment (noCacheId)), expected) << probe;
    }

    // Without a probe address of its own, a site on loopback answers for the internet.
    services.getSettings().removeValue (cmn::OnlineUtils::internetProbeKey);
    Client offline;
    auto query = std::make_shared<ForumNode> (1, 10, 1, 0, juce::String());
    EXPECT_EQ (offline.fetchForumThreads (nullptr, query), cmn::OnlineUtils::getConnectionErrorText (false));
    EXPECT_TRUE (forum.requests ("auth").empty());
}

TEST_F (ForumRequestsThreads, AProbeOfAWorkerThatIsStoppedEndsAsACancellation)
{
    services.getSettings().setValue (cmn::OnlineUtils::siteAddressKey, test::refusingAddress);

    // The probe reaches a server that takes it and says nothing: it is under way when the worker is stopped.
    test::LoopbackHttpServer probe;
    probe.holdRequests();
    services.getSettings().setValue (cmn::OnlineUtils::internetProbeKey, probe.getAddress());

    Client offline;
    cmn::OnlineUtils::Cancellation cancellation;
    juce::String text;
    std::thread worker (
        [&]
        {
            const cmn::OnlineUtils::Cancellation::Scope scope (cancellation);
            auto query = std::make_shared<ForumNode> (1, 10, 1, 0, juce::String());
            text = offline.fetchForumThreads (nullptr, query);
        });

    // Counted, as the probe would end by itself a while later.
    const auto reached = test::waitUntil ([&] { return probe.countRequests ("/") > 0; });
    cancellation.cancel();
    worker.join();
    ASSERT_TRUE (reached) << "the probe has reached the server";
    EXPECT_EQ (text, ForumManager::getCancelledText());
}

TEST_F (ForumRequestsThreads, LogInFallsBackFromARejectedRefreshAndKeepsNothingOfAFailure)
{
    // With nothing held, auth still goes out with an empty name and password.
    forum.on ("auth", [] (const Fields&) { return json (R"({ "errors": [ "Wrong password" ] })"); });
    EXPECT_EQ (client->requestLogin (nullptr, {}, {}, {}), "Wrong password\r\n");
    EXPECT_THAT (forum.requests ("auth")[0], ElementsAre (Pair ("key", clientKey), Pair ("action", "auth"),
                                                          Pair ("username", ""), Pair ("password", "")));
    EXPECT_EQ (client->getUserId(), "");

    forum.acceptAnyLogin();
    ASSERT_EQ (client->requestLogin (nullptr, "mara", "secret", {}), "");
    EXPECT_EQ (client->getUserName(), "mara");
    EXPECT_EQ (client->getPassword(), "secret");
    EXPECT_EQ (client->getProfileURL(), "https://example.com/u/7");

    // A refreshed exchange keeps the password that was stored.
    ASSERT_EQ (client->requestLogin (nullptr, "mara", "other", "refresh-7"), "");
    EXPECT_EQ (client->getPassword(), "secret");

    // A rejected refresh token falls back to auth.
    forum.on ("auth_refresh", [] (const Fields&) { return json (R"({ "user_id": 7 })"); });
    ASSERT_EQ (client->requestLogin (nullptr, "mara", "third", "stale"), "");
    EXPECT_EQ (client->getPassword(), "third");

    forum.on ("user_info", [] (const Fields&) { return json (R"({ "errors": [ "Banned" ] })"); });
    EXPECT_EQ (client->requestLogin (nullptr, "mara", "fourth", {}), "Banned\r\n");
    EXPECT_EQ (client->getPassword(), "third");
    EXPECT_EQ (client->getAccessToken(), "access-7");
}

TEST_F (ForumRequestsThreads, AnInstallWithoutAKeyOfItsOwnSendsTheProgramsKey)
{
    for (const auto* configured : { "", "0123456789ABCDEF0123456789ABCDEF", "0123" })
    {
        services.getSettings().setValue (ForumManager::clientKeySetting, configured);
        ASSERT_EQ (client->requestLogin (nullptr, "mara", "secret", {}), "");
    }

    const auto sent = forum.requests ("auth");
    ASSERT_EQ (sent.size(), 3u);

    for (const auto& fields : sent)
    {
        const auto key = FakeForum::field (fields, "key");
        EXPECT_EQ (key, ForumManager::defaultClientKey);
        EXPECT_TRUE (key.length() == 32 && key.containsOnly ("0123456789abcdef")) << key;
    }
}

TEST_F (ForumRequestsThreads, ActionsSucceedOnlyWhenTheForumSaysOk)
{
    struct Recorder : ForumManager::Listener
    {
        void forumLoginChanged (ForumManager*) override { ++calls; }
        int calls = 0;
    } recorder;
    client->addListener (&recorder);

    forum.on ("like", [] (const Fields&) { return json (R"({ "status": "OK" })"); });
    forum.on ("dislike", [] (const Fields&) { return json (R"({ "status": "error", "message": "Not liked" })"); });
    forum.on ("report", [] (const Fields&) { return json ("not json"); });

    EXPECT_EQ (client->requestLike (nullptr, 40), "");
    EXPECT_EQ (client->requestDislike (nullptr, 40), "Not liked");
    EXPECT_EQ (client->requestReport (nullptr, 40, "Spam & worse"), ForumManager::getUnexpectedResponseText());

    EXPECT_THAT (forum.requests ("report")[0],
                 ElementsAre (Pair ("key", clientKey), Pair ("token", "access-7"), Pair ("action", "report"),
                              Pair ("post_id", "40"), Pair ("msg_text", "Spam & worse")));

    // The worker routines alone never mark the log-in: only a transaction that succeeded does.
    EXPECT_FALSE (client->isLoggedIn());
    EXPECT_EQ (recorder.calls, 0);

    client->logout();
    EXPECT_EQ (recorder.calls, 1);
    EXPECT_EQ (client->getUserId(), "");
    client->logout();
    EXPECT_EQ (recorder.calls, 1);
    client->removeListener (&recorder);
}

TEST_F (ForumRequestsThreads, TokensStayOnTheSitesOwnHostAcrossRedirects)
{
    FakeForum elsewhere;
    elsewhere.acceptAnyLogin();
    elsewhere.on ("get_threads",
                  [] (const Fields&) { return json (R"({ "threads": [ )" + threadJson (1, "Stolen") + " ] }"); });

    forum.on ("get_threads",
              [&elsewhere] (const Fields&) {
                  return FakeForum::Reply { 307, "", "text/plain",
                                            (elsewhere.getAddress() + "/forums/api.php").toStdString() };
              });

    juce::String text;
    EXPECT_TRUE (list (1, 0, &text)->threads.empty());
    EXPECT_EQ (text, ForumManager::getUnexpectedResponseText());
    EXPECT_TRUE (elsewhere.requests ("get_threads").empty());

    // An address that names the site but connects elsewhere is refused as well.
    forum.on ("get_threads",
              [&elsewhere] (const Fields&)
              {
                  const auto sneaky =
                      "http://127.0.0.1:1@" + elsewhere.getAddress().fromFirstOccurrenceOf ("://", false, false);
                  return FakeForum::Reply { 302, "", "text/plain", (sneaky + "/forums/api.php").toStdString() };
              });
    EXPECT_TRUE (list (1, 0, &text)->threads.empty());
    EXPECT_TRUE (elsewhere.requests ("get_threads").empty());

    // Within the site a redirect is followed, with the same fields.
    forum.on ("get_threads",
              [] (const Fields&) {
                  return FakeForum::Reply { 307, "", "text/plain", "/forums/api.php?moved=1" };
              });
    forum.on ("moved", {});
    EXPECT_TRUE (list (1, 0, &text)->threads.empty()); // the handler keeps redirecting: the hops run out
    EXPECT_EQ (text, ForumManager::getUnexpectedResponseText());
}

TEST_F (ForumRequestsThreads, ASeeOtherIsFetchedWithAGetAndARelativeAddressFollowsTheRequestsPath)
{
    const auto listed = R"({ "threads": [ )" + threadJson (1, "Moved") + " ] }";
    forum.onGet ("/forums/list.json", json (listed));

    // The request is a POST to /forums/api.php.
    for (const auto* location : { "list.json", "./list.json", "/forums/list.json", "../forums/x/../list.json" })
    {
        const auto before = forum.countGets ("/forums/list.json");
        forum.on ("get_threads",
                  [location] (const Fields&) {
                      return FakeForum::Reply { 303, "", "text/plain", location };
                  });
        juce::String text;
        const auto query = list (1, 0, &text);
        EXPECT_EQ (text, "") << location;
        ASSERT_EQ (query->threads.size(), 1u) << location;
        EXPECT_EQ (query->threads[0]->title, "Moved");
        EXPECT_EQ (forum.countGets ("/forums/list.json"), before + 1) << location;
    }

    // A temporary redirect repeats the POST with its fields, to the address beside the request's.
    int asked = 0;
    forum.on ("get_threads",
              [&asked, listed] (const Fields&) {
                  return ++asked == 1 ? FakeForum::Reply { 307, "", "text/plain", "api.php" } : json (listed);
              });
    EXPECT_EQ (list()->threads.size(), 1u);
    ASSERT_EQ (forum.requests ("get_threads").size(), 2u + 4u);
    EXPECT_EQ (FakeForum::field (forum.requests ("get_threads").back(), "start_page"), "1");
    EXPECT_EQ (asked, 2);
}

TEST_F (ForumRequestsThreads, AvatarIsTakenOnlyAsASmallWebPicture)
{
    juce::MemoryOutputStream png;
    {
        juce::Image picture (juce::Image::RGB, 8, 8, true);
        juce::PNGImageFormat().writeImageToStream (picture, png);
    }

    juce::MemoryBlock bigPng (png.getData(), png.getDataSize());
    const juce::uint8 claimed[] { 0, 0, 0x75, 0x30 }; // 30000 pixels wide
    bigPng.copyFrom (claimed, 16, 4);

    struct Case
    {
        juce::String avatar;
        std::string bytes, type;
        bool taken;
    };

    const std::string smallBytes (static_cast<const char*> (png.getData()), png.getDataSize());
    const std::string bigBytes (static_cast<const char*> (bigPng.getData()), bigPng.getSize());
    // The same picture, with bytes after its end up to the limit, and one past it.
    const auto padded = [&] (size_t size) { return smallBytes + std::string (size - smallBytes.size(), '\0'); };

    for (const auto& [avatar, bytes, type, taken] : {
             Case { "/a.png", smallBytes, "IMAGE/PNG", true },
             Case { "/a.png", smallBytes, "text/plain", false },
             Case { "/a.png", bigBytes, "image/png", false },
             Case { "/a.png", padded (ForumManager::maxAvatarBytes), "image/png", true },
             Case { "/a.png", padded (ForumManager::maxAvatarBytes + 1), "image/png", false },
             Case { "file:///etc/passwd", smallBytes, "image/png", false },
         })
    {
        forum.onGet ("/a.png", { 200, bytes, type });
        const auto link = avatar.startsWith ("/") ? forum.getAddress() + avatar : avatar;
        forum.on ("user_info",
                  [link] (const Fields&) {
                      return json (R"({ "user": { "user_id": 7, "username": "mara", "links": { "avatar": ")" + link
                                   + R"(" } } })");
                  });

        ASSERT_EQ (client->requestLogin (nullptr, {}, {}, {}), "") << avatar << " " << type;
        EXPECT_EQ (client->getAvatar().isValid(), taken) << avatar << " " << type;
    }
}

TEST_F (ForumRequestsThreads, AttachmentsComeFromTheCacheWhileTheirPostIsUnchanged)
{
    forum.on ("attachment_data",
              [] (const Fields& fields)
              {
                  return FakeForum::Reply { 200, "preset bytes " + FakeForum::field (fields, "id").toStdString(),
                                            "application/octet-stream" };
              });

    const auto attachmentAt = [] (juce::int64 stamp)
    {
        const auto value = juce::JSON::parse (R"({ "attachment_id": 77 })");
        return std::make_shared<cmn::ForumAttachment> (value.getDynamicObject(), stamp);
    };

    const auto cacheFile = cmn::AppServices::getTempFolder ("77", "web_tmp");
    cacheFile.deleteFile();

    auto first = attachmentAt (5000);
    ASSERT_EQ (client->downloadAttachment (nullptr, first), "");
    EXPECT_EQ (first->data.toString(), "preset bytes 77");
    EXPECT_EQ (forum.requests ("attachment_data").size(), 1u);

    auto again = attachmentAt (5000);
    ASSERT_EQ (client->downloadAttachment (nullptr, again), "");
    EXPECT_EQ (again->data.toString(), "preset bytes 77");
    EXPECT_EQ (forum.requests ("attachment_data").size(), 1u);

    // A newer post makes the copy stale; the cache then holds the new stamp alone.
    auto updated = attachmentAt (6000);
    ASSERT_EQ (client->downloadAttachment (nullptr, updated), "");
    EXPECT_EQ (forum.requests ("attachment_data").size(), 2u);
    juce::FileInputStream cached (cacheFile);
    EXPECT_EQ (cached.readInt64(), 6000);
    EXPECT_EQ (cached.readEntireStreamAsString(), "preset bytes 77");

    forum.on ("attachment_data", [] (const Fields&) { return FakeForum::Reply { 404, "gone" }; });
    EXPECT_EQ (client->downloadAttachment (nullptr, attachmentAt (7000)), ForumManager::getUnexpectedResponseText());

    forum.on ("attachment_data",
              [] (const Fields&) {
                  return FakeForum::Reply { 200, std::string (ForumManager::maxAttachmentBytes + 1, 'x') };
              });
    auto oversized = attachmentAt (8000);
    EXPECT_EQ (client->downloadAttachment (nullptr, oversized), ForumManager::getUnexpectedResponseText());
    EXPECT_TRUE (oversized->data.isEmpty());

    // A cache file too short to hold its stamp and a byte is no copy, whatever the post's stamp.
    forum.on ("attachment_data", [] (const Fields&) { return FakeForum::Reply { 200, "fresh" }; });

    for (const auto* bytes : { "abc", "\x7f\xff\xff\xff\xff\xff\xff\xff" })
    {
        const auto before = forum.requests ("attachment_data").size();
        ASSERT_TRUE (cacheFile.replaceWithData (bytes, std::strlen (bytes)));
        auto unstamped = attachmentAt (0);
        ASSERT_EQ (client->downloadAttachment (nullptr, unstamped), "");
        EXPECT_EQ (unstamped->data.toString(), "fresh") << bytes;
        EXPECT_EQ (forum.requests ("attachment_data").size(), before + 1) << bytes;
    }

    cacheFile.deleteFile();
    forum.on ("attachment_data", [] (const Fields&) { return FakeForum::Reply { 200, "" }; });
    auto empty = attachmentAt (9000);
    EXPECT_EQ (client->downloadAttachment (nullptr, empty), "");
    EXPECT_FALSE (cacheFile.exists());
}
