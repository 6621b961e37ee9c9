#include "platform/Launcher.h"
#include "support/MessageLoop.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

TEST (Launcher, AHostileAddressReachesTheOpenerAsOneArgumentAndRunsNothing)
{
    const auto home = test::getHome();
    const auto opener = home.getChildFile ("xdg-open");
    const auto arguments = home.getChildFile ("arguments");
    const auto address = juce::String ("https://example.invalid/$(:>$HOME/hit)`:>$HOME/hit`\";:>$HOME/hit;'");
    const test::ScopedEnvironment path ("PATH", home.getFullPathName());

    EXPECT_FALSE (platform::openAddress (address)) << "there is no opener yet";

    ASSERT_TRUE (opener.replaceWithText ("#!/bin/sh\nprintf %s \"$#:$1\" > \"$HOME/arguments\"\n", false, false, "\n"));
    ASSERT_TRUE (opener.setExecutePermission (true));

    EXPECT_TRUE (platform::openAddress (address));
    ASSERT_TRUE (test::waitUntil ([&] { return arguments.getSize() > 0; }));
    EXPECT_EQ (arguments.loadFileAsString(), "1:" + address);
    EXPECT_FALSE (home.getChildFile ("hit").exists());
}

TEST (Launcher, OpensOnlyWebAndMailAddressesAndExistingPaths)
{
    juce::StringArray opened;
    const platform::ScopedOpener opener ([&] (const auto& target) { return opened.addIfNotAlreadyThere (target); });

    for (const auto* refused :
         { "", "file:///bin/sh", "/bin/sh", "--help", "javascript:x", " http://a", "http://a\nb" })
        EXPECT_FALSE (platform::openAddress (refused)) << refused;

    const auto take = test::getHome().getChildFile ("Take 1.wav");
    EXPECT_FALSE (platform::openLocalPath (take));
    EXPECT_FALSE (platform::showFileInExplorer ({}));
    ASSERT_TRUE (take.create());

    EXPECT_TRUE (platform::openAddress ("HTTP://a/b --flag"));
    EXPECT_TRUE (platform::openAddress ("mailto:a@b"));
    EXPECT_TRUE (platform::openLocalPath (take));
    EXPECT_TRUE (platform::showFileInExplorer (take));

    EXPECT_EQ (opened, juce::StringArray ("HTTP://a/b%20--flag", "mailto:a@b", take.getFullPathName(),
                                          test::getHome().getFullPathName()));
}

TEST (Launcher, ACheckedOpeningFailsWhenTheOpenerFindsNoProgram)
{
    const auto home = test::getHome();
    const auto opener = home.getChildFile ("xdg-open");
    const test::ScopedEnvironment path ("PATH", home.getFullPathName());

    // xdg-open's status when it finds no browser is 3; a browser started keeps it running, or it ends with 0.
    for (const auto& [script, opened] : { std::pair ("exit 3", false), std::pair ("exit 0", true),
                                          std::pair ("exec /bin/sleep 5 >/dev/null 2>&1", true) })
    {
        SCOPED_TRACE (script);
        ASSERT_TRUE (opener.replaceWithText (juce::String ("#!/bin/sh\n") + script + "\n", false, false, "\n"));
        ASSERT_TRUE (opener.setExecutePermission (true));
        EXPECT_EQ (platform::openAddressAndCheck ("https://example.invalid/manual.pdf", 200), opened);
    }
}
