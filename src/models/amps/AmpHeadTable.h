#pragma once

#include "base/ResourceId.h"
#include "models/EffectTypeId.h"
#include "models/amps/BassVoicing.h"

#include <juce_core/juce_core.h>

#include <span>
#include <variant>

namespace vyr
{

/** How a knob's position n, 0..1, becomes a gain. */
enum class KnobLaw
{
    linear,
    squared,
    reversedSquared // (1 - n)^2: for a presence shelf that cuts, so that turning up still brightens
};

constexpr double applyLaw (KnobLaw law, double position) noexcept
{
    const auto base = law == KnobLaw::reversedSquared ? 1.0 - position : position;
    return law == KnobLaw::linear ? base : base * base;
}

/** Three bands in parallel: the bass from a table, the other two from the model data with the knobs as gains. */
struct TableTone
{
    BassSet bass;
    KnobLaw middleLaw, trebleLaw;
};

/** The same three bands, worked out from components so that the knobs interact. Ohms and farads. */
struct ComponentTone
{
    double midPotResistance, treblePotResistance;
    BassNetwork bass { 22e-9, 22e-9, 33e3, 1e6 };
    double trebleCapacitance = 470e-12;
    double loadResistance = 1e6;
};

/** The whole passive network: a circuit of AmpToneStackModel. */
struct CircuitTone
{
    int circuit;
};

/** All that makes one amplifier head differ from another. The numbers are the defaults of its parameter rows, in
    their units: hertz, tenths of a decibel, tenths of Q and per cent. */
struct AmpHead
{
    // clang-format off
    struct Peak       { float frequency, gain, q; };
    struct Shelf      { float frequency, gain; };
    struct Input      { float toneStackPosition, highPass, gainExponent, lowCutPole; };
    struct Power      { float highPass, curve, filter, sag, drive, level; };
    struct Output     { float level, trim; };
    struct Equaliser  { Shelf low; Peak lowMiddle, middle, highMiddle; Shelf high; };
    struct Saturation { float input, amount; };
    // clang-format on

    EffectTypeId typeId;
    cmn::ResourceId modelData;
    std::variant<TableTone, ComponentTone, CircuitTone> tone;

    Input input;
    Peak preVoicing[2];
    Power power;
    Shelf powerShelf;
    Output output;
    Peak postVoicing[4];
    Shelf presence;
    KnobLaw presenceLaw;
    Equaliser equaliser { { 40, 0 }, { 240, 0, 7 }, { 1000, 0, 7 }, { 3800, 0, 7 }, { 18000, 0 } };
    float gainCurvature = 0;
    Saturation saturation { 50, 0 };
    float maxPowerLevel = 150;
};

std::span<const AmpHead> getAmpHeads() noexcept;

/** The id must be that of a head in the table. */
const AmpHead& getAmpHead (EffectTypeId) noexcept;

} // namespace vyr
