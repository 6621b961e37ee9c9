// A state on its whole way from a host's project into the built plug-in: the host's XML, JUCE's VST3 wrapper, the
// processor's reader, the preset and the chain built from it, and a loud block of sound through them, which must come
// out finite and no louder than +12 dBFS. The wrapper's own data at the end of a state is added as JUCE writes it:
// its reader is the framework's (README, "What it doesn't do").
#include "e2e/PluginHost.h"
#include "fuzz/FuzzSupport.h"

namespace
{

void appendWrapperData (juce::MemoryBlock& state)
{
    constexpr std::string_view signature = "JUCEPrivateData";
    juce::MemoryOutputStream tail (state, true);
    tail.writeInt64 (0);

    juce::MemoryOutputStream tree;
    juce::ValueTree (juce::String (signature.data())).setProperty ("Bypass", false, nullptr).writeToStream (tree);
    tail << tree.getMemoryBlock();
    tail.writeInt64 (static_cast<juce::int64> (tree.getDataSize()));
    tail.write (signature.data(), signature.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();
    static test::PluginHost host;
    static const auto plugin = []
    {
        // Offline, a block waits for the chain that the last state asks for, so each input plays through its own.
        auto loaded = host.load();
        loaded->setNonRealtime (true);
        return loaded;
    }();

    auto state = fuzz::toBlock (data, size);
    appendWrapperData (state);
    test::PluginHost::setChunk (*plugin, state);

    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (channel, i, i % 2 == 0 ? 1.0f : -1.0f);

    plugin->processBlock (block, midi);

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
        for (const auto sample :
             std::span (block.getReadPointer (channel), static_cast<size_t> (block.getNumSamples())))
            if (! std::isfinite (sample) || std::abs (sample) > 4.0f)
                __builtin_trap();

    return 0;
}
