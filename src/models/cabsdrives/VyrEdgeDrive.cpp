#include "models/cabsdrives/VyrEdgeDrive.h"

namespace vyr
{
namespace
{

constexpr ParamDefRow parameters[] { { "Drive", 0, 100, 50 }, { "Level", 0, 100, 50 }, { "Tone", 0, 100, 50 } };

constexpr auto leastGain = 1.6, mostGain = 60.0, secondGain = 2.2;
constexpr auto firstBias = 0.3, secondBias = -0.2;
constexpr auto lowCutHz = 130.0, brightHz = 1400.0, couplingHz = 35.0, millerHz = 7500.0;

/** The capacitor across the gain control: turned down, the pedal sparkles. */
constexpr auto brightAtLeastGain = 2.0, brightAtMostGain = 1.2;

constexpr auto biasShift = 0.7, shiftSeconds = 0.008, recoverySeconds = 0.09;

constexpr auto tiltHz = 1500.0, leastTreble = 0.2, mostTreble = 2.4, ceilingHz = 7000.0;

/** Part of what Drive adds is taken off again, so that it changes the grit more than the volume. */
constexpr auto levelAtLeastGainDb = -7.5, levelAtMostGainDb = -19.0;

} // namespace

VyrEdgeDrive::VyrEdgeDrive (double initialSampleRate)
    : DrivePedal (EffectTypeId::edgeDrive, initialSampleRate, parameters)
{
}

void VyrEdgeDrive::resetCircuit()
{
    circuit = Circuit();
    circuit.lowCut.setCorner (lowCutHz, sampleRate);
    circuit.brightCapacitor.setCorner (brightHz, sampleRate);
    circuit.firstStage = SoftClipper (firstBias);
    circuit.coupling.setCorner (couplingHz, getRaisedRate());
    circuit.millerCapacitor.setCorner (millerHz, getRaisedRate());
    circuit.effort.reset (shiftSeconds, recoverySeconds, getRaisedRate());
    circuit.secondStage = SoftClipper (secondBias);
    circuit.tilt.setCorner (tiltHz, sampleRate);
    circuit.ceiling.setCorner (ceilingHz, sampleRate);
}

void VyrEdgeDrive::applyKnobs() noexcept
{
    const auto position = getPosition (drive);
    circuit.gain = sweep (position, leastGain, mostGain);
    circuit.brightGain = sweep (position, brightAtLeastGain, brightAtMostGain);
    circuit.trebleGain = sweep (getPosition (tone), leastTreble, mostTreble);

    // The volume rises fastest at the start, before the stages compress.
    applyLevel (std::lerp (levelAtMostGainDb, levelAtLeastGainDb, juce::square (1.0 - position)));
}

void VyrEdgeDrive::emphasise (std::span<float> samples) noexcept
{
    transform (samples, [&c = circuit] (double x)
               { return c.gain * c.brightCapacitor.highShelf (c.lowCut.highPass (x), c.brightGain); });
}

void VyrEdgeDrive::distort (std::span<float> samples) noexcept
{
    transform (samples,
               [&c = circuit] (double x)
               {
                   const auto first = c.millerCapacitor.lowPass (c.coupling.highPass (c.firstStage.process (x)));
                   return c.secondStage.process (secondGain * first - biasShift * c.effort.process (first * first));
               });
}

void VyrEdgeDrive::shapeTone (std::span<float> samples) noexcept
{
    transform (samples, [&c = circuit] (double x) { return c.ceiling.lowPass (c.tilt.highShelf (x, c.trebleGain)); });
}

} // namespace vyr
