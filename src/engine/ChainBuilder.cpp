#include "engine/ChainBuilder.h"

#include "engine/KnobBindings.h"

#include "model/Pedals.h"

namespace vyr
{
namespace
{

/** A chain fits if it has the structure and binds the same parameters to the host's knobs. */
bool fits (const VyrFilterChain* chain, const ChainBuilder::Request& request)
{
    const auto& effects = request.preset->getEffects().items;

    if (chain == nullptr)
        return effects.empty();

    const auto* const bindings = chain->getKnobBindings();
    return ! request.forceRebuild && ! chain->isStructureDifferent (effects)
           && (bindings == nullptr
               || bindings->isFor (request.preset->getEffects().getItems (true), chain->collectFilters()));
}

} // namespace

void ChainBuilder::prepare (double newSampleRate, int newBlockSize)
{
    release();
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    takeRequest();
    target.prepare (sampleRate, blockSize);
    target.install (current.has_value() ? build() : nullptr);
    startThread (Priority::high);
}

void ChainBuilder::release()
{
    stopThread (-1);
    target.install (nullptr);
}

void ChainBuilder::update (Request request)
{
    const juce::ScopedLock guard (lock);
    if (waiting.has_value())
    {
        request.forceRebuild |= waiting->forceRebuild;
        request.start = std::max (request.start, waiting->start);
    }

    waiting = std::move (request);
    notify();
}

void ChainBuilder::restart() noexcept
{
    target.forgetPlayed();
    restartWanted = true;
    notify();
}

bool ChainBuilder::isIdle() const
{
    const juce::ScopedLock guard (lock);
    return ! isServing && ! waiting.has_value() && ! restartWanted;
}

bool ChainBuilder::waitUntilIdle (int timeoutMs) const noexcept
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    // Unprepared, nothing serves a request until prepare() builds it.
    for (auto now = juce::Time::getMillisecondCounter(); ! isIdle(); now = juce::Time::getMillisecondCounter())
        if (! isThreadRunning() || now >= end || ! served.wait (static_cast<double> (end - now)))
            return isIdle();

    return true;
}

void ChainBuilder::run()
{
    while (! threadShouldExit())
    {
        if (takeRequest())
            serveRequest();
        else
        {
            served.signal();
            wait (-1);
        }
    }

    served.signal();
}

bool ChainBuilder::takeRequest()
{
    const juce::ScopedLock guard (lock);

    if (restartWanted.exchange (false))
    {
        if (! waiting.has_value() && current.has_value())
            waiting = current;

        if (waiting.has_value())
        {
            waiting->forceRebuild = true;
            waiting->start = ChainSwitch::Start::atOnce;
        }
    }

    isServing = waiting.has_value();

    if (isServing)
        current = std::exchange (waiting, std::nullopt);

    return isServing;
}

void ChainBuilder::serveRequest()
{
    if (const auto* latest = target.getLatest().get(); ! fits (latest, *current))
    {
        const auto chain = build();
        target.publish (chain, current->start, [&] { return threadShouldExit() || isSuperseded (chain.get()); });
    }
    else if (latest != nullptr)
    {
        setValues (*latest);
    }
}

/** A request that only moves knobs does not discard a new chain, or a moving pedal could keep it out for ever. */
bool ChainBuilder::isSuperseded (const VyrFilterChain* chain) const
{
    const juce::ScopedLock guard (lock);
    return waiting.has_value() && ! fits (chain, *waiting);
}

void ChainBuilder::setValues (const VyrFilterChain& chain) const
{
    const auto effects = current->preset->getEffects().getItems (true);
    const auto filters = chain.collectFilters();
    auto* const bindings = chain.getKnobBindings();

    for (size_t i = 0; i < filters.size(); ++i)
    {
        // What the host's knobs move is set by the audio thread, which takes the preset's value only if it is new.
        if (bindings == nullptr || ! bindings->offerSwitch (i, effects[i]->isOn(), current->context.knobCounts))
            filters[i]->setOn (effects[i]->isOn(), true);

        for (const auto& param : effects[i]->getParams())
            if (bindings == nullptr || ! bindings->offer (i, *param, current->context.knobCounts))
                filters[i]->applyParam (*param, current->context.tempo);
    }
}

ChainSwitch::Chain ChainBuilder::build()
{
    const auto& effects = current->preset->getEffects().items;

    if (effects.empty())
        return nullptr;

    current->context.sampleRate = sampleRate;
    auto chain = std::make_shared<VyrFilterChain>();

    // A pedal that comes into the chain plays where the player's foot is, not at its stored position. Where a knob or
    // a Control moves the parameter too, the preset holds the newest of their values and the bindings play any that
    // has come since, whereas the foot's position may be older, or the initial one of a pedal never moved.
    for (const auto& effect : current->preset->getEffects().getItems (true))
        for (const auto& [pedal, position] : { std::pair (volumePedalTarget, current->context.volumePedal),
                                               std::pair (wahPedalTarget, current->context.wahPedal) })
            if (! pedal.isSharedIn (*effect))
                pedal.applyTo (*effect, position);

    for (const auto& effect : effects)
        chain->addFilter (createFilter (*effect, current->context));

    chain->prepare (sampleRate, blockSize);
    chain->setKnobBindings (std::make_unique<KnobBindings> (current->preset->getEffects().getItems (true),
                                                            chain->collectFilters(), current->context.knobCounts,
                                                            current->context.tempo));
    return chain;
}

} // namespace vyr
