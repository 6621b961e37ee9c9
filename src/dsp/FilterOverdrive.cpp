#include "dsp/FilterOverdrive.h"

namespace cmn
{
namespace
{
// clang-format off
constexpr int presets[][FilterOverdrive::filtersFirst + 1] {
    // reset  balance  mix  drive  level  curve  invert  low-pass  high-pass  stereo  filters first
    {     84,      64,  35,    56,    40,     0,      0,     6703,        21,      0,  0 },
    {     85,      64,  35,    29,    45,     1,      0,    25040,        21,      0,  0 },
    {      0,      64,   0,    87,    14,     6,      0,     3134,       157,      0,  1 },
    {      0,      64, 127,    87,    14,     0,      1,     3134,       102,      0,  0 },
    {      0,      64, 127,   127,    12,    13,      0,     5078,        56,      0,  1 },
    {     84,      64,  35,    63,    50,     2,      0,      824,        21,      0,  0 },
};
// clang-format on

constexpr auto initialPreset = 2;
constexpr auto initialDrive = 90;
constexpr auto unusedParameter = 11;

constexpr auto unityDrive = 32;
constexpr auto preGainRange = 5.0f;
constexpr auto lowestLevelDb = -40.0f, highestLevelDb = 20.0f;
constexpr auto faintestSubOctave = 0.01f;
} // namespace

FilterOverdrive::Channel::Channel (float sampleRate)
    : lowPass (sampleRate, CascadeFilter::Type::lowPass, 22000.0f),
      highPass (sampleRate, CascadeFilter::Type::highPass, 20.0f),
      subOctaveLowPass (sampleRate, CascadeFilter::Type::lowPass, 75.0f),
      outputHighPass (sampleRate, CascadeFilter::Type::highPass, 30.0f),
      shaper (sampleRate, WaveShaper::Oversampling::twice),
      driveRamp (toFraction (initialDrive))
{
}

/** Turning every other cycle upside down multiplies the signal by a square wave an octave below it. */
float FilterOverdrive::Channel::subOctave (float x) noexcept
{
    if (std::exchange (previous, x) < 0.0f && x > 0.0f)
        subOctaveSign = -subOctaveSign;

    return subOctaveLowPass.processSample (x * subOctaveSign);
}

FilterOverdrive::FilterOverdrive (float sampleRate) : left (sampleRate), right (sampleRate)
{
    setSampleRate (sampleRate);
    loadPreset (initialPreset);
    reset();
}

void FilterOverdrive::setSampleRate (float sampleRate)
{
    left.driveRamp.reset (sampleRate, driveRampSeconds);
    right.driveRamp.reset (sampleRate, driveRampSeconds);
}

void FilterOverdrive::reset()
{
    for (auto* channel : { &left, &right })
        for (auto* filter :
             { &channel->lowPass, &channel->highPass, &channel->subOctaveLowPass, &channel->outputHighPass })
            filter->reset();
}

void FilterOverdrive::setParameter (int index, int value)
{
    if (! juce::isPositiveAndBelow (index, numParameters) || index == unusedParameter)
        return;

    values[static_cast<size_t> (index)] = index == invert || index == stereo ? std::min (value, 1) : value;

    if (index == resetSwitch && value == 0)
        reset();

    for (auto* channel : { &left, &right })
    {
        if (index == drive)
            channel->driveRamp.setTargetValue (getParameterNormalised (drive));
        else if (index == lowPassFrequency)
            channel->lowPass.setFrequency (static_cast<float> (value));
        else if (index == highPassFrequency)
            channel->highPass.setFrequency (static_cast<float> (value));
    }
}

int FilterOverdrive::getParameter (int index) const
{
    return juce::isPositiveAndBelow (index, numParameters) ? values[static_cast<size_t> (index)] : 0;
}

void FilterOverdrive::loadPreset (int number)
{
    applyPreset (presets, number);
}

void FilterOverdrive::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                               int count) noexcept
{
    const auto isStereo = values[stereo] != 0 && inRight != nullptr && outRight != nullptr;
    const auto preGain =
        std::pow (preGainRange, toFraction (values[drive] - unityDrive)) * (values[invert] != 0 ? -1.0f : 1.0f);

    for (auto i = 0; i < count; ++i)
    {
        const auto l = inLeft[i], r = inRight != nullptr ? inRight[i] : l;
        outLeft[i] = preGain * (l + (isStereo ? l : r));

        if (isStereo)
            outRight[i] = preGain * (r + r);
    }

    distort (left, outLeft, count);

    if (isStereo)
        distort (right, outRight, count);
    else if (outRight != nullptr)
        std::copy_n (outLeft, count, outRight);

    mixOutputs (outLeft, outRight, count);
}

void FilterOverdrive::distort (Channel& channel, float* samples, int count) noexcept
{
    const auto shape = [&]
    { channel.shaper.process (samples, count, static_cast<ShaperCurve> (values[curve]), channel.driveRamp); };

    if (values[filtersFirst] == 0)
        shape();

    channel.lowPass.processBlock (samples, count);
    channel.highPass.processBlock (samples, count);

    if (values[filtersFirst] != 0)
        shape();
}

void FilterOverdrive::mixOutputs (float* outLeft, float* outRight, int count) noexcept
{
    const auto cross = toFraction (values[channelMix]), sub = toFraction (values[subOctaveMix]);
    const auto gain =
        2.0f * juce::Decibels::decibelsToGain (juce::jmap (toFraction (values[level]), lowestLevelDb, highestLevelDb));
    const auto leftShare = (static_cast<float> (values[balance]) + 0.5f) / fullScale;

    const auto mix = [&] (Channel& channel, float own, float other, float share)
    {
        auto mixed = juce::jmap (cross, own, other);

        if (sub > faintestSubOctave)
            mixed = juce::jmap (sub, mixed, channel.subOctave (own));

        return channel.outputHighPass.processSample (mixed * gain * share);
    };

    for (auto i = 0; i < count; ++i)
    {
        const auto l = outLeft[i], r = outRight != nullptr ? outRight[i] : l;
        outLeft[i] = mix (left, l, r, leftShare);

        if (outRight != nullptr)
            outRight[i] = mix (right, r, l, 1.0f - leftShare);
    }
}

} // namespace cmn
