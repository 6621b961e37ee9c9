#include "app/AppBase.h"
#include "app/Application.h"
#include "app/ForegroundTracker.h"
#include "app/SysErrorHandler.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>

#include <csignal>

namespace
{
using cmn::AppBase;
using testing::ElementsAre;

enum Command
{
    save = 100,
    tune,
    unknown
};

struct Client : juce::Component, juce::ApplicationCommandTarget
{
    ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands (juce::Array<juce::CommandID>& commands) override { commands.add (save, tune); }

    void getCommandInfo (juce::CommandID command, juce::ApplicationCommandInfo& info) override
    {
        if (command == tune)
            return info.setInfo ("Tuner", "Show the tuner", "", 0);

        if (command != save)
            return;

        info.setInfo ("Save", "", "", 0);
        info.addDefaultKeypress ('s', juce::ModifierKeys::ctrlModifier);
        info.addDefaultKeypress (juce::KeyPress::F2Key, {});
    }

    bool perform (const InvocationInfo& info) override
    {
        performed.push_back (info.commandID);
        return true;
    }

    std::vector<juce::CommandID> performed;
};
} // namespace

TEST (AppBase, WritesNothingUnlessInitialised)
{
    AppBase().shutdown();
    EXPECT_EQ (test::getHome().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (AppBase, ComesAndGoesInAHostWithoutADisplay)
{
    for (int run = 0; run < 2; ++run)
    {
        AppBase app;
        app.initialise();
        app.startApplication ({});

        EXPECT_EQ (app.getWindowPos(), run == 0 ? "277 140 1366 800" : "1 2 3 4");
        app.saveWindowPos ("1 2 3 4");

        std::optional<int> answer;
        AppBase::showMessageAsync (
            "Sure?", [&] (int result) { answer = result; }, "Yes");
        test::deliverPostedMessages();
        EXPECT_EQ (answer, 0);

        app.quitRequested();
        EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());

        app.closeApplication();
        app.shutdown();

        EXPECT_TRUE (test::getHome().getChildFile (".config/Brisko/Korvane Vorda Plugin/_app.cfg").existsAsFile());
        EXPECT_TRUE (test::getHome().getChildFile (".config/Brisko/Shared/languages/korvane_vorda_1").isDirectory());
    }
}

TEST (AppBase, CommandsReachTheMainComponentAndNameTheirKeys)
{
    AppBase app;
    Client client;
    app.setMainComponent (&client);
    app.getCommandManager().registerAllCommandsForTarget (&client);

    EXPECT_TRUE (cmn::postCommandAsync (tune));
    EXPECT_TRUE (app.invokeCommand (save, false));
    EXPECT_FALSE (app.invokeCommand (unknown, false));
    EXPECT_TRUE (test::waitUntil ([&] { return client.performed.size() == 2; }));
    EXPECT_THAT (client.performed, ElementsAre (save, tune));

    for (const auto& [command, tooltip] :
         { std::pair { save, "Save [ctrl + S, F2]" }, { tune, "Show the tuner" }, { unknown, "old" } })
    {
        juce::Label label;
        label.setTooltip ("old");
        app.setCommandTooltip (&label, command);
        EXPECT_EQ (label.getTooltip(), tooltip);
    }
}

TEST (Application, TellsOfAnUncaughtExceptionUnderTheInformationIcon)
{
    struct KeepingBoxes : AppBase
    {
        void showMessageBox (const cmn::MessageRequest& request) override { boxes.push_back (request); }
        std::vector<cmn::MessageRequest> boxes;
    };

    auto owned = std::make_unique<KeepingBoxes>();
    auto& base = *owned;
    cmn::Application application (std::move (owned));

    const std::runtime_error thrown ("Out of cheese"), silent ("");
    for (const auto* exception : std::initializer_list<const std::exception*> { &thrown, &silent, nullptr })
        application.unhandledException (exception, "Somewhere.cpp", 12);

    test::deliverPostedMessages();
    ASSERT_EQ (base.boxes.size(), 1u);
    EXPECT_EQ (base.boxes[0].kind, cmn::MessageRequest::Kind::information);
    EXPECT_EQ (base.boxes[0].title, "Error");
    EXPECT_EQ (base.boxes[0].text, "Out of cheese");
    EXPECT_EQ (base.boxes[0].buttons, juce::StringArray ("OK"));
}

TEST (ForegroundTracker, ReportsOnlyChangesThatLast)
{
    const std::string samples = "11111 0001 000000 1111";
    std::string reports (samples.size(), '.');
    size_t position = 0;

    cmn::ForegroundTracker tracker ([&] { return samples[position] == '1'; },
                                    [&] (bool isForeground) { reports[position] = isForeground ? '1' : '0'; });

    for (; position < samples.size(); ++position)
        if (samples[position] != ' ')
            tracker.poll();

    EXPECT_EQ (reports, "...1..........0......1");
}

TEST (SysErrorHandlerDeathTest, ACrashTellsTheApplicationBaseAndExitsWithOne)
{
    struct Reporter : AppBase
    {
        void handleSystemError (const juce::String& systemText, void*, bool&, juce::String&) override
        {
            std::fputs (systemText.toRawUTF8(), stderr);
        }
    };

    const auto crash = [] (int crashSignal)
    {
        cmn::SysErrorHandler::install();
        std::raise (crashSignal);
    };

    EXPECT_EXIT (crash (SIGABRT), testing::ExitedWithCode (1), "^$");

    const Reporter reporter;
    EXPECT_EXIT (crash (SIGSEGV), testing::ExitedWithCode (1), "^Linux 64-bit \\(ver [0-9]");
}
