#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <memory>

namespace test
{

/** A forum on 127.0.0.1 that speaks the forum's web protocol: a POST to "/forums/api.php" is answered by the handler
    for its "action", a GET by the reply set for its path. It keeps every request's body. Stops when it goes.
*/
class FakeForum
{
public:
    struct Reply
    {
        Reply (int statusCode = 200, std::string text = {}, std::string type = "application/json",
               std::string redirect = {})
            : status (statusCode),
              body (std::move (text)),
              contentType (std::move (type)),
              location (std::move (redirect))
        {
        }

        int status;
        std::string body, contentType;
        std::string location; // for a redirect
    };

    /** The fields of a request in the order sent, already unescaped. */
    using Fields = std::vector<std::pair<juce::String, juce::String>>;
    using Handler = std::function<Reply (const Fields&)>;

    FakeForum();
    ~FakeForum();

    /** "http://127.0.0.1:<port>". */
    juce::String getAddress() const;

    void on (const juce::String& action, Handler);
    void onGet (const juce::String& path, Reply);

    /** Answers auth with a fixed user and its tokens, and user_info with that user. */
    void acceptAnyLogin();

    /** Lists two shared presets on one page: the given preset file under the title, and "Broken", whose attachment is
        no preset. Their attachment ids are new for every call, since downloads outlive a test's home folder. */
    void shareAPresetBesideABrokenOne (const juce::String& title, const std::string& presetFile);

    std::vector<Fields> requests (const juce::String& action) const;
    int countGets (const juce::String& path) const;

    static juce::String field (const Fields&, const juce::String& name);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace test
