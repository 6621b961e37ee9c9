#include "online/ImageSize.h"

#include <gmock/gmock.h>

namespace
{
using namespace std::string_literals;

// A GIF of one frame: the screen of 1 x 1, then any colour table and extensions, then a frame of the given size.
std::string makeGif (const std::string& beforeFrame, const std::string& frameSize)
{
    return "GIF89a\1\0\1\0"s + beforeFrame + ",\0\0\0\0"s + frameSize + "\0\2\2D\1\0;"s;
}
} // namespace

TEST (ImageSize, AGifsFirstFrameMustFitAsWellAsItsScreen)
{
    const auto noTable = "\0\0\0"s;
    const auto tableOfTwo = "\x80\0\0"s + std::string (6, ',');
    const auto comment = "!\xfe\3,,,\0"s;
    const auto graphicControl = "!\xf9\0\4,,,,\0"s; // its first block empty, which the decoder passes over

    struct Case
    {
        std::string bytes;
        bool fits;
    };

    for (const auto& [bytes, fits] : {
             Case { makeGif (noTable, "\1\0\1\0"s), true },
             Case { makeGif (noTable, "\x40\0\x40\0"s), true },
             Case { makeGif (noTable, "\x41\0\1\0"s), false },
             Case { makeGif (tableOfTwo, "\1\0\1\0"s), true },
             Case { makeGif (noTable + comment + graphicControl, "\1\0\1\0"s), true },
             Case { makeGif (noTable + comment + graphicControl, "\1\0\x41\0"s), false },
             Case { makeGif (noTable + "xyz", "\xff\xff\xff\xff"s), false },
             // An empty frame, whose pixels the decoder would write past its picture.
             Case { "GIF89a\1\0\1\0\1\0\0\0\0\0\xff\xff\xff,\0\0\0~\0\0\1\0\0\2\2D\1\0;"s, false },
             // A code size of more than 8 bits, by which the decoder would shift and overrun its tables.
             Case { "GIF89a\1\0\1\0\0\0\0,\0\0\0\0\1\0\1\0\0\xcf\2D\1\0;"s, false },
             Case { "GIF89a\1\0\1\0\0\0\0,\0\0\0\0\1\0\1\0\x80\0\0\0\0\0\0\xcf\2D\1\0;"s, false },
             // As the fuzzer found it: a screen of 1 x 1 and a frame 256 high.
             Case { "GIF89a\1\0\1\0\1\0\0\0\0\0,\xff\xff\xff\0\0\0\0\1\0\1\0\0\2\2D\1\0;"s, false },
         })
        EXPECT_EQ (cmn::fitsImageSize ({ bytes.data(), bytes.size() }, 64), fits) << testing::PrintToString (bytes);
}

TEST (ImageSize, APngIsDecodedAndADamagedOneEndsNothing)
{
    juce::Image picture (juce::Image::ARGB, 16, 12, true);
    picture.setPixelAt (3, 4, juce::Colours::orange);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (picture, png);

    const auto decoded = cmn::decodeWebPicture (png.getMemoryBlock());
    ASSERT_EQ (decoded.getBounds(), picture.getBounds());
    EXPECT_EQ (decoded.getPixelAt (3, 4), juce::Colours::orange);
    EXPECT_EQ (decoded.getPixelAt (4, 4).getAlpha(), 0);

    // As the fuzzer found it: a number out of range, at which JUCE's own decoder ended the program. libpng takes it.
    juce::MemoryBlock damaged;
    damaged.loadFromHexString (
        "89504e470d0a1a0a0000000d49484452000000100000000c08060000006be73d810000000473424954080808087c0864"
        "88000000184944415428916360180528e0ff5286ff03ed865130200000388602a47d76cc39ebffff7f0000000049454e"
        "44ae426082");
    const auto read = cmn::decodeWebPicture (damaged);
    EXPECT_TRUE (! read.isValid() || read.getBounds() == picture.getBounds());
}

TEST (ImageSize, AJpegIsDecodedAndADamagedOneRefused)
{
    juce::Image picture (juce::Image::RGB, 16, 12, true);
    picture.clear ({ 4, 0, 12, 12 }, juce::Colours::white);
    juce::MemoryOutputStream jpeg;
    juce::JPEGImageFormat().writeImageToStream (picture, jpeg);

    const auto decoded = cmn::decodeWebPicture (jpeg.getMemoryBlock());
    ASSERT_EQ (decoded.getBounds(), picture.getBounds());
    EXPECT_LT (decoded.getPixelAt (1, 6).getBrightness(), 0.1f);
    EXPECT_GT (decoded.getPixelAt (10, 6).getBrightness(), 0.9f);

    // As the fuzzer found it: JUCE's own decoder let libjpeg go on after its error, and it divided by zero.
    juce::MemoryBlock damaged;
    damaged.loadFromHexString (
        "ffd8ffe000104a46494600010100000100010000ffdb0043000503040404030504040405050506070c08070707070f0b"
        "0b090c110f1212110f111113161c1713141a1511111821181a1d1d1f1f1f13172224221e241c1e1f1effdb0043010505"
        "050706070e08080e1e1411141e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1e1effff5f400000"
        "b7ea1e1e1e1e1e1e1e1e1e1e1e1effc0001108000c00100301220002ff01010311c41100160001010100000000000000"
        "0000000000070707070f0b0b090c110f1212110f111113161c1713141a1511111821181a1d1d1f1f1f13172224221e24"
        "1c1e1f1effdb0043010505050706070e08080e1e1411141e1e1e1e1e1e1e1e0311003f00c6f228f9a128d9637b394749"
        "4613833858");
    EXPECT_FALSE (cmn::decodeWebPicture (damaged).isValid());
}

TEST (ImageSize, AGifIsNeverDecoded)
{
    // As the fuzzer found it: LZW data that overran JUCE's decoder.
    const auto damaged = "GIF89a\1\0\1\0\0\0\1\0\x80\0\0\0\0\0\xff\0\0\0#\0U"s + std::string (40, '\xff');
    const auto small = makeGif ("\0\0\0"s, "\1\0\1\0"s);

    for (const auto& bytes : { damaged, small })
        EXPECT_FALSE (cmn::decodeWebPicture ({ bytes.data(), bytes.size() }).isValid());
}
