#include "models/amps/BandToneStack.h"

namespace vyr
{
namespace
{

void designHighPass (auto& section, double timeConstant, double gain, double sampleRate)
{
    const auto pole = std::exp (-1.0 / (timeConstant * sampleRate));
    const auto b0 = gain * (1.0 + pole) / 2.0;
    section.setCoefficients (b0, -b0, 0.0, pole, 0.0);
}

} // namespace

BandToneStack::BandToneStack (const TableTone& tone, const AmpModelData& data) : table (tone), voicing (tone.bass)
{
    middle.setCoefficients (data.middleBand);
    treble.setCoefficients (data.trebleBand);
}

BandToneStack::BandToneStack (const ComponentTone& tone, double designRate) : components (tone), sampleRate (designRate)
{
}

void BandToneStack::setKnobs (const ToneKnobs& knobs) noexcept
{
    if (! voicing)
        return designFromComponents (knobs);

    bass.setCoefficients (voicing->getCoefficients (knobs.bass));
    middleGain = applyLaw (table.middleLaw, knobs.middle);
    trebleGain = applyLaw (table.trebleLaw, knobs.treble);
}

void BandToneStack::designFromComponents (const ToneKnobs& knobs) noexcept
{
    const auto& [midPot, treblePot, network, trebleCapacitance, load] = components;
    const auto slope = network.slopeResistance;
    const auto belowMidWiper = knobs.middle * midPot;

    // The two lower bands reach the output through the treble potentiometer.
    const auto loading = load / (knobs.treble * treblePot + load);

    const auto band = network.design (knobs.bass, midPot - belowMidWiper, sampleRate);
    bass.setCoefficients (band.b0 * loading, 0.0, band.b2 * loading, band.a1, band.a2);

    designHighPass (middle, (network.bassCapacitance + network.midCapacitance) * slope,
                    loading * belowMidWiper / (slope + belowMidWiper), sampleRate);
    designHighPass (treble, trebleCapacitance * load * treblePot / (load + treblePot), knobs.treble, sampleRate);
}

} // namespace vyr
