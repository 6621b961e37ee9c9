#include "models/amps/VyrBassSvt.h"

#include "models/AmpToneStackModel.h"
#include "models/DspEq.h"
#include "models/LevelKnob.h"
#include "models/LimitInput.h"
#include "models/tubepreamp/KnobFollower.h"
#include "models/tubepreamp/Triode.h"

namespace vyr
{
namespace
{

using BandType = cmn::EQBand::Type;

// clang-format off
constexpr ParamDefRow parameters[] {
    { "Bass shift",       0,   2,  1 },
    { "Middle frequency", 0,   2,  0 },
    { "Bright",           0,   1,  0 },
    { "Bass",             0,  20, 10 },
    { "Middle",           0,  20, 10 },
    { "Treble",           0,  20, 10 },
    { "Gain",             0, 100, 50 },
    { "Level",            0,  40, 20 },
};
// clang-format on

constexpr float broadQ = 0.7f, narrowQ = 4.0f;

/** Two triodes, and between them a passive tone stack with its knobs fixed at the centre and the gain potentiometer. */
struct PreAmpCircuit
{
    static constexpr Triode::Cathode cathode { 0.015, 2.1 };
    static constexpr int toneStackCircuit = 9;
    static constexpr double toneStackMakeUp = 10.0;

    PreAmpCircuit (const VyrVacuumTube& firstTube, const VyrVacuumTube& secondTube, double sampleRate)
        : rate (sampleRate),
          first (firstTube, { 1.204541, 169.69726666666665 }, cathode, Triode::usualCoupling, rate),
          second (secondTube, { 1.204285, 169.71433333333334 }, cathode, Triode::usualCoupling, rate),
          toneStack (toneStackCircuit, rate)
    {
    }

    /** The bright capacitor bridges the potentiometer, so its corner falls as the gain rises. */
    void setGain (double position) noexcept
    {
        constexpr double cornerAtNoGain = 40000.0 / 3.0;

        gain = position;
        brightCapacitor.copyCoefficients (circuit::highPass (cornerAtNoGain / (1.0 + 10.0 * position), rate));
    }

    double process (double x, double bright) noexcept
    {
        const auto shaped = toneStack.processSample (toneStackMakeUp * first.process (x));
        return second.process (gain * shaped + brightCapacitor.process (bright * shaped));
    }

    double rate, gain = 0.0;
    Triode first, second;
    AmpToneStackModel toneStack;
    circuit::FirstOrder brightCapacitor;
};

} // namespace

class VyrBassSvt::Dsp_PreAmp final : public Dsp
{
public:
    explicit Dsp_PreAmp (VyrBassSvt& amp) : Dsp (amp), gainKnob (amp.gainKnob), brightSwitch (amp.brightSwitch) {}

    bool hasTubes() const noexcept { return tube1 != nullptr && tube2 != nullptr; }

    void prepare (double rate, int) override
    {
        gainKnob.reset (rate);
        brightSwitch.reset (rate);
        preAmp.emplace (*tube1, *tube2, limitDesignRate (rate));
        preAmp->setGain (gainKnob.getNextValue());
    }

    void process (const juce::MidiBuffer&, const float* input, float* output, int numSamples) override
    {
        const juce::ScopedNoDenormals noDenormals;
        const auto gainMoves = gainKnob.update();
        brightSwitch.update();

        for (int i = 0; i < numSamples; ++i)
        {
            if (gainMoves)
                preAmp->setGain (gainKnob.getNextValue());

            output[i] = static_cast<float> (preAmp->process (limitInput (input[i]), brightSwitch.getNextValue()));
        }
    }

private:
    const SharedTube tube1 = VyrVacuumTube::load (VyrVacuumTube::Variant::grid68k);
    const SharedTube tube2 = VyrVacuumTube::load (VyrVacuumTube::Variant::grid250k);
    KnobFollower gainKnob, brightSwitch;
    std::optional<PreAmpCircuit> preAmp;
};

VyrBassSvt::VyrBassSvt (double initialSampleRate) : VyrEffectDspChain (initialSampleRate)
{
    setParameterTable (parameters);
}

VyrBassSvt::~VyrBassSvt()
{
    stopUpdates();
}

void VyrBassSvt::setParameter (int index, float value)
{
    const auto position = normaliseParameter (index, value);
    setNormalisedParameter (index, index == bassShift || index == midSelect ? value : position);

    if (takesValuesOnAudioThread (index))
        setParameterOnAudioThread (index, value);
    else if (juce::isPositiveAndBelow (index, getNumParameters()))
        rebuild();
}

void VyrBassSvt::setParameterOnAudioThread (int index, float value) noexcept
{
    const auto position = normaliseParameter (index, value);

    if (index == gain)
        gainKnob = position;
    else if (index == bright)
        brightSwitch = position;
    else if (index == level)
        ramps[outputGain].setTargetValue (levelKnobGain (position));
}

std::shared_ptr<VyrEffectDspChain::Dsp> VyrBassSvt::createToneStack()
{
    constexpr float shiftDecibels[] { -20.0f, 0.0f, 6.0f };
    constexpr float middleFrequencies[] { 200.0f, 800.0f, 3000.0f };

    const auto eq = std::make_shared<DspEq> (*this);
    const auto decibels = [this] (int row, float most) { return (2.0f * getNormalisedParameter (row) - 1.0f) * most; };

    const auto select = [this] (int row, std::span<const float> choices)
    {
        const auto index = static_cast<size_t> (juce::roundToInt (getNormalisedParameter (row)));
        return index < choices.size() ? std::optional (choices[index]) : std::nullopt;
    };

    const auto addUnlessFlat = [&eq] (BandType type, float frequency, float gainDb, float q)
    {
        if (gainDb != 0.0f)
            eq->addBand (type, frequency, gainDb, q);
    };

    addUnlessFlat (BandType::lowShelf, 120.0f,
                   decibels (bass, 12.0f) + select (bassShift, shiftDecibels).value_or (0.0f), broadQ);

    if (const auto frequency = select (midSelect, middleFrequencies))
        addUnlessFlat (BandType::peak, *frequency, decibels (middle, 12.0f), narrowQ);

    addUnlessFlat (BandType::highShelf, 4000.0f, decibels (treble, 20.0f), broadQ);
    return eq;
}

std::shared_ptr<VyrEffectDspChain::Dsp> VyrBassSvt::createBassSound()
{
    const auto eq = std::make_shared<DspEq> (*this);
    eq->addBand (BandType::lowPass, 6000.0f, 0.0f, broadQ);
    eq->addBand (BandType::peak, 120.0f, 3.0f, broadQ);
    eq->addBand (BandType::peak, 700.0f, 3.0f, broadQ);
    return eq;
}

void VyrBassSvt::rebuild()
{
    StageList stages { createToneStack(), createBassSound() };

    if (const auto preAmp = std::make_shared<Dsp_PreAmp> (*this); preAmp->hasTubes())
        stages.insert (stages.begin(), preAmp);

    updateFilterChain (std::move (stages), true);
}

} // namespace vyr
