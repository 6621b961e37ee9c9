#include "online/FakeForum.h"

#include <httplib.h>

#include <mutex>
#include <thread>

namespace test
{

struct FakeForum::Impl
{
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex lock;
    std::map<juce::String, Handler> handlers;
    std::map<juce::String, Reply> gets;
    std::map<juce::String, std::vector<Fields>> received;
    std::map<juce::String, int> getCounts;
};

namespace
{
FakeForum::Fields parseFields (const std::string& body)
{
    FakeForum::Fields fields;

    for (const auto& pair : juce::StringArray::fromTokens (juce::String::fromUTF8 (body.c_str()), "&", {}))
    {
        // As the forum reads a form: a name without "=" is no field.
        if (! pair.containsChar ('='))
            continue;

        const auto name = pair.upToFirstOccurrenceOf ("=", false, false);
        const auto value = pair.fromFirstOccurrenceOf ("=", false, false).replace ("+", " ");
        fields.emplace_back (juce::URL::removeEscapeChars (name), juce::URL::removeEscapeChars (value));
    }

    return fields;
}

void send (const FakeForum::Reply& reply, httplib::Response& response)
{
    response.status = reply.status;

    if (! reply.location.empty())
        response.set_header ("Location", reply.location);

    response.set_content (reply.body, reply.contentType.c_str());
}
} // namespace

FakeForum::FakeForum() : impl (std::make_unique<Impl>())
{
    impl->server.Post ("/forums/api.php",
                       [this] (const httplib::Request& request, httplib::Response& response)
                       {
                           const auto fields = parseFields (request.body);
                           const auto action = field (fields, "action");
                           Handler handler;
                           {
                               const std::scoped_lock sl (impl->lock);
                               impl->received[action].push_back (fields);

                               if (auto found = impl->handlers.find (action); found != impl->handlers.end())
                                   handler = found->second;
                           }

                           send (handler != nullptr ? handler (fields) : Reply { 404, "{}" }, response);
                       });

    impl->server.Get (".*",
                      [this] (const httplib::Request& request, httplib::Response& response)
                      {
                          const std::scoped_lock sl (impl->lock);
                          const auto path = juce::String (request.path);
                          ++impl->getCounts[path];

                          if (auto found = impl->gets.find (path); found != impl->gets.end())
                              send (found->second, response);
                          else
                              response.status = 404;
                      });

    impl->port = impl->server.bind_to_any_port ("127.0.0.1");
    impl->thread = std::thread ([this] { impl->server.listen_after_bind(); });
    while (! impl->server.is_running())
        std::this_thread::yield();
}

FakeForum::~FakeForum()
{
    impl->server.stop();
    impl->thread.join();
}

juce::String FakeForum::getAddress() const
{
    return "http://127.0.0.1:" + juce::String (impl->port);
}

void FakeForum::on (const juce::String& action, Handler handler)
{
    const std::scoped_lock sl (impl->lock);
    impl->handlers[action] = std::move (handler);
}

void FakeForum::onGet (const juce::String& path, Reply reply)
{
    const std::scoped_lock sl (impl->lock);
    impl->gets[path] = std::move (reply);
}

void FakeForum::acceptAnyLogin()
{
    const auto tokens = [] (const Fields&)
    {
        return Reply {
            200, R"({ "user_id": 7, "access_token": "access-7", "refresh_token": "refresh-7", "scope": "read" })"
        };
    };
    on ("auth", tokens);
    on ("auth_refresh", tokens);
    on ("user_info",
        [] (const Fields&)
        {
            return Reply {
                200,
                R"({ "user": { "user_id": 7, "username": "mara", "links": { "permalink": "https://example.com/u/7" } } })"
            };
        });
}

std::vector<FakeForum::Fields> FakeForum::requests (const juce::String& action) const
{
    const std::scoped_lock sl (impl->lock);
    auto found = impl->received.find (action);
    return found != impl->received.end() ? found->second : std::vector<Fields> {};
}

int FakeForum::countGets (const juce::String& path) const
{
    const std::scoped_lock sl (impl->lock);
    auto found = impl->getCounts.find (path);
    return found != impl->getCounts.end() ? found->second : 0;
}

juce::String FakeForum::field (const Fields& fields, const juce::String& name)
{
    for (const auto& [key, value] : fields)
        if (key == name)
            return value;

    return {};
}

void FakeForum::shareAPresetBesideABrokenOne (const juce::String& title, const std::string& presetFile)
{
    const auto good = juce::String (1000000 + juce::Random().nextInt (1 << 24) * 2);
    const auto bad = juce::String (good.getIntValue() + 1);

    on ("get_threads",
        [title, good, bad] (const Fields&)
        {
            return Reply { 200, juce::String (R"({ "threads": [
                { "thread_id": 1, "thread_title": "TITLE", "thread_post_count": 1, "thread_update_date": 100,
                  "first_post": { "post_id": 10, "post_update_date": 100, "attachments": [
                      { "attachment_id": GOOD, "filename": "shared.kvvrd", "links": { "data": "https://x/d" } } ] } },
                { "thread_id": 2, "thread_title": "Broken", "thread_post_count": 1, "thread_update_date": 100,
                  "first_post": { "post_id": 20, "post_update_date": 100, "attachments": [
                      { "attachment_id": BAD, "filename": "broken.kvvrd", "links": { "data": "https://x/d" } } ] } } ],
                "threads_total": 2, "links": { "pages": 1, "page": 1 } })")
                                    .replace ("TITLE", title)
                                    .replace ("GOOD", good)
                                    .replace ("BAD", bad)
                                    .toStdString() };
        });
    on ("attachment_data",
        [presetFile, good] (const Fields& fields)
        {
            const auto isGood = field (fields, "id") == good;
            return Reply { 200, isGood ? presetFile : "not a preset", "application/octet-stream" };
        });
}

} // namespace test
