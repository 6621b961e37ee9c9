#include "models/cabsdrives/VyrVordaDist.h"

namespace vyr
{
namespace
{

/** After the rows that all drives share. Treble is in Tone's place. */
enum Band
{
    treble = 2,
    middle,
    bass
};

constexpr auto parameters = withSpareRows<23> ({ { "Dist", 0, 100, 100 },
                                                 { "Level", 0, 100, 57 },
                                                 { "Treble", 0, 100, 46 },
                                                 { "Middle", 0, 100, 60 },
                                                 { "Bass", 0, 100, 74 } });

constexpr auto leastGain = 1.2, mostGain = 75.0, secondGain = 9.0, firstBias = 0.2;
constexpr auto lowCutHz = 240.0, couplingHz = 70.0, smoothingHz = 3800.0;

/** The signal charges a capacitor that moves the first stage's working point, so even a square wave stays lopsided. */
constexpr auto biasShift = 0.1, biasShiftHz = 12.0;

constexpr Bell pushBell { 950.0, 0.6, 10.0 };

/** The gains are those of a knob turned fully up. */
constexpr Bell bassBell { 105.0, 0.7, 12.0 }, middleBell { 620.0, 0.7, 12.0 };
constexpr auto trebleHz = 2600.0, trebleRangeDb = 15.0, ceilingHz = 6200.0;

/** With Middle half-way the sound is hollow already. */
constexpr auto middleOffsetDb = -7.0;

constexpr auto defaultLevelDb = -25.5;

} // namespace

VyrVordaDist::VyrVordaDist (double initialSampleRate)
    : DrivePedal (EffectTypeId::vordaDist, initialSampleRate, parameters)
{
}

void VyrVordaDist::resetCircuit()
{
    circuit = Circuit();
    circuit.lowCut.setCorner (lowCutHz, sampleRate);
    tune (circuit.push, pushBell);
    circuit.charge.setCorner (biasShiftHz, sampleRate);
    circuit.stages.tune (firstBias, couplingHz, smoothingHz, getRaisedRate());
    circuit.trebleShelf.setCorner (trebleHz, sampleRate);
    circuit.ceiling.setLowPass (ceilingHz, cmn::StateVariableFilter::flatQ, sampleRate);
}

void VyrVordaDist::applyKnobs() noexcept
{
    const auto getTurn = [this] (Band band) { return 2.0 * getPosition (band) - 1.0; };

    circuit.gain = sweep (getPosition (drive), leastGain, mostGain);
    tune (circuit.bassBand, { bassBell.frequency, bassBell.q, bassBell.gainDb * getTurn (bass) });
    tune (circuit.middleBand,
          { middleBell.frequency, middleBell.q, middleBell.gainDb * getTurn (middle) + middleOffsetDb });
    circuit.trebleGain = decibelsToGain (trebleRangeDb * getTurn (treble));
    applyLevel (defaultLevelDb);
}

void VyrVordaDist::emphasise (std::span<float> samples) noexcept
{
    transform (samples,
               [&c = circuit] (double x)
               {
                   const auto pushed = c.gain * c.push.process (c.lowCut.highPass (x));
                   return pushed + biasShift * c.charge.lowPass (std::abs (pushed));
               });
}

void VyrVordaDist::distort (std::span<float> samples) noexcept
{
    transform (samples, [&c = circuit] (double x) { return c.stages.process (x, secondGain); });
}

void VyrVordaDist::shapeTone (std::span<float> samples) noexcept
{
    transform (samples,
               [&c = circuit] (double x)
               {
                   const auto banded =
                       c.trebleShelf.highShelf (c.middleBand.process (c.bassBand.process (x)), c.trebleGain);
                   return c.ceiling.process (banded);
               });
}

} // namespace vyr
