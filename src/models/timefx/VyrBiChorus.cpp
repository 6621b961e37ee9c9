#include "models/timefx/VyrBiChorus.h"

#include "models/timefx/RackRows.h"

namespace vyr
{
namespace
{

enum Parameter
{
    speedA,
    depth,
    resonance,
    speedB,
    mode,
    mix
};

enum Mode
{
    serial,
    parallel,
    samePhase,
    oppositePhase
};

constexpr auto parameters = withSpareRows<11> ({ speedRow ("SpeedA", 3.2f),
                                                 { "Depth", 0, 100, 43 },
                                                 { "Reso", 0, 100, 0 },
                                                 speedRow ("SpeedB", 4),
                                                 { "Mode", 0, 3, 1 },
                                                 { "Mix", 0, 100, 56 } });

constexpr auto delayASeconds = 0.0093, delayBSeconds = 0.0131;

/** Above the drift's corner the swing falls as the speed rises, so Depth sets the detuning: up to some 30 cents. */
constexpr auto swingSeconds = 0.006, driftHz = 0.45;

/** The voices leave the lowest notes steady, and are a little darker than the dry signal. */
constexpr auto lowCutHz = 70.0, highCutHz = 8000.0;

constexpr auto mostFeedback = 0.8;

/** The deepest chorus, with equal parts, lies a little above the default. */
constexpr auto mixTaper = 1.5;

} // namespace

VyrBiChorus::VyrBiChorus (double initialSampleRate)
    : GlidingEffect (EffectTypeId::biChorus, initialSampleRate, Channels::stereo, parameters)
{
    // Only the oscillators' speeds are followed closely, as a straight line between two of their steps would shrink
    // them.
    for (const auto knob : { depth, resonance, mode, mix })
        rampKnobToTunings (knob);
}

void VyrBiChorus::reset()
{
    const auto resetTap = [this] (Tap& tap)
    {
        tap = Tap();
        tap.lowCut.setCorner (lowCutHz, sampleRate);
        tap.highCut.setCorner (highCutHz, sampleRate);
    };

    for (const auto& [voice, seconds] : { std::pair { &voiceA, delayASeconds }, { &voiceB, delayBSeconds } })
    {
        *voice = Voice();
        voice->delay = seconds * sampleRate;
        voice->line.reset ((seconds + swingSeconds) * sampleRate);
        voice->drift.setCorner (driftHz, sampleRate);
        resetTap (voice->tap);
    }

    // In series, the sides lie as far apart as the two voices do side by side.
    resetTap (mirror);
    mirrorDelay = delayASeconds * sampleRate;

    // With equal speeds the parallel mode still differs from both locked ones.
    voiceB.lfo = Lfo (std::numbers::pi / 2.0);
    tunedKnobs.fill (std::numeric_limits<double>::quiet_NaN());
}

void VyrBiChorus::applyKnobs() noexcept
{
    voiceA.lfo.setFrequency (getKnob (speedA), sampleRate);
    voiceB.lfo.setFrequency (getKnob (speedB), sampleRate);

    // A gliding speed leaves the rest as it was, and the mix's power, sine and cosine.
    const KnobsAhead knobsAhead { getKnobAhead (depth), getKnobAhead (resonance), getKnobAhead (mode),
                                  getKnobAhead (mix) };

    if (std::exchange (tunedKnobs, knobsAhead) == knobsAhead)
        return;

    mixer.rampTo (getPositionAhead (mix), mixTaper, getRampLength());

    const auto share = [this] (Mode entry) { return getShareAhead (mode, entry); };
    const auto feedback = mostFeedback * getPositionAhead (resonance);
    tuning.rampTo ({ getPositionAhead (depth) * swingSeconds * sampleRate, feedback,
                     std::sqrt (1.0 - feedback * feedback), share (serial), share (serial) + share (parallel),
                     share (samePhase) - share (oppositePhase) },
                   getRampLength());
}

void VyrBiChorus::render (std::span<float> left, std::span<float> right) noexcept
{
    constexpr auto halfPower = std::numbers::sqrt2 / 2.0;
    const auto route = [this] (double beside, double behind) { return beside + tuning[inSeries] * (behind - beside); };

    for (size_t i = 0; i < left.size(); ++i)
    {
        tuning.step();
        voiceA.lfo.advance();
        voiceB.lfo.advance();
        const auto modulationB = tuning[ownShare] * voiceB.lfo.getSine() + tuning[lockedShare] * voiceA.lfo.getSine();

        const auto middle = 0.5 * (left[i] + right[i]);
        const auto a = runVoice (voiceA, route (left[i], middle), voiceA.lfo.getSine());
        const auto b = runVoice (voiceB, route (right[i], halfPower * (middle + a)), modulationB);

        const auto mirrored = mirror.hear (voiceB.line, mirrorDelay - voiceB.sway);

        mixer.step();
        left[i] = mixer (left[i], route (a, b));
        right[i] = mixer (right[i], route (b, mirrored));
    }
}

double VyrBiChorus::Tap::hear (const DelayLine& line, double delay) noexcept
{
    return highCut.lowPass (lowCut.highPass (line.interpolate (delay)));
}

double VyrBiChorus::runVoice (Voice& voice, double input, double modulation) noexcept
{
    voice.sway = voice.drift.lowPass (tuning[swing] * modulation);
    const auto output = voice.tap.hear (voice.line, voice.delay + voice.sway);
    voice.line.write (static_cast<float> (tuning[inputGain] * input + tuning[loopGain] * output));
    return output;
}

} // namespace vyr
