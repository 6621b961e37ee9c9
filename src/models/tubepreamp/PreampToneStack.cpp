#include "models/AmpToneStackModel.h"
#include "models/FilterSections.h"
#include "models/tubepreamp/KnobFollower.h"
#include "models/tubepreamp/VyrTubePreamp.h"

#include <juce_dsp/juce_dsp.h>

namespace vyr
{
namespace
{

/** An active tone control of four shelves, with 10 dB either way for each knob. The middle knob raises everything below
    the upper corner and above the lower one, and the outer shelves take back what lies outside the two. */
class ShelvingToneStack
{
public:
    void prepare (double sampleRate) noexcept
    {
        rate = limitDesignRate (sampleRate);
        shelves = {};
    }

    void setKnobs (const ToneKnobs& knobs) noexcept
    {
        using Design = juce::dsp::IIR::ArrayCoefficients<double>;
        constexpr double rangeDb = 20.0, q = std::numbers::sqrt2 / 2.0;

        const auto gainFor = [] (double position)
        { return juce::Decibels::decibelsToGain ((position - 0.5) * rangeDb); };
        const auto lower = limitCorner (600.0, rate), upper = limitCorner (2400.0, rate);
        const auto middle = std::sqrt (gainFor (knobs.middle));

        shelves[0].setCoefficients (Design::makeLowShelf (rate, lower, q, gainFor (knobs.getTaperedBass()) / middle));
        shelves[1].setCoefficients (Design::makeLowShelf (rate, upper, q, middle));
        shelves[2].setCoefficients (Design::makeHighShelf (rate, lower, q, middle));
        shelves[3].setCoefficients (Design::makeHighShelf (rate, upper, q, gainFor (knobs.treble) / middle));
    }

    double processSample (double x) noexcept { return processInSeries (shelves, x); }

private:
    double rate = 0.0;
    std::array<FilterSection<2>, 4> shelves;
};

constexpr int noCircuit = 0;

struct ToneStack
{
    int circuit; // of AmpToneStackModel
    float makeUpGain;
};

// clang-format off
constexpr ToneStack toneStacks[VyrTubePreamp::numToneStacks] {
    { noCircuit, 1.53401f }, // Tone_Default
    {  9, 5.88509f },        // Tone_Fender
    {  3, 7.67493f },        // Tone_Ampeg
    { 22, 4.45043f },        // Tone_Roland
    {  1, 4.39437f },        // Tone_AC30
    {  5, 2.83006f },        // Tone_Bogner
    { 13, 5.56904f },        // Tone_Ibanez
    { 14, 1.94356f },        // Tone_Jcm800
    { 15, 2.37127f },        // Tone_Jcm2000
    { 18, 4.68316f },        // Tone_Mesa
    { 23, 2.14943f },        // Tone_Soldano
};
// clang-format on

} // namespace

/** The stage that plays one tone stack under the preamp's knobs, and retunes it only while they move. */
template <typename Network>
class VyrTubePreamp::PreampToneStack final : public Dsp
{
public:
    PreampToneStack (VyrTubePreamp& preamp, const Network& filter, double makeUpGain)
        : Dsp (preamp, makeUpGain),
          network (filter),
          bassKnob (preamp.knobs[bass]),
          middleKnob (preamp.knobs[middle]),
          trebleKnob (preamp.knobs[treble])
    {
    }

    void prepare (double rate, int) override
    {
        for (auto* knob : { &bassKnob, &middleKnob, &trebleKnob })
            knob->reset (rate);

        network.prepare (rate);
        followKnobs();
    }

    void process (const juce::MidiBuffer&, const float* input, float* result, int numSamples) override
    {
        const auto knobsMove = std::max ({ bassKnob.update(), middleKnob.update(), trebleKnob.update() });

        for (int i = 0; i < numSamples; ++i)
        {
            if (knobsMove)
                followKnobs();

            result[i] = static_cast<float> (Dsp::level * network.processSample (input[i]));
        }
    }

private:
    void followKnobs() noexcept
    {
        network.setKnobs ({ bassKnob.getNextValue(), middleKnob.getNextValue(), trebleKnob.getNextValue() });
    }

    Network network;
    KnobFollower bassKnob, middleKnob, trebleKnob;
};

std::shared_ptr<VyrEffectDspChain::Dsp> VyrTubePreamp::createToneStack (int index)
{
    if (index < 1 || index > numToneStacks)
        return nullptr;

    const auto [circuit, makeUpGain] = toneStacks[index - 1];

    if (circuit == noCircuit)
        return std::make_shared<PreampToneStack<ShelvingToneStack>> (*this, ShelvingToneStack {}, makeUpGain);

    return std::make_shared<PreampToneStack<AmpToneStackModel>> (*this, AmpToneStackModel (circuit, sampleRate),
                                                                 makeUpGain);
}

} // namespace vyr
