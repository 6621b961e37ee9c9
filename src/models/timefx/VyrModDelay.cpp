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

    for (auto& echo : echoes)
    {
        echo = {};
        echo.line.reset (getParameterMax (delayTime) * sampleRate / 1000.0 + swing);
        echo.drift.setCorner (driftHz, sampleRate);
        echo.lowCut.setCorner (lowCutHz, sampleRate);
    }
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

void VyrModDelay::render (std::span<float> left, std::span<float> right) noexcept
{
    const auto wanted = getWantedDelay();
    const std::array<const DelayLine*, 2> lines { &echoes[0].line, &echoes[1].line };

    for (size_t i = 0; i < left.size(); ++i)
    {
        delay.advance (wanted);
        lfo.advance();
        tuning.step();
        mixer.step();

        const auto leftOffset = swing * echoes[0].drift.lowPass (lfo.getSine());
        const auto rightOffset = swing * echoes[1].drift.lowPass (lfo.getCosine());
        const auto now = delay.getCurrent();
        std::array<double, 2> delayed;

        // While the time fades, both channels read both places, four cubics side by side.
        if (delay.isFading())
        {
            const auto before = delay.getPrevious();
            const auto taps = DelayLine::interpolate<4> (
                { lines[0], lines[1], lines[0], lines[1] },
                { now + leftOffset, now + rightOffset, before + leftOffset, before + rightOffset });
            delayed = { delay.mix (taps[0], taps[2]), delay.mix (taps[1], taps[3]) };
        }
        else
        {
            const auto taps = DelayLine::interpolate<2> (lines, { now + leftOffset, now + rightOffset });
            delayed = { taps[0], taps[1] };
        }

        left[i] = runEcho (echoes[0], left[i], delayed[0]);
        right[i] = runEcho (echoes[1], right[i], delayed[1]);
    }
}

float VyrModDelay::runEcho (Echo& echo, float input, double delayed) noexcept
{
    const auto repeat = cmn::OnePoleFilter::lowPass (echo.lowCut.highPass (delayed),
                                                     static_cast<double> (tuning[highCutShare]), echo.highCutCharge);
    const auto limited = repeat / std::sqrt (1.0 + juce::square (repeat * (1.0 / loopCeiling)));

    echo.line.write (static_cast<float> (input + tuning[loopGain] * limited));
    return mixer (input, repeat);
}

} // namespace vyr
