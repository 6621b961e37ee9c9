#include "models/amps/AmpModelData.h"

#include <bit>
#include <cstdint>

namespace vyr
{
namespace
{

/** Word indices. */
namespace index
{
constexpr size_t clipperInput = 0;
constexpr size_t clipperMix = 20;
constexpr size_t middleBand = 84;
constexpr size_t trebleBand = 92;
constexpr size_t skipsPowerHighPass = 251; // an integer
constexpr size_t powerStageCorner = 270;
constexpr size_t powerStage = 274; // the first half of a symmetric filter

// Counted from the first word of a first-order section.
constexpr size_t b0 = 0, b1 = 1, a1 = 4;
} // namespace index

BiquadCoeffs readFirstOrder (std::span<const float> words)
{
    return { .b0 = words[index::b0], .b1 = words[index::b1], .a1 = words[index::a1] };
}

} // namespace

AmpModelData::AmpModelData (std::span<const float, numWords> words) noexcept
    : powerStageCorner (words[index::powerStageCorner]),
      middleBand (readFirstOrder (words.subspan (index::middleBand))),
      trebleBand (readFirstOrder (words.subspan (index::trebleBand))),
      skipsPowerHighPass (std::bit_cast<std::int32_t> (words[index::skipsPowerHighPass]) != 0)
{
    for (size_t tap = 0; tap < powerStage.size(); ++tap)
    {
        clipperInput[tap] = words[index::clipperInput + tap];
        clipperMix[tap] = words[index::clipperMix + tap];
        powerStage[tap] = words[index::powerStage + std::min (tap, powerStage.size() - 1 - tap)];
    }
}

} // namespace vyr
