#include "dsp/StompChannel.h"

namespace cmn
{
namespace
{
using Type = CascadeFilter::Type;

struct Tuning
{
    Type type;
    float frequency, q;
    int sections;
};

constexpr Tuning lp (float frequency, int sections = 1)
{
    return { Type::onePoleLowPass, frequency, 1.0f, sections };
}

constexpr Tuning hp (float frequency)
{
    return { Type::onePoleHighPass, frequency, 1.0f, 1 };
}

constexpr Tuning bp (float frequency, float q)
{
    return { Type::bandPass, frequency, q, 1 };
}

struct Circuit
{
    Tuning voices[4];
    float voiceGains[4]; // of the voices that are added to the signal; 0 for those that it runs through
    Tuning high, mid, low;
};

// clang-format off
constexpr Circuit circuits[StompChannel::numModels] {
    // tubeOverdrive
    { { hp (80), hp (630), hp (220), lp (720) }, { 0, 0, 0, 0 },
      hp (1500), bp (720, 1), lp (500) },
    // resonantDistortion
    { { bp (1000, 2.95f), lp (6000, 3), bp (324.5f, 4.5f), bp (6000, 1.77f) }, { 0, 110, 10, 3 },
      hp (4000), bp (1000, 2), bp (128, 3.8f) },
    // brightTwoBandClipper
    { { lp (5000, 4), hp (60), hp (1539), lp (6000) }, { 0, 268, 3000, 0 },
      lp (1000), bp (700, 2), lp (328, 2) },
    // twoBandClipper
    { { lp (5000, 4), hp (33), hp (861), lp (6000) }, { 0, 100, 1700, 0 },
      lp (1000), bp (700, 2), lp (328, 2) },
    // softClipper
    { { lp (5000, 4), hp (33), hp (861), lp (6000) }, { 0, 212, 0, 0 },
      lp (1000), bp (700, 2), lp (328, 2) },
    // midMetal
    { { bp (6735.4f, 0.43f), lp (6000, 3), bp (517, 7.17f), bp (48, 6.68f) }, { 0, 110, 1, 10 },
      hp (4000), bp (1017, 1.15f), bp (107, 3.16f) },
    // deepMetal
    { { bp (952.53f, 2.8f), lp (6000, 3), bp (4894, 2.16f), bp (105, 14.62f) }, { 0, 100, 3.3f, 7 },
      hp (4000), bp (1017, 1.15f), bp (105.5f, 3.11f) },
    // fuzz
    { { hp (80), lp (4500, 2), hp (40), lp (2) }, { 0, 0, 0, 0 },
      hp (397), bp (515, 4), lp (295) },
};
// clang-format on

constexpr auto interstageFrequency = 6000.0f;
constexpr auto tubeInputDrive = 20.0f / 127.0f, fuzzInputDrive = 25.0f / 127.0f, lightDrive = 1.0f / 127.0f;

const Circuit& circuitOf (StompChannel::Model model)
{
    return circuits[static_cast<size_t> (model)];
}

void retune (CascadeFilter& filter, const Tuning& tuning)
{
    filter.setType (tuning.type);
    filter.setQAndFrequency (tuning.frequency, tuning.q);
    filter.setOrder (tuning.sections - 1);
}

void run (CascadeFilter& filter, std::span<float> samples)
{
    filter.processBlock (samples.data(), static_cast<int> (samples.size()));
}

template <typename Drive>
void run (WaveShaper& shaper, std::span<float> samples, ShaperCurve curve, Drive&& drive, bool driveEnabled = true)
{
    shaper.process (samples.data(), static_cast<int> (samples.size()), curve, drive, driveEnabled);
}
} // namespace

StompChannel::StompChannel (float sampleRate)
    : interstageLowPass (sampleRate, Type::onePoleLowPass, interstageFrequency, 1.0f, 1),
      voice1 (sampleRate),
      voice2 (sampleRate),
      voice3 (sampleRate),
      voice4 (sampleRate),
      highBand (sampleRate),
      midBand (sampleRate),
      lowBand (sampleRate),
      firstStage (sampleRate, WaveShaper::Oversampling::twice),
      secondStage (sampleRate, WaveShaper::Oversampling::twice)
{
    setModel (model);
}

void StompChannel::setModel (Model newModel) noexcept
{
    model = newModel;
    const auto& circuit = circuitOf (model);

    retune (voice1, circuit.voices[0]);
    retune (voice2, circuit.voices[1]);
    retune (voice3, circuit.voices[2]);
    retune (voice4, circuit.voices[3]);
    retune (highBand, circuit.high);
    retune (midBand, circuit.mid);
    retune (lowBand, circuit.low);
}

void StompChannel::tune (const Controls& controls) noexcept
{
    if (model == Model::fuzz)
    {
        voice1.setFrequency (40.0f + 200.0f * controls.driveGain);
        voice2.setFrequency (1085.0f - 1000.0f * controls.low);
        return;
    }

    if (model == Model::softClipper)
        voice2.setFrequency (20.0f + 700.0f * controls.driveGain);

    if (model == Model::tubeOverdrive)
        highBand.setFrequency (2533.0f + 1733.0f * controls.high);
    else if (model == Model::resonantDistortion)
        highBand.setFrequency (3333.0f + 2500.0f * controls.high);
    else
        highBand.setFrequency (3653.0f + 3173.0f * controls.high);
}

void StompChannel::reset() noexcept
{
    for (auto* filter : { &interstageLowPass, &voice1, &voice2, &voice3, &voice4, &highBand, &midBand, &lowBand })
        filter->reset();

    firstStage.reset();
    secondStage.reset();
}

void StompChannel::process (float* samples, int count, const Controls& controls) noexcept
{
    const std::span block (samples, static_cast<size_t> (count));

    switch (model)
    {
        case Model::tubeOverdrive:
            return processTubeOverdrive (block, controls);
        case Model::resonantDistortion:
        case Model::midMetal:
        case Model::deepMetal:
            return processResonant (block, controls);
        case Model::brightTwoBandClipper:
        case Model::twoBandClipper:
        case Model::softClipper:
            return processClipper (block, controls);
        case Model::fuzz:
            return processFuzz (block, controls);
    }
}

float StompChannel::addLowAndMid (float x, const Controls& controls) noexcept
{
    return x + controls.low * lowBand.processSample (x) + controls.mid * midBand.processSample (x);
}

float StompChannel::addAllBands (float x, const Controls& controls) noexcept
{
    return addLowAndMid (x, controls) + controls.high * highBand.processSample (x);
}

/** Two tube stages, each behind its coupling capacitor. */
void StompChannel::processTubeOverdrive (std::span<float> samples, const Controls& controls) noexcept
{
    run (voice3, samples);
    run (firstStage, samples, ShaperCurve::tubeStageB, tubeInputDrive);
    run (interstageLowPass, samples);
    run (voice2, samples);
    run (secondStage, samples, ShaperCurve::tubeStageB, driveRamp);
    run (voice4, samples);

    for (auto& x : samples)
        x = addAllBands (x, controls) * controls.level * 0.5f;
}

/** A band is boosted into an amplifier's rails and a second clipper; two resonances colour the result. */
void StompChannel::processResonant (std::span<float> samples, const Controls& controls) noexcept
{
    const auto& gains = circuitOf (model).voiceGains;
    const auto boost = gains[1] * controls.driveGain + 0.01f;

    run (voice1, samples);

    for (auto& x : samples)
        x += voice2.processSample (boost * x);

    run (firstStage, samples, ShaperCurve::railLimiter, lightDrive);
    run (interstageLowPass, samples);
    run (secondStage, samples, ShaperCurve::drivenLimiter, driveRamp);

    for (auto& x : samples)
    {
        x += gains[2] * voice3.processSample (x);
        x += gains[3] * voice4.processSample (x);
        x = addAllBands (x, controls) * controls.level * 0.1f;
    }
}

/** An amplifier with one or two high-passed gain paths hits its rails, then a pair of diodes. */
void StompChannel::processClipper (std::span<float> samples, const Controls& controls) noexcept
{
    const auto& gains = circuitOf (model).voiceGains;
    const auto diodes = model == Model::softClipper ? ShaperCurve::exponential : ShaperCurve::drivenLimiter;

    run (voice1, samples);

    for (auto& x : samples)
    {
        const auto driven = controls.driveGain * x;
        x += voice2.processSample (gains[1] * driven) + voice3.processSample (gains[2] * driven);
    }

    run (firstStage, samples, ShaperCurve::railLimiter, lightDrive);
    run (interstageLowPass, samples);
    run (secondStage, samples, diodes, lightDrive, false);

    for (auto& x : samples)
        x = highBand.processSample (addLowAndMid (x, controls) * controls.level) * 0.5f;
}

/** The low knob shifts the second stage's bias by the signal's envelope; the high knob blends low into high. */
void StompChannel::processFuzz (std::span<float> samples, const Controls& controls) noexcept
{
    run (voice2, samples);
    run (voice1, samples);
    run (firstStage, samples, ShaperCurve::envelopeLimiter, fuzzInputDrive);

    for (auto& x : samples)
        x += controls.mid * midBand.processSample (x) + controls.low * voice4.processSample (std::abs (x));

    run (interstageLowPass, samples);
    run (secondStage, samples, ShaperCurve::squareLaw, driveRamp);
    run (voice3, samples);

    for (auto& x : samples)
        x = juce::jmap (controls.high, lowBand.processSample (x), highBand.processSample (x)) * controls.level;
}

} // namespace cmn
