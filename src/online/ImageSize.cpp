#include "online/ImageSize.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace cmn
{

namespace
{
struct Size
{
    juce::uint32 width = 0, height = 0;
};

juce::uint32 bigEndian16 (const juce::uint8* p)
{
    return (juce::uint32) (p[0] << 8 | p[1]);
}
juce::uint32 bigEndian32 (const juce::uint8* p)
{
    return (juce::uint32) p[0] << 24 | bigEndian16 (p + 2) | (juce::uint32) p[1] << 16;
}

std::optional<Size> readPng (const juce::uint8* p, size_t n)
{
    constexpr juce::uint8 signature[] { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

    // The IHDR chunk comes first: length, type, then width and height.
    if (n < 24 || std::memcmp (p, signature, 8) != 0 || std::memcmp (p + 12, "IHDR", 4) != 0)
        return {};

    return Size { bigEndian32 (p + 16), bigEndian32 (p + 20) };
}

juce::uint32 littleEndian16 (const juce::uint8* p)
{
    return (juce::uint32) (p[0] | p[1] << 8);
}

/** Where the sub-blocks that start here end, after the empty one; n when they run past the data. With oneFirst, one
    block is passed over before that, even an empty one. */
size_t skipSubBlocks (const juce::uint8* p, size_t n, size_t at, bool oneFirst)
{
    for (bool first = oneFirst; at < n; first = false)
    {
        const auto size = p[at];
        at += 1u + size;

        if (size == 0 && ! first)
            return at;
    }

    return n;
}

/** The decoder makes the picture as large as its first frame, which need not lie within the screen that the header
    states, so both must fit. The frame is found the way the decoder finds it: after the colour table, extensions are
    passed over and any other byte but "," or ";" is skipped. */
std::optional<Size> readGif (const juce::uint8* p, size_t n)
{
    if (n < 13 || (std::memcmp (p, "GIF87a", 6) != 0 && std::memcmp (p, "GIF89a", 6) != 0))
        return {};

    Size size { littleEndian16 (p + 6), littleEndian16 (p + 8) };
    const auto flags = p[10];
    auto at = 13 + ((flags & 0x80) != 0 ? 3u * (2u << (flags & 7)) : 0u);

    while (at < n && p[at] != ';')
    {
        const auto introducer = p[at++];

        if (introducer == '!' && at < n)
        {
            const auto isGraphicControl = p[at] == 0xf9;
            at = skipSubBlocks (p, n, at + 1, isGraphicControl);
        }
        else if (introducer == ',')
        {
            if (at + 9 > n)
                break;

            const Size frame { littleEndian16 (p + at + 4), littleEndian16 (p + at + 6) };

            // The decoder writes the pixels of an empty frame all the same.
            if (frame.width == 0 || frame.height == 0)
                return {};

            size = { std::max (size.width, frame.width), std::max (size.height, frame.height) };

            // The decoder shifts by the code size that follows the frame's colour table, and sizes its tables for
            // the 8 bits that a GIF may have at the most.
            const auto frameFlags = p[at + 8];
            const auto codeSizeAt = at + 9 + ((frameFlags & 0x80) != 0 ? 3u * (2u << (frameFlags & 7)) : 0u);

            if (codeSizeAt < n && p[codeSizeAt] > 8)
                return {};

            break;
        }
    }

    return size;
}

std::optional<Size> readJpeg (const juce::uint8* p, size_t n)
{
    if (n < 4 || p[0] != 0xff || p[1] != 0xd8)
        return {};

    // Segments follow the start marker until a start-of-frame states the size.
    for (size_t at = 2; at + 9 <= n;)
    {
        if (p[at] != 0xff)
            return {};

        const auto marker = p[at + 1];

        if (marker == 0xff)
        {
            ++at;
            continue;
        }

        const auto isFrame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;

        if (isFrame)
            return Size { bigEndian16 (p + at + 7), bigEndian16 (p + at + 5) };

        const auto length = bigEndian16 (p + at + 2);

        if (length < 2)
            return {};

        at += 2 + length;
    }

    return {};
}
} // namespace

bool fitsImageSize (const juce::MemoryBlock& bytes, int maxSide)
{
    const auto* p = static_cast<const juce::uint8*> (bytes.getData());
    const auto n = bytes.getSize();

    for (const auto& read : { readPng, readGif, readJpeg })
        if (const auto size = read (p, n))
            return size->width > 0 && size->height > 0 && size->width <= (juce::uint32) maxSide
                   && size->height <= (juce::uint32) maxSide;

    return false;
}

namespace
{
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void leaveJpeg (j_common_ptr common)
{
    std::longjmp (reinterpret_cast<JpegError*> (common->err)->jump, 1);
}

void ignoreJpegMessage (j_common_ptr) {}

/** Rows of RGB. Only C objects live between the jump and its target, so that leaving libjpeg on an error skips no
    destructor. */
bool readJpegPixels (const juce::MemoryBlock& bytes, std::vector<JSAMPLE>& rgb, int& width, int& height)
{
    constexpr size_t mostPixels = 1 << 22;
    jpeg_decompress_struct info {};
    JpegError error {};
    info.err = jpeg_std_error (&error.manager);
    error.manager.error_exit = leaveJpeg;
    error.manager.output_message = ignoreJpegMessage;

    if (setjmp (error.jump) != 0)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }

    jpeg_create_decompress (&info);
    jpeg_mem_src (&info, static_cast<const unsigned char*> (bytes.getData()),
                  static_cast<unsigned long> (bytes.getSize()));
    jpeg_read_header (&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress (&info);

    const auto rowSize = static_cast<size_t> (info.output_width) * 3;

    if (info.output_components != 3 || static_cast<size_t> (info.output_width) * info.output_height > mostPixels)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }

    rgb.resize (rowSize * info.output_height);

    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = rgb.data() + rowSize * info.output_scanline;
        jpeg_read_scanlines (&info, &row, 1);
    }

    width = static_cast<int> (info.output_width);
    height = static_cast<int> (info.output_height);
    jpeg_finish_decompress (&info);
    jpeg_destroy_decompress (&info);
    return true;
}

/** libjpeg's own error handling, as JUCE's decoder lets libjpeg go on after an error and divides by zero. */
juce::Image decodeJpeg (const juce::MemoryBlock& bytes)
{
    std::vector<JSAMPLE> rgb;
    int width = 0, height = 0;

    if (! readJpegPixels (bytes, rgb, width, height))
        return {};

    juce::Image picture (juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto* p = &rgb[static_cast<size_t> (y * width + x) * 3];
            pixels.setPixelColour (x, y, juce::Colour (p[0], p[1], p[2]));
        }

    return picture;
}
} // namespace

juce::Image decodeWebPicture (const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());

    if (readJpeg (data, bytes.getSize()))
        return decodeJpeg (bytes);

    // Nor is a GIF given to JUCE's decoder, which damaged LZW data makes overrun its tables.
    if (! readPng (data, bytes.getSize()))
        return {};

    png_image image {};
    image.version = PNG_IMAGE_VERSION;

    if (png_image_begin_read_from_memory (&image, bytes.getData(), bytes.getSize()) == 0)
        return {};

    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba (PNG_IMAGE_SIZE (image));

    // A failed read frees the image's state itself.
    if (png_image_finish_read (&image, nullptr, rgba.data(), 0, nullptr) == 0)
        return {};

    const auto width = static_cast<int> (image.width), height = static_cast<int> (image.height);
    juce::Image picture (juce::Image::ARGB, width, height, false);
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto* p = &rgba[static_cast<size_t> (y * width + x) * 4];
            pixels.setPixelColour (x, y, juce::Colour (p[0], p[1], p[2], p[3]));
        }

    return picture;
}

} // namespace cmn
