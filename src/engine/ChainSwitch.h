#pragma once

#include "engine/HostKnobs.h"
#include "engine/VyrFilterChain.h"
#include "model/Tempo.h"
#include "models/HandOver.h"

namespace vyr
{

/** Plays one chain, and changes to the next without a click.

    As a rule two chains never run at once, so a switch costs no extra processor time: the old one fades to silence,
    then the new one fades in. Where there is no chain, the other fades against the dry input. Only a chain that starts
    at once runs beside the old one, for the length of the fade.
*/
class ChainSwitch
{
public:
    /** Empty for none, which passes the signal through. */
    using Chain = std::shared_ptr<VyrFilterChain>;

    /** How a new chain comes in. After the previous one, as a rule: that fades out, and this one fades in from its
        first block, so that two never run at once. At once for a chain whose sound must not depend on what played
        before it, as for a state that a host restores: it plays from the first block that takes it, and fades in
        while the previous one fades out beside it. */
    enum class Start
    {
        afterPrevious,
        atOnce
    };

    // While neither the audio thread nor the builder is at work.
    void prepare (double sampleRate, int blockSize);
    void install (Chain);

    /** Builder thread. See HandOver::publish(). */
    void publish (Chain, Start, const std::function<bool()>& shouldStop);
    const Chain& getLatest() const noexcept { return handOver.getLatest().chain; }

    /** Audio thread. The chain that plays first takes what the host's knobs have moved, if there are any, with the
        note lengths at the tempo in BPM. */
    void process (const ChainBlock&, const HostKnobs* = nullptr, int tempo = defaultTempo);
    bool hasChain() const noexcept { return handOver.getCurrent().chain != nullptr; }
    bool isFading() const noexcept { return fading; }

    /** Any thread, the audio thread too. The host has broken off its stream, as by a reset: the next chain that comes
        in replaces the one that plays at once and whole, so that nothing of what played before is heard again. */
    void forgetPlayed() noexcept { playedForgotten = true; }

    /** Any thread. Whether the latest chain has been faded in. */
    bool isSettled() const noexcept { return latest == fadedIn; }

private:
    using Ramp = juce::SmoothedValue<float>;

    struct Entry
    {
        Chain chain;
        Start start = Start::afterPrevious;
    };

    void startFade() noexcept;
    void endFade() noexcept;
    void processFade (const ChainBlock&);
    void processFaded (VyrFilterChain&, Ramp& wetGain, Ramp* otherGain, const ChainBlock&);
    void processFaded (VyrFilterChain&, Ramp& wetGain, Ramp* otherGain, const ChainBlock&, const ChainBlock& other);

    HandOver<Entry> handOver;
    std::atomic<const VyrFilterChain*> latest { nullptr }, fadedIn { nullptr };

    bool fading = false;
    std::atomic<bool> playedForgotten { false };
    Ramp fadeOutGain, fadeInGain;
    juce::AudioBuffer<float> wetBuffer, previousBuffer;
};

} // namespace vyr
