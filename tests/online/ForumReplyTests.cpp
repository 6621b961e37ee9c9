#include "online/ForumManager.h"

#include <gmock/gmock.h>

namespace
{
using cmn::ForumManager;
} // namespace

TEST (ForumReplies, ErrorTextComesFromTheFirstKeyPresent)
{
    const auto unexpected = ForumManager::getUnexpectedResponseText();

    struct Case
    {
        const char* reply;
        juce::String text;
    };

    for (const auto& [reply, text] : {
             Case { R"({ "errors": [ "Too short", "Too old" ] })", "Too short\r\nToo old\r\n" },
             Case { R"({ "errors": { "a": "One", "b": "Two" } })", "One Two " },
             Case { R"({ "errors": "plain", "message": "ignored" })", unexpected },
             Case { R"({ "errors": "", "message": "Used" })", "Used" },
             Case { R"({ "error_description": "", "message": "Used" })", "Used" },
             Case { R"({ "error_description": "Wins", "message": "Loses" })", "Wins" },
             Case { R"({ "status": "failed" })", unexpected },
             Case { R"([ "not an object" ])", unexpected },
         })
        EXPECT_EQ (ForumManager::getReplyErrorText (juce::JSON::parse (reply)), text) << reply;
}

TEST (ForumReplies, StatusSucceedsOnlyOnOk)
{
    for (const auto* ok : { R"({ "status": "ok" })", R"({ "status": "OK" })", R"({ "status": "oK" })" })
        EXPECT_EQ (ForumManager::checkReplyStatus (juce::JSON::parse (ok)), "") << ok;

    for (const auto* failed : { R"({ "status": "okay" })", R"({})", R"({ "status": true })" })
        EXPECT_EQ (ForumManager::checkReplyStatus (juce::JSON::parse (failed)),
                   ForumManager::getUnexpectedResponseText())
            << failed;

    EXPECT_EQ (ForumManager::checkReplyStatus (juce::JSON::parse (R"({ "status": "no", "message": "Denied" })")),
               "Denied");
}
