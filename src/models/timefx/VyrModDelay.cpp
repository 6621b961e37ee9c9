#include "models/timefx/VyrModDelay.h"

#include "models/timefx/RackRows.h"

namespace vyr
{
namespace
{

enum Parameter
{
    delayTime,
    feedback,
    tone,
    speed,
    mix
};

constexpr auto parameters = withSpareRows<7> ({ millisecondsRow ("Time", 3, 2000, 457),
                                                { "Feedback", 0, 100, 39 },
                                                { "Tone", 0, 100, 70 },
                                                speedRow ("Speed", 1.6f),
                                                { "Mix", 0, 100, 70 } });

constexpr auto mostFeedback = 0.985;
constexpr auto lowCutHz = 30.0, darkestHz = 700.0, brightestHz = 14000.0;

/** Above the drift's corner the swing falls as the speed rises, which holds the detuning near five cents. */
constexpr auto swingSeconds = 0.0007, driftHz = 0.7;

/** At the default, the first repeat is 5 dB under the dry sound. */
constexpr auto mixTaper = 3.0;

/** The level that the repeats bend towards. */
constexpr auto loopCeiling = 1.5;

/** In one instruction where the processor has one, with the same roots as the library's. */
template <typename Pair>
Pair squareRoots (Pair x) noexcept
{
#if defined(__SSE2__)
    return _mm_sqrt_pd (x);
#else
    return Pair { std::sqrt (x[0]), std::sqrt (x[1]) };
#endif
}

} // namespace

VyrModDelay::VyrModDelay (double initialSampleRate)
    : GlidingEffect (EffectTypeId::modDelay, initialSampleRate, Channels::stereo, parameters)
{
    readTargetOnly (delayTime);

    // The loop's gain, its tone and the mix ramp; the drift's speed steps, which its phase follows smoothly.
    rampToTunings();
}

double VyrModDelay::getWantedDelay() const noexcept
{
    return getTarget (delayTime) * sampleRate / 1000.0;
}

void VyrModDelay::reset()
{
    swing = swingSeconds * sampleRate;
    delay.reset (getWantedDelay(), sampleRate);
    lfo = Lfo();

    for (auto& line : lines)
        line.reset (getParameterMax (delayTime) * sampleRate / 1000.0 + swing);

    charges = {};
    driftShare = cmn::OnePoleFilter::getShare (driftHz, sampleRate);
    lowCutShare = cmn::OnePoleFilter::getShare (lowCutHz, sampleRate);
}

void VyrModDelay::applyKnobs() noexcept
{
    const auto highCutHz = sweep (getPositionAhead (tone), darkestHz, brightestHz);
    tuning.rampTo ({ static_cast<float> (mostFeedback * getPositionAhead (feedback)),
                     static_cast<float> (cmn::OnePoleFilter::getShare (highCutHz, sampleRate)) },
                   getRampLength());

    lfo.setFrequency (getKnob (speed), sampleRate);
    mixer.rampTo (getPositionAhead (mix), mixTaper, getRampLength());
}

/** Writes the echoes' repeats into their lines and returns the mixes, both channels at once. */
[[gnu::always_inline]] inline VyrModDelay::Pair VyrModDelay::runEchoes (Pair input, Pair delayed,
                                                                        Charges& memories) noexcept
{
    using cmn::OnePoleFilter;
    const auto lowCut = delayed - OnePoleFilter::lowPass (delayed, Pair {} + lowCutShare, memories.lowCut);
    const auto repeat =
        OnePoleFilter::lowPass (lowCut, Pair {} + static_cast<double> (tuning[highCutShare]), memories.highCut);

    const auto bent = repeat * (1.0 / loopCeiling);
    const auto root = 1.0 + bent * bent;
    const auto limited = repeat / squareRoots (root);
    const auto fed = input + static_cast<double> (tuning[loopGain]) * limited;

    for (size_t k = 0; k < lines.size(); ++k)
        lines[k].write (static_cast<float> (fed[k]));

    return Pair { mixer (input[0], repeat[0]), mixer (input[1], repeat[1]) };
}

void VyrModDelay::render (std::span<float> left, std::span<float> right) noexcept
{
    const auto wanted = getWantedDelay();
    const std::array<const DelayLine*, 2> both { &lines[0], &lines[1] };
    auto memories = charges;

    for (size_t i = 0; i < left.size(); ++i)
    {
        delay.advance (wanted);
        lfo.advance();
        tuning.step();
        mixer.step();

        const auto offsets = swing
                             * cmn::OnePoleFilter::lowPass (Pair { lfo.getSine(), lfo.getCosine() },
                                                            Pair {} + driftShare, memories.drift);
        const auto now = delay.getCurrent() + offsets;
        Pair delayed;

        // While the time fades, both channels read both places, four cubics side by side.
        if (delay.isFading())
        {
            const auto before = delay.getPrevious() + offsets;
            const auto taps = DelayLine::interpolate<4> ({ both[0], both[1], both[0], both[1] },
                                                         __builtin_shufflevector (now, before, 0, 1, 2, 3));
            delayed = delay.mix (Pair { taps[0], taps[1] }, Pair { taps[2], taps[3] });
        }
        else
        {
            const auto taps = DelayLine::interpolate<2> (both, now);
            delayed = Pair { taps[0], taps[1] };
        }

        const auto out = runEchoes (Pair { left[i], right[i] }, delayed, memories);
        left[i] = static_cast<float> (out[0]);
        right[i] = static_cast<float> (out[1]);
    }

    charges = memories;
}

} // namespace vyr
