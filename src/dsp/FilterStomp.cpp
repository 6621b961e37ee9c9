#include "dsp/FilterStomp.h"

namespace cmn
{
namespace
{
// clang-format off
constexpr int presets[][FilterStomp::numParameters] {
    // level  high  mid  low  drive  model
    {     80,   32,   0,  32,    10,  0 },
    {     48,   10,  -6,  55,    85,  1 },
    {     48,  -22,  -6,  38,    12,  1 },
    {     48,  -20,   0,   0,    70,  2 },
    {     50,   64,   0,   0,   110,  4 },
    {     38,    6,   6,   6,   105,  5 },
    {     48,    0, -12,   0,   127,  6 },
    {     48,    0,   0,   0,   127,  7 },
};

/** Each band's weight with its knob fully up, where a model has its own; 0 keeps the usual weight. */
constexpr struct { float high, mid, low; } boosts[StompChannel::numModels] {
    {  8,  0,  0 },
    {  4,  0,  64.0f / 18.0f },
    {  0,  0,  0 },
    {  0,  0,  0 },
    {  0,  0,  0 },
    { 11, 11, 22 },
    { 10, 11,  3.33f },
    {  0,  8,  0 },
};
// clang-format on

constexpr auto initialPreset = 1;
constexpr auto toneTravel = 64;
constexpr auto usualBoost = 2.0f;
constexpr auto lowestDriveDb = -50.0f;

/** -1 with the knob fully down, 1 with it fully up. */
float toPosition (int knob)
{
    return static_cast<float> (knob) / toneTravel;
}

void setWeight (float& weight, int knob)
{
    if (knob != 0)
        weight = toPosition (knob) * (knob > 0 ? usualBoost : 1.0f);
}

void rescaleBoost (float& weight, int knob, float boost)
{
    if (weight > 0.0f && boost > 0.0f)
        weight = toPosition (knob) * boost;
}

void copyUnlessSame (const float* input, float* output, int count)
{
    if (input != output)
        std::copy_n (input, count, output);
}
} // namespace

FilterStomp::FilterStomp (float sampleRate) : left (sampleRate), right (sampleRate)
{
    loadPreset (initialPreset);
    setSampleRate (sampleRate);
}

void FilterStomp::setSampleRate (float sampleRate)
{
    for (auto* channel : { &left, &right })
        channel->driveRamp.reset (sampleRate, driveRampSeconds);
}

void FilterStomp::reset()
{
    left.reset();
    right.reset();
}

void FilterStomp::setParameter (int index, int value)
{
    if (juce::isPositiveAndBelow (index, numParameters))
        values[static_cast<size_t> (index)] = value;

    switch (index)
    {
        case level:
            controls.level = toFraction (value);
            break;
        case toneHigh:
            setWeight (controls.high, value);
            break;
        case toneMid:
            setWeight (controls.mid, value);
            break;
        case toneLow:
            setWeight (controls.low, value);
            break;
        case drive:
            setDrive();
            break;
        case model:
            setModel();
            break;
        default:
            break;
    }

    updateControls();
}

int FilterStomp::getParameter (int index) const
{
    return juce::isPositiveAndBelow (index, numParameters) ? values[static_cast<size_t> (index)] : 0;
}

void FilterStomp::loadPreset (int number)
{
    if (applyPreset (presets, number))
        reset();
}

void FilterStomp::setModel()
{
    if (hasModel())
        for (auto* channel : { &left, &right })
            channel->setModel (static_cast<StompChannel::Model> (values[model]));
}

void FilterStomp::setDrive()
{
    controls.driveGain = juce::Decibels::decibelsToGain (lowestDriveDb * (1.0f - toFraction (values[drive])));

    for (auto* channel : { &left, &right })
        channel->driveRamp.setTargetValue (getParameterNormalised (drive));
}

void FilterStomp::updateControls()
{
    if (! hasModel())
        return;

    if (static_cast<StompChannel::Model> (values[model]) == StompChannel::Model::fuzz)
    {
        controls.high = toFraction (values[toneHigh] + toneTravel);
        controls.low = toPosition (values[toneLow]);
    }

    left.tune (controls);
    right.tune (controls);

    const auto& boost = boosts[values[model]];
    rescaleBoost (controls.high, values[toneHigh], boost.high);
    rescaleBoost (controls.mid, values[toneMid], boost.mid);
    rescaleBoost (controls.low, values[toneLow], boost.low);
}

void FilterStomp::process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                           int count) noexcept
{
    if (! hasModel())
        return;

    // The right channel goes first, as its input may be the left channel's output array.
    if (inRight != nullptr && outRight != nullptr)
    {
        copyUnlessSame (inRight, outRight, count);
        right.process (outRight, count, controls);
    }

    copyUnlessSame (inLeft, outLeft, count);
    left.process (outLeft, count, controls);

    if (inRight == nullptr && outRight != nullptr)
        copyUnlessSame (outLeft, outRight, count);
}

} // namespace cmn
