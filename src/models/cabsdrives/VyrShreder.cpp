#include "models/cabsdrives/VyrShreder.h"

namespace vyr
{
namespace
{

constexpr int onlyKnob = 0;
constexpr ParamDefRow parameters[] { { "Level", 0, 100, 50 } };

constexpr auto firstGain = 22.0, secondGain = 6.0, thirdGain = 5.0;
constexpr auto secondBias = 0.45;
constexpr auto lowCutHz = 260.0, lowCutQ = 0.55, couplingHz = 140.0, smoothingHz = 4500.0;
constexpr Bell pickBell { 1700.0, 0.7, 7.0 };

constexpr Bell thumpBell { 105.0, 1.0, 7.5 }, scoopBell { 680.0, 0.6, -6.5 }, presenceBell { 3000.0, 1.0, 3.0 };
constexpr auto ceilingHz = 5600.0;

constexpr auto defaultLevelDb = -21.0;

} // namespace

VyrShreder::VyrShreder (double initialSampleRate) : DrivePedal (EffectTypeId::shreder, initialSampleRate, parameters) {}

void VyrShreder::resetCircuit()
{
    circuit = Circuit();
    circuit.lowCut.setHighPass (lowCutHz, lowCutQ, sampleRate);
    tune (circuit.pick, pickBell);
    circuit.secondStage = SoftClipper (secondBias);
    circuit.coupling.setCorner (couplingHz, getRaisedRate());
    circuit.smoothing.setCorner (smoothingHz, getRaisedRate());
    tune (circuit.thump, thumpBell);
    tune (circuit.scoop, scoopBell);
    tune (circuit.presence, presenceBell);
    circuit.ceiling.setLowPass (ceilingHz, cmn::StateVariableFilter::flatQ, sampleRate);
}

void VyrShreder::applyKnobs() noexcept
{
    applyLevel (defaultLevelDb, onlyKnob);
}

void VyrShreder::emphasise (std::span<float> samples) noexcept
{
    transform (samples, [&c = circuit] (double x) { return firstGain * c.pick.process (c.lowCut.process (x)); });
}

void VyrShreder::distort (std::span<float> samples) noexcept
{
    // In two passes: the processor overlaps more samples of a short chain.
    transform (samples,
               [&c = circuit] (double x) { return c.secondStage.process (secondGain * c.firstStage.process (x)); });
    transform (samples, [&c = circuit] (double x)
               { return c.thirdStage.process (thirdGain * c.smoothing.lowPass (c.coupling.highPass (x))); });
}

void VyrShreder::shapeTone (std::span<float> samples) noexcept
{
    transform (samples, [&c = circuit] (double x)
               { return c.ceiling.process (c.presence.process (c.scoop.process (c.thump.process (x)))); });
}

} // namespace vyr
