#include "e2e/StateRender.h"

#include "e2e/PluginHost.h"
#include "plugin/PluginState.h"
#include "support/FactoryPresets.h"
#include "support/MessageLoop.h"
#include "support/Presets.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>

namespace test
{
namespace
{

using namespace vyr;
using enum EffectTypeId;

constexpr int blockSize = 256;

juce::MemoryBlock makeChunk (EffectList effects)
{
    juce::MemoryBlock chunk;
    PluginState {
        makePreset (std::move (effects))->writeRawData(), { { 1000, 500 } }, { { InputMode::both, 1.0f, 1.0f, 0.0f } }
    }.appendTo (chunk);
    return chunk;
}

EffectList makeEffects (std::initializer_list<EffectTypeId> typeIds)
{
    EffectList effects;

    for (const auto typeId : typeIds)
        effects.push_back (makeEffect (typeId));

    return effects;
}

/** Every entry of the catalogue's Amp group, a few to a chain. */
std::vector<EffectList> makeHeadChains()
{
    constexpr size_t headsPerChain = 7;
    std::vector<EffectList> chains;

    for (const auto& [typeId, entry] : getCatalogue().getEntries())
    {
        if (const auto* group = entry->getGroup(); group == nullptr || group->getName() != "Amp")
            continue;

        if (chains.empty() || chains.back().size() == headsPerChain)
            chains.emplace_back();

        chains.back().push_back (makeEffect (typeId));
    }

    return chains;
}

/** The calls of the sequence up to the state, which it then sets. */
void prepare (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk, HostSequence sequence)
{
    using enum HostSequence;
    namespace Vst = Steinberg::Vst;

    if (sequence == releaseAndPrepare)
    {
        const auto rate = plugin.getSampleRate();
        plugin.releaseResources();
        plugin.prepareToPlay (rate, blockSize);
        PluginHost::setChunk (plugin, chunk);
        return;
    }

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, plugin.getSampleRate() };

    visitVst3 (plugin,
               [&] (const auto& client)
               {
                   auto* const component = client.getIComponentPtr();
                   Steinberg::FUnknownPtr<Vst::IAudioProcessor> processor (component);

                   switch (sequence)
                   {
                       case prepareWhileActive:
                           processor->setupProcessing (setup);
                           component->setActive (true);
                           processor->setProcessing (true);
                           break;
                       case toggleProcessing:
                           processor->setProcessing (false);
                           processor->setProcessing (true);
                           break;
                       case stateBeforeActivation:
                           processor->setProcessing (false);
                           component->setActive (false);
                           PluginHost::setChunk (plugin, chunk);
                           processor->setupProcessing (setup);
                           component->setActive (true);
                           processor->setProcessing (true);
                           return;
                       case releaseAndPrepare:
                           break;
                   }

                   PluginHost::setChunk (plugin, chunk);
               });
}

} // namespace

void visitVst3 (juce::AudioPluginInstance& plugin,
                const std::function<void (const juce::ExtensionsVisitor::VST3Client&)>& visit)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { function (client); }
        std::function<void (const VST3Client&)> function;
    } visitor;

    visitor.function = visit;
    plugin.getExtensions (visitor);
}

juce::MemoryBlock makeBoosterChunk (int boostStep)
{
    const auto booster = makeEffect (gain, { boostStep });
    booster->setAssignment (AssignmentList::automation, 0, 2, 0.0, 1.0);
    return makeChunk ({ booster });
}

std::vector<ChainState> makeRingingChains()
{
    std::vector<ChainState> chains {
        { "modulation", makeChunk (makeEffects ({ phaserBlkOrg, biChorus })) },
        { "hall before a splitter",
          makeChunk ({ makeEffect (reverbHall),
                       makeSplitter (makeEffects ({ modDelay }), makeEffects ({ biChorus, reverbSpring })) }) },
        { "splitter before a mod delay",
          makeChunk ({ makeSplitter (makeEffects ({ reverbPlate }), makeEffects ({ phaserBlkOrg })),
                       makeEffect (modDelay) }) },
    };

    for (auto& heads : makeHeadChains())
    {
        auto name = "heads from " + heads.front()->getName().toStdString();
        heads.push_back (makeEffect (reverbRoom));
        chains.push_back ({ std::move (name), makeChunk (std::move (heads)) });
    }

    return chains;
}

Signal renderState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& chunk, HostSequence sequence)
{
    const auto rate = plugin.getSampleRate();
    prepare (plugin, chunk, sequence);

    const auto silentBlocks = static_cast<int> (0.4 * rate) / blockSize;
    const auto notes = static_cast<int> (0.6 * rate) / blockSize * blockSize;
    auto input = pluck (110.0, 0.25f, notes, rate);
    const auto higher = pluck (330.0, 0.2f, notes / 2, rate);

    for (size_t i = 0; i < higher.size(); ++i)
        input[i + static_cast<size_t> (notes / 2)] += higher[i];

    Signal output;
    const auto keep = [&output] (const StereoSignal& played)
    {
        output.insert (output.end(), played.left.begin(), played.left.end());
        output.insert (output.end(), played.right.begin(), played.right.end());
    };

    for (int i = 0; i < silentBlocks; ++i)
    {
        keep (playBlocks (plugin, { silence (blockSize), silence (blockSize) }, { blockSize }));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    keep (playBlocks (plugin, { input, input }, std::vector (static_cast<size_t> (notes / blockSize), blockSize)));
    return output;
}

double worstDifferenceDb (const Signal& reference, const Signal& other)
{
    if (reference.size() != other.size())
        return 0.0;

    return toDb (largestDifference (reference, other)) - peakDb (reference);
}

} // namespace test
