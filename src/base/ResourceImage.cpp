#include "base/ResourceImage.h"

#include "base/BinResManager.h"

#include <map>
#include <string_view>

namespace cmn
{

ResourceImage::ResourceImage (int resourceId)
    : ResourceImage (resourceId, BinResManager::getStoredData (resourceId), BinResManager::getStoredSize (resourceId))
{
}

ResourceImage::ResourceImage (int resourceId, const void* bytes, int numBytes)
{
    static std::map<int, std::weak_ptr<const Picture>> picturesInUse;

    picture = picturesInUse[resourceId].lock();

    if (picture != nullptr)
        return;

    picture = std::make_shared<const Picture> (decode (bytes, numBytes));

    if (picture->image.isValid())
        picturesInUse[resourceId] = picture;
}

ResourceImage::Picture ResourceImage::decode (const void* bytes, int numBytes)
{
    if (bytes == nullptr || numBytes <= 0)
        return {};

    const auto image = juce::ImageFileFormat::loadFrom (bytes, (size_t) numBytes);

    if (! image.isValid())
        return {};

    int width = 0, height = 0;
    readPngFrameSize (bytes, numBytes, width, height);
    return { image, width < 0 ? image.getWidth() : width, height < 0 ? image.getHeight() : height };
}

juce::Image loadImageResource (int resourceId)
{
    juce::MemoryBlock bytes;
    BinResManager::getResource (resourceId, bytes);
    return juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
}

void readPngFrameSize (const void* bytes, int numBytes, int& frameWidth, int& frameHeight)
{
    constexpr size_t signatureSize = 8, fieldSize = 4;
    constexpr size_t chunkOverhead = 3 * fieldSize; // length, type and checksum

    frameWidth = frameHeight = -1;
    std::string_view rest (static_cast<const char*> (bytes), bytes != nullptr ? (size_t) std::max (numBytes, 0) : 0);

    if (rest.size() < signatureSize || ! rest.starts_with ("\x89PNG"))
        return;

    rest.remove_prefix (signatureSize);

    while (rest.size() >= chunkOverhead && (frameWidth <= 0 || frameHeight <= 0))
    {
        const size_t length = juce::ByteOrder::bigEndianInt (rest.data());
        const auto type = rest.substr (fieldSize, fieldSize);

        if (type == "IDAT" || length > rest.size() - chunkOverhead)
            return;

        if (type == "tEXt")
        {
            const auto keyword = juce::String::createStringFromData (rest.data() + 2 * fieldSize, (int) length);

            if (keyword.contains ("frame_w"))
                frameWidth = keyword.getTrailingIntValue();
            else if (keyword.contains ("frame_h"))
                frameHeight = keyword.getTrailingIntValue();
        }

        rest.remove_prefix (length + chunkOverhead);
    }
}

} // namespace cmn
