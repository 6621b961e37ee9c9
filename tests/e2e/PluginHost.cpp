#include "e2e/PluginHost.h"

#include "e2e/Program.h"

namespace test
{

namespace
{
constexpr auto componentTag = "IComponent";
} // namespace

PluginHost::PluginHost()
{
    juce::OwnedArray<juce::PluginDescription> found;
    format->findAllTypesForFile (found, getBuildOutput ("Korvane-Vorda.vst3"));

    if (found.size() != 1)
        throw std::runtime_error ("The bundle does not hold one plug-in");

    description = *found[0];
}

PluginHost::Instance PluginHost::load (double sampleRate, int numChannels, int blockSize)
{
    auto instance = format->createInstanceFromDescription (description, sampleRate, blockSize);
    const auto channels = juce::AudioChannelSet::canonicalChannelSet (numChannels);

    if (instance == nullptr || ! instance->setBusesLayout ({ { channels }, { channels } }))
        throw std::runtime_error ("The plug-in cannot be loaded with these channels");

    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}

juce::MemoryBlock PluginHost::getChunk (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state, chunk;
    instance.getStateInformation (state);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
    chunk.fromBase64Encoding (xml->getChildElementAllSubText (componentTag, {}));

    // The wrapper appends eight zero bytes, data of its own, the length of that and a signature.
    const auto* const lengthField = chunk.end() - std::string_view ("JUCEPrivateData").size() - sizeof (juce::int64);
    const auto* const chunkEnd = lengthField - juce::ByteOrder::littleEndianInt64 (lengthField) - sizeof (juce::int64);
    return { chunk.begin(), static_cast<size_t> (chunkEnd - chunk.begin()) };
}

void PluginHost::setChunk (juce::AudioPluginInstance& instance, const juce::MemoryBlock& chunk)
{
    juce::XmlElement xml ("VST3PluginState");
    xml.createNewChildElement (componentTag)->addTextElement (chunk.toBase64Encoding());

    juce::MemoryBlock state;
    juce::AudioProcessor::copyXmlToBinary (xml, state);
    instance.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
}

} // namespace test
