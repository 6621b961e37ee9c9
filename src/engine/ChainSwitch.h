#pragma once

#include "engine/HostKnobs.h"
#include "engine/VyrFilterChain.h"
#include "model/Tempo.h"
#include "models/HandOver.h"

namespace vyr
{

/** Plays one chain, and changes to the next without a click.

    Two chains never run at once, so a switch costs no extra processor time: the old one fades to silence, then the
    new one fades in. Where there is no chain, the other fades against the dry input.
*/
class ChainSwitch
{
public:
    /** Empty for none, which passes the signal through. */
    using Chain = std::shared_ptr<VyrFilterChain>;

    // While neither the audio thread nor the builder is at work.
    void prepare (double sampleRate, int blockSize);
    void install (Chain);

    /** Builder thread. See HandOver::publish(). */
    void publish (Chain, const std::function<bool()>& shouldStop);
    const Chain& getLatest() const noexcept { return handOver.getLatest(); }

    /** Audio thread. The chain that plays first takes what the host's knobs have moved, if there are any, with the
        note lengths at the tempo in BPM. */
    void process (const ChainBlock&, const HostKnobs* = nullptr, int tempo = defaultTempo);
    bool hasChain() const noexcept { return handOver.getCurrent() != nullptr; }
    bool isFading() const noexcept { return fading; }

    /** Any thread. Whether the latest chain has been faded in. */
    bool isSettled() const noexcept { return latest == fadedIn; }

private:
    using Ramp = juce::SmoothedValue<float>;

    void startFade() noexcept;
    void processFade (const ChainBlock&);
    void processFaded (VyrFilterChain&, Ramp& wetGain, Ramp* dryGain, const ChainBlock&);

    HandOver<Chain> handOver;
    std::atomic<const VyrFilterChain*> latest { nullptr }, fadedIn { nullptr };

    bool fading = false;
    Ramp fadeOutGain, fadeInGain;
    juce::AudioBuffer<float> wetBuffer;
};

} // namespace vyr
