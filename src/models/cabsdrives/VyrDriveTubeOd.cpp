#include "models/cabsdrives/VyrDriveTubeOd.h"

#include "dsp/WideVectors.h"

namespace vyr
{
namespace
{

constexpr auto parameters =
    withSpareRows<18> ({ { "Drive", 0, 100, 22 }, { "Level", 0, 100, 79 }, { "Tone", 0, 100, 80 } });

constexpr auto leastGain = 9.0, mostGain = 140.0;
constexpr auto diodeVolts = 0.35;
constexpr auto gainLegHz = 680.0, humpHz = 780.0, trebleHz = 1900.0, ceilingHz = 6000.0;

/** The capacitor across the diodes rounds the corners more as the gain rises. */
constexpr auto gainBandwidthHz = 700.0e3;

constexpr auto leastTreble = 0.35, mostTreble = 3.6;
/** Part of what Drive adds is taken off again. */
constexpr auto levelAtLeastGainDb = -6.0, levelAtMostGainDb = -10.0;

} // namespace

VyrDriveTubeOd::VyrDriveTubeOd (double initialSampleRate)
    : DrivePedal (EffectTypeId::driveTubeOd, initialSampleRate, parameters)
{
}

void VyrDriveTubeOd::resetCircuit()
{
    circuit = Circuit();
    circuit.gainLeg.setCorner (gainLegHz, getRaisedRate());
    circuit.hump.setCorner (humpHz, sampleRate);
    circuit.treble.setCorner (trebleHz, sampleRate);
    circuit.ceiling.setCorner (ceilingHz, sampleRate);
}

void VyrDriveTubeOd::applyKnobs() noexcept
{
    const auto gain = sweep (getPosition (drive), leastGain, mostGain);
    circuit.gain = gain / diodeVolts;
    circuit.feedbackCapacitor.setCorner (gainBandwidthHz / gain, getRaisedRate());
    circuit.trebleGain = sweep (getPosition (tone), leastTreble, mostTreble);
    applyLevel (std::lerp (levelAtLeastGainDb, levelAtMostGainDb, getPosition (drive)));
}

void VyrDriveTubeOd::distort (std::span<float> samples) noexcept
{
    // Nothing feeds back through the diodes, so the filters run first, and the diodes over the whole piece.
    std::array<double, longestRaisedPiece> piece;
    const auto amplified = std::span (piece).first (std::min (samples.size(), piece.size()));
    std::ranges::transform (samples.first (amplified.size()), amplified.begin(),
                            [&c = circuit] (double x)
                            { return c.feedbackCapacitor.lowPass (c.gain * c.gainLeg.highPass (x)); });

    clip (samples, amplified);
}

VORDA_WIDE_VECTORS void VyrDriveTubeOd::clip (std::span<float> samples, std::span<double> amplified) noexcept
{
    circuit.diodes.process<longestRaisedPiece> (amplified);

    for (size_t i = 0; i < amplified.size(); ++i)
        samples[i] = static_cast<float> (static_cast<double> (samples[i]) + diodeVolts * amplified[i]);
}

void VyrDriveTubeOd::shapeTone (std::span<float> samples) noexcept
{
    transform (samples, [&c = circuit] (double x)
               { return c.ceiling.lowPass (c.treble.highShelf (c.hump.lowPass (x), c.trebleGain)); });
}

} // namespace vyr
