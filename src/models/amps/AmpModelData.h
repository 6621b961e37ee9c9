#pragma once

#include "models/BiquadCoeffs.h"
#include "models/amps/Oversampling.h"

#include <span>

namespace vyr
{

/** What a head's model resource holds: the filters that no parameter row describes. The resource is an array of
    32-bit words, made by resources/recipes/amplifiers.py. */
struct AmpModelData
{
    static constexpr size_t numWords = 308;

    explicit AmpModelData (std::span<const float, numWords> words) noexcept;

    /** Their sums set the gain into the clipper, from there into the power stage, and around the power stage. */
    OversamplingTaps clipperInput, clipperMix, powerStage;

    /** Where the power stage's low-pass is half down, as a share of the head's rate; 0 where the power stage takes
        its taps as they are. */
    double powerStageCorner;

    BiquadCoeffs middleBand, trebleBand;
    bool skipsPowerHighPass;
};

} // namespace vyr
