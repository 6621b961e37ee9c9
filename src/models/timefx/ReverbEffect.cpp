#include "models/timefx/ReverbEffect.h"

#include "dsp/WideVectors.h"

namespace vyr
{
namespace
{

enum Parameter
{
    decayTime,
    lowDamp,
    highDamp,
    preDelayTime,
    mix
};

/** How many times sooner than the middle a fully damped band dies away. */
constexpr auto fullLowDamping = 12.0, fullHighDamping = 16.0;

/** Half-way, the reverb is 8 dB under the dry sound. */
constexpr auto mixTaper = 2.0;

} // namespace

ReverbEffect::ReverbEffect (EffectTypeId id, double initialSampleRate, const Rows& rows, Band inputBand)
    : GlidingEffect (id, initialSampleRate, Channels::stereo, rows),
      band (inputBand)
{
    // The damping of every line takes dozens of exponentials, which cost more than some hundred samples of the
    // sound: the reverb ramps from one design to the next over the longest time that a knob may wait.
    rampToTunings (longestRetuning);
}

double ReverbEffect::getWantedPreDelay() const noexcept
{
    return std::round (getTarget (preDelayTime) * sampleRate / 1000.0);
}

void ReverbEffect::reset()
{
    for (auto& send : sends)
    {
        send = Send();
        // Room for a block beyond the longest delay, which a block that holds its delay writes before it reads.
        send.line.reset (getParameterMax (preDelayTime) * sampleRate / 1000.0 + longestPiece);
        send.lowCut.setHighPass (band.lowHz, cmn::StateVariableFilter::flatQ, sampleRate);
        send.highCut.setLowPass (band.highHz, cmn::StateVariableFilter::flatQ, sampleRate);
    }

    preDelay.reset (getWantedPreDelay(), sampleRate);
    resetTail();
    appliedDecay.reset();
}

void ReverbEffect::applyKnobs() noexcept
{
    const auto seconds = getKnobAhead (decayTime);
    const Decay wanted { seconds, seconds / std::lerp (1.0, fullLowDamping, getPositionAhead (lowDamp)),
                         seconds / std::lerp (1.0, fullHighDamping, getPositionAhead (highDamp)) };

    // A pedal on Mix should not cost a design of the damping with every tuning.
    if (std::exchange (appliedDecay, wanted) != wanted)
        setDecay (wanted, getRampLength());

    mixer.rampTo (getPositionAhead (mix), mixTaper, getRampLength());
}

double ReverbEffect::delay (Send& send, float input) noexcept
{
    send.line.write (input);
    // Through an int: a double's conversion to an unsigned 64-bit number takes a comparison and a branch.
    return preDelay.read ([&] (double delay)
                          { return send.line.read (static_cast<size_t> (static_cast<int> (delay)) + 1); });
}

void ReverbEffect::render (std::span<float> left, std::span<float> right) noexcept
{
    jassert (left.size() <= longestPiece);
    const auto wetLeft = std::span (sends[0].wet).first (left.size());
    const auto wetRight = std::span (sends[1].wet).first (left.size());
    feedSends (left, right);
    reverberate (wetLeft, wetRight);
    mixIn (left, right, wetLeft, wetRight);
}

// Flattened, so that all they call takes the wider form with them.
[[gnu::flatten]] VORDA_WIDE_VECTORS void ReverbEffect::feedSends (std::span<const float> left,
                                                                  std::span<const float> right) noexcept
{
    const auto wanted = getWantedPreDelay();
    const auto numSamples = left.size();
    std::array<std::array<double, longestPiece>, 2> delayed;

    if (preDelay.isFading() || preDelay.getCurrent() != wanted)
    {
        for (size_t i = 0; i < numSamples; ++i)
        {
            preDelay.advance (wanted);
            delayed[0][i] = delay (sends[0], left[i]);
            delayed[1][i] = delay (sends[1], right[i]);
        }
    }
    else
    {
        // The pre-delay holds through the block, so each line takes the block and gives it back in one pass: reading
        // after the writes, the line holds every sample that the block reads, however short the delay.
        const auto readFrom = static_cast<size_t> (static_cast<int> (wanted)) + numSamples;

        for (size_t channel = 0; channel < sends.size(); ++channel)
        {
            const auto input = channel == 0 ? left : right;
            auto& line = sends[channel].line;
            line.writeEach (numSamples, [input] (size_t t) { return input[t]; });
            line.readEach (readFrom, numSamples, [&out = delayed[channel]] (size_t t, float x) { out[t] = x; });
        }
    }

    // The band a filter at a time over the block, both channels side by side, where the memories stay in registers.
    const auto leftBlock = std::span (delayed[0]).first (numSamples),
               rightBlock = std::span (delayed[1]).first (numSamples);
    cmn::StateVariableFilter::process (sends[0].lowCut, sends[1].lowCut, leftBlock, rightBlock);
    cmn::StateVariableFilter::process (sends[0].highCut, sends[1].highCut, leftBlock, rightBlock);

    for (size_t channel = 0; channel < sends.size(); ++channel)
        std::ranges::transform (std::span (delayed[channel]).first (numSamples), sends[channel].wet.begin(),
                                [] (double x) { return static_cast<float> (x); });
}

[[gnu::flatten]] VORDA_WIDE_VECTORS void ReverbEffect::mixIn (std::span<float> left, std::span<float> right,
                                                              std::span<const float> wetLeft,
                                                              std::span<const float> wetRight) noexcept
{
    if (mixer.isRamping())
    {
        for (size_t i = 0; i < left.size(); ++i)
        {
            mixer.step();
            left[i] = mixer (left[i], wetLeft[i]);
            right[i] = mixer (right[i], wetRight[i]);
        }

        return;
    }

    // A mix that holds takes each channel in a loop of its own, side by side, from a copy that no sample may share.
    const auto holding = mixer;

    for (const auto& [dry, wet] : { std::pair { left, wetLeft }, { right, wetRight } })
        for (size_t i = 0; i < dry.size(); ++i)
            dry[i] = holding (dry[i], wet[i]);
}

} // namespace vyr
