#include "base/AudioFileLimits.h"
#include "base/SaveData.h"
#include "base/StringEncryptor.h"
#include "base/StringUtils.h"
#include "base/TapCounter.h"
#include "base/VyrAudioUtils.h"
#include "base/VyrBmpLoader.h"
#include "base/VyrHashUtils.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

using cmn::StringUtils;

TEST (AudioFileLimits, FindsTheChannelCountOfEveryWavFormatChunkBeforeJuceDoes)
{
    using namespace std::string_literals;

    // A format chunk of 16 bytes that states the channels, after its header.
    const auto format = [] (char channels)
    { return "fmt \x10\0\0\0\x01\0"s + channels + "\0"s + std::string (12, '\0'); };
    const auto riff = "RIFF\xff\xff\0\0WAVE"s;
    const auto junk = "JUNK\x03\0\0\0abc\0"s; // odd lengths are padded
    // RF64 gives the data chunk's length in "ds64": 4 bytes, past the 0xffffffff that the chunk itself states.
    const auto rf64 = "RF64\xff\xff\xff\xffWAVEds64\x1c\0\0\0"s + std::string (8, '\0') + "\x04"s
                      + std::string (19, '\0') + "data\xff\xff\xff\xff" + "abcd";

    const std::pair<std::string, bool> cases[] {
        { riff + junk + format (2) + "data\0\0\0\0", true },
        { riff + junk + format (64), true },
        { riff + junk + format (65), false },
        { riff + format (2) + format ('\xff'), false },
        { rf64 + format (2), true },
        { rf64 + format ('\xc8'), false },
        { "FORM\0\0\0\x04AIFF"s + format ('\xff'), true },
        { "RIFF"s, true },
    };

    for (const auto& [bytes, plausible] : cases)
    {
        juce::MemoryInputStream in (bytes.data(), bytes.size(), false);
        EXPECT_EQ (cmn::statesPlausibleChannels (in), plausible)
            << juce::String::toHexString (bytes.data(), int (bytes.size()));
        EXPECT_EQ (in.getPosition(), 0);
    }
}

TEST (GainLaws, MeetTheirReferencePoints)
{
    using vyr::VyrAudioUtils;

    EXPECT_EQ (VyrAudioUtils::sliderToGain (0.0f), 0.0f);
    EXPECT_NEAR (VyrAudioUtils::sliderToGain (100.0f / 106.0f), 1.0f, 1e-5f);
    EXPECT_NEAR (VyrAudioUtils::sliderToGain (1.0f), 1.99526f, 1e-5f);

    EXPECT_EQ (VyrAudioUtils::applyGainDb (0.0f, 6.0f), 0.0f);
    EXPECT_NEAR (VyrAudioUtils::applyGainDb (1.0f, -20.0f), 0.1f, 1e-6f);
    EXPECT_NEAR (VyrAudioUtils::applyGainDb (0.5f, 0.0f), 0.2027f, 1e-4f);
}

TEST (HexText, HasEightSmallDigits)
{
    EXPECT_EQ (vyr::VyrHashUtils::toHexString (0xb0200), "0x000b0200");
    EXPECT_EQ (vyr::VyrHashUtils::toHexString (0xFFFFFFFF), "0xffffffff");
}

TEST (SaveData, NoDataGivesAnEmptyFileAndAFailureGivesItsReason)
{
    const auto file = test::getHome().getChildFile ("folder/file");
    juce::String error;

    EXPECT_FALSE (cmn::saveDataToFile (file, "data", 4, &error));
    EXPECT_EQ (error, "No such file or directory!!!");

    EXPECT_TRUE (cmn::saveDataToFile (file, nullptr, 0));
    EXPECT_TRUE (cmn::saveDataToFile (file, "data", 4));
    EXPECT_EQ (file.loadFileAsString(), "data");

    EXPECT_TRUE (cmn::saveDataToFile (file, nullptr, 4));
    EXPECT_TRUE (file.existsAsFile() && file.getSize() == 0);
}

TEST (StringUtils, LowerCasesEveryScriptInPlace)
{
    constexpr std::pair<const char*, const char*> cases[] {
        { "AZ@[ ÀÉÖ×Þ", "az@[ àéö×þ" },
        { "İĹĺŽ ǄǅǊǱǴƇƋ", "ıĺĺž ǆǆǌǳǵƈƌ" },
        { "ΆΈΏΩϽ ἈὙῈῪ", "άέώωͻ ἀὑὲὺ" },
        { "ЁЯӁ Ա Ⴀ Ỹ 𐒰", "ёяӂ ա ა ỹ 𐓘" },
        { "ŸẞＡ", "ŸẞＡ" },
        { "\x80Q\xC3Q\xC1\x81\xE1\xBC", "\x80q\xC3q\xC1\x81\xE1\xBC" }, // stray, cut short and overlong
    };

    for (const auto& [text, expected] : cases)
        EXPECT_STREQ (StringUtils::toLowerCaseInPlace (std::string (text).data()), expected);
}

