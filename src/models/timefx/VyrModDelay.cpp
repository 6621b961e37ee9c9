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
    loopGain = mostFeedback * getPosition (feedback);
    lfo.setFrequency (getKnob (speed), sampleRate);
    mixer.setPosition (getPosition (mix), mixTaper);

    for (auto& echo : echoes)
        echo.highCut.setCorner (sweep (getPosition (tone), darkestHz, brightestHz), sampleRate);
}

void VyrModDelay::render (std::span<float> left, std::span<float> right) noexcept
{
    const auto wanted = getWantedDelay();

    for (size_t i = 0; i < left.size(); ++i)
    {
        delay.advance (wanted);
        lfo.advance();
        left[i] = runEcho (echoes[0], left[i], lfo.getSine());
        right[i] = runEcho (echoes[1], right[i], lfo.getCosine());
    }
}

float VyrModDelay::runEcho (Echo& echo, float input, double modulation) noexcept
{
    const auto offset = swing * echo.drift.lowPass (modulation);
    const auto delayed = delay.read ([&] (double samples) { return echo.line.interpolate (samples + offset); });
    const auto repeat = echo.highCut.lowPass (echo.lowCut.highPass (delayed));
    const auto limited = repeat / std::sqrt (1.0 + juce::square (repeat * (1.0 / loopCeiling)));

    echo.line.write (static_cast<float> (input + loopGain * limited));
    return mixer (input, repeat);
}

} // namespace vyr
