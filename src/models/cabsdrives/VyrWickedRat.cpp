#include "models/cabsdrives/VyrWickedRat.h"

namespace vyr
{
namespace
{

constexpr ParamDefRow parameters[] { { "Drive", 0, 100, 47 }, { "Level", 0, 100, 42 }, { "Tone", 0, 100, 80 } };

constexpr auto leastGain = 12.0, mostGain = 1800.0;

/** Two legs set the gain: all of it above the bite's corner, a small share down to the body's. */
constexpr auto bodyHz = 70.0, biteHz = 1400.0, bodyShare = 0.11;

constexpr auto gainBandwidthHz = 1.1e6, slewHz = 5500.0;
constexpr auto railVolts = 3.5, railBias = 0.15, diodeVolts = 0.6, couplingHz = 30.0;
constexpr auto darkestHz = 480.0, brightestHz = 11000.0, ceilingHz = 9000.0;
constexpr auto defaultLevelDb = -21.0;

} // namespace

VyrWickedRat::VyrWickedRat (double initialSampleRate)
    : DrivePedal (EffectTypeId::wickedRat, initialSampleRate, parameters)
{
}

void VyrWickedRat::resetCircuit()
{
    circuit = Circuit();
    circuit.bodyLeg.setCorner (bodyHz, sampleRate);
    circuit.biteLeg.setCorner (biteHz, sampleRate);
    circuit.rails = SoftClipper (railBias);
    circuit.slew.setCorner (slewHz, getRaisedRate());
    circuit.coupling.setCorner (couplingHz, getRaisedRate());
    circuit.ceiling.setCorner (ceilingHz, sampleRate);
}

void VyrWickedRat::applyKnobs() noexcept
{
    circuit.gain = sweep (getPosition (drive), leastGain, mostGain);
    circuit.bandwidth.setCorner (gainBandwidthHz / circuit.gain, getRaisedRate());
    circuit.filter.setCorner (sweep (getPosition (tone), darkestHz, brightestHz), sampleRate);
    applyLevel (defaultLevelDb);
}

void VyrWickedRat::emphasise (std::span<float> samples) noexcept
{
    transform (samples,
               [&c = circuit] (double x)
               {
                   const auto legs = bodyShare * c.bodyLeg.highPass (x) + c.biteLeg.highPass (x);
                   return (x + c.gain * legs) * (1.0 / railVolts);
               });
}

void VyrWickedRat::distort (std::span<float> samples) noexcept
{
    transform (samples,
               [&c = circuit] (double x)
               {
                   const auto amplified = c.slew.lowPass (c.rails.process (c.bandwidth.lowPass (x)));
                   return c.diodes.process (railVolts / diodeVolts * c.coupling.highPass (amplified));
               });
}

void VyrWickedRat::shapeTone (std::span<float> samples) noexcept
{
    transform (samples, [&c = circuit] (double x) { return c.ceiling.lowPass (c.filter.lowPass (x)); });
}

} // namespace vyr
