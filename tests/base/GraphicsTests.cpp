#include "base/ResourceImage.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::string_literals;

std::string makePng (int width, int height)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (juce::Image (juce::Image::ARGB, width, height, true), png);
    return { static_cast<const char*> (png.getData()), png.getDataSize() };
}

constexpr size_t endOfPngHeader = 33, sizeOfPngEnd = 12;
const auto frameChunks = "\0\0\0\x0AtEXtframe_w=4\0\x81\xD1\xA3\x24\0\0\0\x0AtEXtframe_h=5\0\x90\xB0\xD5\xAC"s;

cmn::ResourceImage makeHandle (int id, const std::string& bytes)
{
    return { id, bytes.data(), (int) bytes.size() };
}

} // namespace

TEST (ResourceImage, ReadsTheFrameSizeOnlyAheadOfTheImageData)
{
    const auto plain = makePng (4, 20);
    const auto strip = std::string (plain).insert (endOfPngHeader, frameChunks);

    EXPECT_EQ (makeHandle (1, strip).getFrameWidth(), 4);
    EXPECT_EQ (makeHandle (1, strip).getFrameHeight(), 5);
    EXPECT_EQ (makeHandle (1, plain).getFrameHeight(), 20);
    EXPECT_EQ (makeHandle (1, std::string (plain).insert (plain.size() - sizeOfPngEnd, frameChunks)).getFrameHeight(),
               20);

    for (size_t size = 1; size < endOfPngHeader + frameChunks.size(); ++size)
    {
        const std::vector<char> cutOff (strip.data(), strip.data() + size);
        int width = 0, height = 0;
        cmn::readPngFrameSize (cutOff.data(), (int) size, width, height);
        EXPECT_EQ (height, -1);
    }
}

TEST (ResourceImage, SharesAPictureForAsLongAsAHandleLives)
{
    const auto broken = makeHandle (1, "not a picture");
    EXPECT_FALSE (broken.getImage().isValid());
    EXPECT_EQ (broken.getFrameWidth(), -1);

    auto first = std::make_unique<cmn::ResourceImage> (makeHandle (1, makePng (3, 3)));
    auto second = std::make_unique<cmn::ResourceImage> (makeHandle (1, makePng (7, 7)));
    EXPECT_TRUE (first->getImage() == second->getImage());

    first.reset();
    EXPECT_EQ (makeHandle (1, makePng (7, 7)).getFrameWidth(), 3);

    second.reset();
    EXPECT_EQ (makeHandle (1, makePng (7, 7)).getFrameWidth(), 7);
}

TEST (Resources, AnInvalidIdGivesNothing)
{
    EXPECT_FALSE (cmn::loadImageResource (0).isValid());
    EXPECT_FALSE (cmn::ResourceImage (0).getImage().isValid());
}
