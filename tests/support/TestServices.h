#pragma once

#include "base/AppServices.h"
#include "support/MessageLoop.h"

namespace test
{

/** The application's services in the test's home folder. Message boxes and posted commands are kept to be looked at. */
class TestServices : public cmn::AppServices
{
public:
    /** Discards what an earlier test has left in the message queue. */
    TestServices()
    {
        takeMessages();
        takeCommands();
    }

    /** Every box that has been posted since the last call. Answer a question by calling its callback. */
    std::vector<cmn::MessageRequest> takeMessages()
    {
        deliverPostedMessages();
        return std::exchange (messages, {});
    }

    std::vector<juce::String> takeMessageTexts()
    {
        std::vector<juce::String> texts;
        std::ranges::transform (takeMessages(), std::back_inserter (texts), &cmn::MessageRequest::text);
        return texts;
    }

    std::vector<juce::CommandID> takeCommands()
    {
        deliverPostedMessages();
        return std::exchange (commands, {});
    }

private:
    void showMessageBox (const cmn::MessageRequest& request) override { messages.push_back (request); }

    bool invokeCommand (juce::CommandID command, bool) override
    {
        commands.push_back (command);
        return true;
    }

    std::vector<cmn::MessageRequest> messages;
    std::vector<juce::CommandID> commands;
};

} // namespace test
