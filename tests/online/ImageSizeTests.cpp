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
             // As the fuzzer found it: a screen of 1 x 1 and a frame 256 high.
             Case { "GIF89a\1\0\1\0\1\0\0\0\0\0,\xff\xff\xff\0\0\0\0\1\0\1\0\0\2\2D\1\0;"s, false },
         })
        EXPECT_EQ (cmn::fitsImageSize ({ bytes.data(), bytes.size() }, 64), fits) << testing::PrintToString (bytes);
}
