#include "base/AudioFileLimits.h"

namespace cmn
{

namespace
{
constexpr int chunkName (const char (&name)[5]) noexcept
{
    return static_cast<int> (juce::ByteOrder::littleEndianInt (name));
}

/** Walks the chunks as JUCE's reader does, from just after "WAVE"; RF64 takes the data chunk's length from "ds64". */
bool walkChunks (juce::InputStream& in, bool isRF64)
{
    juce::int64 dataLength = 0;

    while (! in.isExhausted())
    {
        const auto type = in.readInt();
        const auto length = static_cast<juce::uint32> (in.readInt());
        auto chunkEnd = in.getPosition() + length + (length & 1);

        if (type == chunkName ("ds64") && isRF64 && length >= 28)
        {
            in.skipNextBytes (8);
            dataLength = in.readInt64();
        }
        else if (type == chunkName ("fmt "))
        {
            in.skipNextBytes (2);

            if (static_cast<juce::uint16> (in.readShort()) > mostChannels)
                return false;
        }
        else if (type == chunkName ("data") && isRF64 && dataLength > 0)
        {
            chunkEnd = in.getPosition() + dataLength + (dataLength & 1);
        }

        if (! in.setPosition (chunkEnd))
            break;
    }

    return true;
}
} // namespace

bool statesPlausibleChannels (juce::InputStream& in)
{
    const auto start = in.getPosition();
    const auto first = in.readInt();
    const auto isRF64 = first == chunkName ("RF64");
    in.skipNextBytes (4);

    const auto plausible =
        (! isRF64 && first != chunkName ("RIFF")) || in.readInt() != chunkName ("WAVE") || walkChunks (in, isRF64);
    in.setPosition (start);
    return plausible;
}

std::unique_ptr<juce::AudioFormatReader> openPlausibleReader (juce::AudioFormatManager& formats,
                                                              std::unique_ptr<juce::InputStream> in)
{
    if (in == nullptr || ! statesPlausibleChannels (*in))
        return nullptr;

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (std::move (in)));
    return reader != nullptr && hasPlausibleFormat (*reader) ? std::move (reader) : nullptr;
}

std::unique_ptr<juce::AudioFormatReader> openPlausibleReader (juce::AudioFormatManager& formats, const juce::File& file)
{
    return openPlausibleReader (formats, file.createInputStream());
}

} // namespace cmn
