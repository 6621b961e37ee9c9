#include "engine/ChainSwitch.h"

#include "engine/KnobBindings.h"

namespace vyr
{
namespace
{

constexpr double fadeOutSeconds = 1.0 / 120.0;
constexpr double fadeInSeconds = 1.0 / 60.0;

} // namespace

void ChainSwitch::prepare (double sampleRate, int blockSize)
{
    fadeOutGain.reset (sampleRate, fadeOutSeconds);
    fadeInGain.reset (sampleRate, fadeInSeconds);
    wetBuffer.setSize (2, blockSize);
    previousBuffer.setSize (2, blockSize);
}

void ChainSwitch::install (Chain chain)
{
    latest = fadedIn = chain.get();
    fading = false;
    playedForgotten = false;
    handOver.install ({ std::move (chain) });
}

void ChainSwitch::publish (Chain chain, Start start, const std::function<bool()>& shouldStop)
{
    auto* const published = chain.get();

    if (handOver.publish (Entry { std::move (chain), start }, shouldStop))
        latest = published;
}

void ChainSwitch::process (const ChainBlock& block, const HostKnobs* knobs, int tempo)
{
    if (handOver.takePending())
    {
        startFade();

        if (playedForgotten.exchange (false))
            endFade();
    }

    // Without a host, the knobs never move, and the bound parameters take only the preset's values.
    static const HostKnobs stillKnobs;

    if (const auto* chain = handOver.getCurrent().chain.get(); chain != nullptr)
        if (auto* const bindings = chain->getKnobBindings())
            bindings->follow (knobs != nullptr ? *knobs : stillKnobs, tempo);

    if (fading)
        processFade (block);
    else if (hasChain())
        handOver.getCurrent().chain->process (block);
    else
        block.passThrough();
}

void ChainSwitch::startFade() noexcept
{
    fading = true;
    fadeOutGain.setCurrentAndTargetValue (1.0f);
    fadeOutGain.setTargetValue (0.0f);
    fadeInGain.setCurrentAndTargetValue (0.0f);
    fadeInGain.setTargetValue (1.0f);
}

void ChainSwitch::processFade (const ChainBlock& block)
{
    auto* const from = handOver.getPrevious().chain.get();
    auto* const to = handOver.getCurrent().chain.get();

    if (from == nullptr && to == nullptr)
    {
        block.passThrough();
        fadeInGain.setCurrentAndTargetValue (1.0f);
    }
    else if (from == nullptr)
        processFaded (*to, fadeInGain, &fadeOutGain, block);
    else if (to == nullptr)
        processFaded (*from, fadeOutGain, &fadeInGain, block);
    else if (handOver.getCurrent().start == Start::atOnce && fadeOutGain.isSmoothing())
    {
        const auto previous = block.into (previousBuffer);
        from->process (previous);
        processFaded (*to, fadeInGain, &fadeOutGain, block, previous);
    }
    else if (handOver.getCurrent().start == Start::atOnce)
        processFaded (*to, fadeInGain, nullptr, block);
    else if (fadeOutGain.isSmoothing())
        processFaded (*from, fadeOutGain, nullptr, block);
    else
        processFaded (*to, fadeInGain, nullptr, block);

    if (! fadeInGain.isSmoothing())
        endFade();
}

void ChainSwitch::endFade() noexcept
{
    fading = false;
    fadedIn = handOver.getCurrent().chain.get();
    handOver.finishFade();
}

/** Against the dry input. */
void ChainSwitch::processFaded (VyrFilterChain& chain, Ramp& wetGain, Ramp* otherGain, const ChainBlock& block)
{
    processFaded (chain, wetGain, otherGain, block,
                  { block.midi, block.inLeft, block.inRight, block.inMono, nullptr, nullptr, block.numSamples });
}

/** Against the other block's input, or its output where it has one. */
void ChainSwitch::processFaded (VyrFilterChain& chain, Ramp& wetGain, Ramp* otherGain, const ChainBlock& block,
                                const ChainBlock& other)
{
    const auto wet = block.into (wetBuffer);
    chain.process (wet);

    const auto* const otherLeft = other.outLeft != nullptr ? other.outLeft : other.inLeft;
    const auto* const otherRight = other.outRight != nullptr ? other.outRight : other.inRight;

    for (int i = 0; i < block.numSamples; ++i)
    {
        const auto wetAmount = wetGain.getNextValue();
        const auto otherAmount = otherGain != nullptr ? otherGain->getNextValue() : 0.0f;

        block.outLeft[i] = wetAmount * wet.outLeft[i] + otherAmount * otherLeft[i];
        block.outRight[i] = wetAmount * wet.outRight[i] + otherAmount * otherRight[i];
    }
}

} // namespace vyr
