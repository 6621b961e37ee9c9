#include "models/cabsdrives/VyrZulusDrive.h"

namespace vyr
{
namespace
{

constexpr ParamDefRow parameters[] { { "Drive", 0, 100, 44 }, { "Level", 0, 100, 80 }, { "Tone", 0, 100, 80 } };

constexpr auto leastGain = 9.0, mostGain = 260.0, secondGain = 14.0;
constexpr auto firstBias = 0.9, secondBias = -0.35;

/** The low input impedance dulls the pickup. The coupling capacitor charges from the lopsided wave, which moves the
    second stage's switching point: the pulse width follows the note's level. */
constexpr auto pickupLoadHz = 1700.0, couplingHz = 55.0, smoothingHz = 2600.0;

constexpr auto darkPathHz = 380.0, brightPathHz = 1500.0, ceilingHz = 5200.0;

/** Even turned fully up, Tone leaves the fuzz its weight. */
constexpr auto leastBrightness = 0.04, mostBrightness = 0.68;

constexpr auto defaultLevelDb = -14.5;

} // namespace

VyrZulusDrive::VyrZulusDrive (double initialSampleRate)
    : DrivePedal (EffectTypeId::zulusDrive, initialSampleRate, parameters)
{
}

void VyrZulusDrive::resetCircuit()
{
    circuit = Circuit();
    circuit.pickupLoad.setCorner (pickupLoadHz, sampleRate);
    circuit.stages.tune (firstBias, couplingHz, smoothingHz, getRaisedRate());
    circuit.stages.secondStage = SoftClipper (secondBias);
    circuit.darkPath.setCorner (darkPathHz, sampleRate);
    circuit.brightPath.setCorner (brightPathHz, sampleRate);
    circuit.ceiling.setCorner (ceilingHz, sampleRate);
}

void VyrZulusDrive::applyKnobs() noexcept
{
    circuit.gain = sweep (getPosition (drive), leastGain, mostGain);
    circuit.brightness = std::lerp (leastBrightness, mostBrightness, getPosition (tone));
    applyLevel (defaultLevelDb);
}

void VyrZulusDrive::emphasise (std::span<float> samples) noexcept
{
    transform (samples, [&c = circuit] (double x) { return c.gain * c.pickupLoad.lowPass (x); });
}

void VyrZulusDrive::distort (std::span<float> samples) noexcept
{
    transform (samples, [&c = circuit] (double x) { return c.stages.process (x, secondGain); });
}

void VyrZulusDrive::shapeTone (std::span<float> samples) noexcept
{
    transform (samples,
               [&c = circuit] (double x)
               {
                   const auto dark = c.darkPath.lowPass (x);
                   return c.ceiling.lowPass (dark + c.brightness * (c.brightPath.highPass (x) - dark));
               });
}

} // namespace vyr
