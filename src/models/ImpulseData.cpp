#include "models/ImpulseData.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <bit>

namespace vyr
{

ImpulseData ImpulseData::parse (const juce::MemoryBlock& block) noexcept
{
    constexpr std::string_view magic = "KVIR";
    const std::string_view bytes (block.begin(), block.getSize());

    if (! bytes.starts_with (magic))
        return { bytes };

    if (bytes.size() == magic.size())
        return {};

    const auto extensionSize = static_cast<std::uint8_t> (bytes[magic.size()]);
    const auto rest = bytes.substr (magic.size() + 1);

    if (extensionSize < sizeof (float))
        return { rest };

    if (rest.size() < sizeof (float))
        return {};

    const auto storedGain = std::bit_cast<float> (juce::ByteOrder::littleEndianInt (rest.data()));
    return std::isfinite (storedGain) ? ImpulseData { rest.substr (sizeof (float)), storedGain } : ImpulseData {};
}

void ImpulseData::registerFormats (juce::AudioFormatManager& formats)
{
    formats.registerFormat (new juce::WavAudioFormat, true);
    formats.registerFormat (new juce::AiffAudioFormat, false);
    formats.registerFormat (new juce::FlacAudioFormat, false);
    formats.registerFormat (new juce::OggVorbisAudioFormat, false);
}

} // namespace vyr
