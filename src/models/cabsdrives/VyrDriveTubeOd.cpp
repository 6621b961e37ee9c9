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
    rampToTunings();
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
    // Every part ramps to where the knobs will be at the next tuning.
    const auto gain = sweep (getPositionAhead (drive), leastGain, mostGain);
    amplifier.rampTo (gain / diodeVolts, cmn::OnePoleFilter::getShare (gainBandwidthHz / gain, getRaisedRate()),
                      getRampLength() * raisedSamples);
    trebleGain.rampTo ({ sweep (getPositionAhead (tone), leastTreble, mostTreble) }, getRampLength());
    applyLevel (std::lerp (levelAtLeastGainDb, levelAtMostGainDb, getPositionAhead (drive)), level, true);
}

void VyrDriveTubeOd::distort (std::span<float> samples) noexcept
{
    // Nothing feeds back through the diodes, so the filters run first, and the diodes over the whole piece.
    std::array<double, longestRaisedPiece> piece;
    const auto amplified = std::span (piece).first (std::min (samples.size(), piece.size()));
    auto& a = amplifier;
    auto& c = circuit;
    size_t i = 0;

    for (; a.remaining > 0 && i < amplified.size(); ++i)
    {
        a.step();
        c.feedbackCapacitor.setShare (a.share);
        amplified[i] = c.feedbackCapacitor.lowPass (a.gain * c.gainLeg.highPass (samples[i]));
    }

    c.feedbackCapacitor.setShare (a.share);

    for (const auto gain = a.gain; i < amplified.size(); ++i)
        amplified[i] = c.feedbackCapacitor.lowPass (gain * c.gainLeg.highPass (samples[i]));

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
    const auto shape = [&c = circuit] (double x, double treble)
    { return c.ceiling.lowPass (c.treble.highShelf (c.hump.lowPass (x), treble)); };

    if (trebleGain.isRamping())
    {
        transform (samples,
                   [&] (double x)
                   {
                       trebleGain.step();
                       return shape (x, trebleGain[0]);
                   });
    }
    else
    {
        transform (samples, [&, treble = trebleGain[0]] (double x) { return shape (x, treble); });
    }
}

} // namespace vyr
