#include "base/FileURL.h"
#include "support/Hardship.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
cmn::FileURL parse (const char* text)
{
    return cmn::FileURL (juce::String::fromUTF8 (text));
}
} // namespace

TEST (FileURL, LocalPathsSurviveEveryConversion)
{
    for (const auto* name :
         { "/music/Song in F#", "/a+b/c+d", "/a/what?x=1&y", "/a/100%25 %41", "/Müsik/a\\b:c", "/a/b\nc" })
    {
        const auto stem = juce::String::fromUTF8 (name);
        const juce::File file (stem + ".wav");
        const cmn::FileURL url (file);

        for (const auto& text : { file.getFullPathName(), url.getAddressText(), url.toString (true) })
            EXPECT_EQ (cmn::FileURL (text).toDisplayString(), file.getFullPathName());

        EXPECT_EQ (url.withFileExtension ("flac").toDisplayString(), stem + ".flac");
        EXPECT_EQ (url.getFileNameWithoutExtension(), stem.fromLastOccurrenceOf ("/", false, false));
        EXPECT_EQ (url.getParentDirectory().getFullPathName(), stem.upToLastOccurrenceOf ("/", false, false));
    }

    EXPECT_EQ (parse ("/music/Song in F#.wav").getAddressText(), "file:///music/Song in F#.wav");
    EXPECT_TRUE (parse ("take.wav").getLocalFile()
                 == juce::File::getCurrentWorkingDirectory().getChildFile ("take.wav"));
}

TEST (FileURL, AnExtensionBelongsToTheLastName)
{
    EXPECT_EQ (parse ("/a.b/take").getFileExtension(), "");
    EXPECT_EQ (parse ("/a.b/take.1.wav").getFileExtension(), ".wav");
    EXPECT_EQ (parse ("/a.b/take").withFileExtension (".wav").toDisplayString(), "/a.b/take.wav");
    EXPECT_TRUE (parse ("").withFileExtension ("wav").isEmpty());

    const auto web = parse ("https://host.invalid/my%20takes/one.wav?x=1#end");
    EXPECT_EQ (web.getAddressText(), "https://host.invalid/my takes/one.wav?x=1#end");
    EXPECT_EQ (web.getFileNameWithoutExtension(), "one");
    EXPECT_EQ (web.withFileExtension ("ogg").getAddressText(), "https://host.invalid/my takes/one.ogg");
}

TEST (FileURL, AFailedOpenTellsWhyAndLeavesTheFileAlone)
{
    const test::OrdinaryUser user;
    const cmn::FileURL url (test::getHome().getChildFile ("preset"));
    std::unique_ptr<juce::InputStream> input;
    std::unique_ptr<juce::OutputStream> output;

    EXPECT_EQ (url.openForReading (input).getErrorMessage(), "Unable to open file for reading");
    EXPECT_TRUE (cmn::FileURL (test::getHome()).openForReading (input).failed());
    EXPECT_EQ (parse ("https://host.invalid/a").openForWriting (output).getErrorMessage(),
               "Unable to open file for writing");

    ASSERT_TRUE (url.replaceWithData ("old", 3));
    ASSERT_TRUE (url.openForWriting (output));
    *output << " and more";

    ASSERT_TRUE (url.getLocalFile().setReadOnly (true));
    EXPECT_EQ (url.openForWriting (output).getErrorMessage(), "Permission denied");
    EXPECT_EQ (output, nullptr);

    ASSERT_TRUE (url.openForReading (input));
    EXPECT_EQ (input->readEntireStreamAsString(), "old and more");

    EXPECT_TRUE (url.deleteFile() && ! url.exists());
    EXPECT_TRUE (cmn::FileURL (test::getHome()).deleteFile() && test::getHome().exists());
}