TEST (StringUtils, RecognisesMicrophones)
{
    // Sinhala writes the word with a zero-width joiner inside its conjunct.
    for (const auto* name :
         { "USB Microphone", "Микрофон (USB)", "Mikrofonanschluss", "ԽՈՍԱՓՈՂ", "内置麦克风", "මයික්\u200dරෝෆෝනය 2" })
        EXPECT_TRUE (StringUtils::isMicrophoneName (juce::String::fromUTF8 (name))) << name;

    for (const auto* name : { "Line In", "Micro USB", "" })
        EXPECT_FALSE (StringUtils::isMicrophoneName (name)) << name;
}

TEST (StringEncryptor, WritesBlowfishBlocksAsLittleEndianWords)
{
    // The cipher's published vector, "BLOWFISH" to 324ed0fe f413a203, with the bytes of each word reversed.
    const cmn::StringEncryptor encryptor ("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ (encryptor.encryptToHex ("WOLBHSIFWOLBHSIF"), "fed04e3203a213f4fed04e3203a213f4");
    EXPECT_EQ (encryptor.decryptFromHex ("FED04E3203A213F4"), "WOLBHSIF");
    EXPECT_EQ (encryptor.decryptFromHex ("fed04e3203a213f"), "");
    EXPECT_EQ (encryptor.decryptFromHex ("fed04e3203a213f4f"), "");

    // The last one begins with the bytes of a UTF-8 byte-order mark, which belong to the text.
    for (const auto* key : { "key", "" })
    {
        for (const auto& text : { juce::String(), juce::String ("a"), juce::String::fromUTF8 ("Paßwörter"),
                                  juce::String::fromUTF8 ("\xef\xbb\xbfname") })
        {
            const auto hex = cmn::StringEncryptor (key).encryptToHex (text);
            EXPECT_EQ (hex.length(), (int) (text.getNumBytesAsUTF8() + 7) / 8 * 16) << text;
            EXPECT_EQ (cmn::StringEncryptor (key).decryptFromHex (hex), text);
        }
    }
}

TEST (TapCounter, AveragesTheRecentTempiFromTheFifthTapOn)
{
    double now = 0.0;
    cmn::TapCounter counter (90.0, [&] { return now; });

    const auto tap = [&] (int times, double intervalMs)
    {
        double bpm = 0.0;

        for (int i = 0; i < times; ++i)
        {
            now += intervalMs;
            bpm = counter.tap();
        }

        return bpm;
    };

    EXPECT_EQ (tap (1, 0.0), 90.0);
    EXPECT_EQ (tap (3, 500.0), 90.0);
    EXPECT_EQ (tap (1, 40.0), 90.0) << "a bounce";
    EXPECT_EQ (tap (1, 250.0), 150.0);
    EXPECT_GT (tap (20, 1000.0), 60.0);
    EXPECT_EQ (tap (1, 1000.0), 60.0) << "the faster taps have dropped out";

    now += 2060.0;
    EXPECT_FALSE (counter.isTimedOut());
    now += 10.0;
    EXPECT_TRUE (counter.isTimedOut());

    counter.reset (400.0);
    EXPECT_EQ (tap (4, 100.0), 320.0) << "too fast to count, so the old tempo stays, within the limits";
}

TEST (ShadowImage, DarkensWhatIsNotNearlyClearInACopy)
{
    juce::Image picture (juce::Image::ARGB, 2, 1, true);
    picture.setPixelAt (0, 0, juce::Colour (0x30ffffff));
    picture.setPixelAt (1, 0, juce::Colour (0x31ffffff));

    const auto shadow = vyr::VyrBmpLoader::createShadowImage (picture);
    EXPECT_EQ (shadow.getPixelAt (0, 0), picture.getPixelAt (0, 0));
    EXPECT_EQ (shadow.getPixelAt (1, 0), juce::Colour (0x80000000));
    EXPECT_EQ (picture.getPixelAt (1, 0).getAlpha(), 0x31);
    EXPECT_EQ (vyr::VyrBmpLoader::createShadowImage (picture.convertedToFormat (juce::Image::RGB)).getPixelAt (0, 0),
               juce::Colours::black);
    EXPECT_TRUE (vyr::VyrBmpLoader::createShadowImage ({}).isNull());
}
