#pragma once

#include "models/ParamDefRow.h"
#include "models/amps/AmpHeadTable.h"

#include <array>

namespace vyr
{

/** The parameter rows of an amplifier head. A player has the knobs; the other rows voice the head through their
    defaults. A peak takes three rows (frequency, gain, Q) and a shelf two (frequency, gain). */
struct AmpRow
{
    enum : int
    {
        gain,
        master,
        treble,
        middle,
        bass,
        output,
        presence,
        level,
        numKnobs,

        toneStackPosition = numKnobs,
        inputHighPass,
        gainExponent,
        lowCutPole,
        preVoicing = 12, // two peaks
        outputTrim = 18,
        postVoicing = 19, // four peaks
        presenceShelf = 31,
        powerHighPass = 33,
        powerCurve,
        powerFilter,
        powerSag,
        powerDrive,
        powerLevel,
        powerShelf = 39,
        equaliserLowShelf = 41,
        equaliserPeaks = 43, // three peaks
        equaliserHighShelf = 52,
        gainFloor = 54,
        gainCurvature,
        saturationInput,
        saturationAmount,
        count
    };

    // Counted from a filter's first row.
    static constexpr int gainOffset = 1, qOffset = 2, rowsPerPeak = 3;
};

// clang-format off
inline constexpr std::array<ParamDefRow, AmpRow::numKnobs> ampKnobRows { {
    { "Gain",     0, 100, 50 },
    { "Master",   0, 100, 50 },
    { "Treble",   0, 100, 50 },
    { "Middle",   0, 100, 50 },
    { "Bass",     0, 100, 50 },
    { "Output",   0, 100, 50 },
    { "Presence", 0, 100, 50 },
    { "Level",    0,  40, 20 },
} };
// clang-format on

using AmpParameterTable = std::array<ParamDefRow, AmpRow::count>;

AmpParameterTable makeParameterTable (const AmpHead&);

} // namespace vyr
