#include "models/amps/AmpHeadTable.h"

#include "res/Tables.h"

namespace vyr
{
namespace
{

using Id = EffectTypeId;
using Law = KnobLaw;

// clang-format off
constexpr AmpHead heads[] {
    { .typeId = Id::ampCstClean, .modelData = res::ampCstCleanData,
      .tone = TableTone { BassSet::cstClean, Law::squared, Law::squared },
      .input = { 0, 130, 1, 64 }, .preVoicing = { { 240, 0, 25 }, { 7324, 0, 10 } },
      .power = { 80, 0, 0, 0, 17, 137 }, .powerShelf = { 1373, -38 }, .output = { 50, -15 },
      .postVoicing = { { 135, 0, 10 }, { 695, 0, 5 }, { 1687, 60, 10 }, { 5117, 40, 12 } },
      .presence = { 1545, 120 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampCstOverd, .modelData = res::ampCstOverdData,
      .tone = TableTone { BassSet::fdTwin, Law::squared, Law::squared },
      .input = { 0, 1552, 8, 63 }, .preVoicing = { { 473, 42, 10 }, { 5936, -120, 4 } },
      .power = { 130, 0, 0, 0, 17, 137 }, .powerShelf = { 1373, -38 }, .output = { 50, -55 },
      .postVoicing = { { 30, -80, 3 }, { 298, 48, 13 }, { 2579, -30, 16 }, { 8125, 20, 10 } },
      .presence = { 1545, 120 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampFdDeluxe, .modelData = res::ampFdDeluxeData,
      .tone = TableTone { BassSet::fdDeluxe, Law::squared, Law::squared },
      .input = { 0, 10, 1, 63 }, .preVoicing = { { 380, 0, 43 }, { 1680, 0, 33 } },
      .power = { 50, 0, 0, 0, 17, 137 }, .powerShelf = { 1373, -38 }, .output = { 50, -20 },
      .postVoicing = { { 80, 0, 10 }, { 487, 0, 10 }, { 3679, -30, 12 }, { 7175, 0, 12 } },
      .presence = { 1326, 160 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampFdTwin, .modelData = res::ampFdTwinData,
      .tone = TableTone { BassSet::fdTwin, Law::squared, Law::squared },
      .input = { 0, 10, 4, 61 }, .preVoicing = { { 240, 0, 25 }, { 15000, 0, 3 } },
      .power = { 300, 1, 0, 1, 20, 61 }, .powerShelf = { 2282, 35 }, .output = { 50, -75 },
      .postVoicing = { { 80, 100, 3 }, { 497, 30, 8 }, { 1993, 0, 10 }, { 20000, 0, 1 } },
      .presence = { 1326, 160 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampFdBassman, .modelData = res::ampFdBassmanData,
      .tone = TableTone { BassSet::fdBassman, Law::linear, Law::linear },
      .input = { 0, 90, 3, 28 }, .preVoicing = { { 213, 0, 34 }, { 4157, 0, 10 } },
      .power = { 10, 1, 0, 1, 20, 61 }, .powerShelf = { 2282, 35 }, .output = { 50, -35 },
      .postVoicing = { { 75, 30, 11 }, { 370, 0, 8 }, { 2354, -20, 8 }, { 8600, 0, 13 } },
      .presence = { 1666, 133 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampVxAC15, .modelData = res::ampVxAC15Data,
      .tone = TableTone { BassSet::vxAC15, Law::squared, Law::squared },
      .input = { 0, 10, 1, 0 }, .preVoicing = { { 250, 0, 20 }, { 494, 0, 33 } },
      .power = { 10, 0, 0, 0, 17, 137 }, .powerShelf = { 1373, -38 }, .output = { 50, -30 },
      .postVoicing = { { 70, 10, 1 }, { 250, 30, 10 }, { 7934, 90, 26 }, { 2742, 0, 11 } },
      .presence = { 1275, -400 }, .presenceLaw = Law::reversedSquared },

    { .typeId = Id::ampVxAC15Tb, .modelData = res::ampVxAC15TbData,
      .tone = TableTone { BassSet::vxAC15, Law::squared, Law::squared },
      .input = { 1, 323, 2, 39 }, .preVoicing = { { 180, -60, 17 }, { 3692, 30, 10 } },
      .power = { 110, 0, 0, 0, 17, 137 }, .powerShelf = { 1373, -38 }, .output = { 50, -5 },
      .postVoicing = { { 187, 0, 10 }, { 338, 30, 12 }, { 1092, 70, 10 }, { 3692, -30, 10 } },
      .presence = { 1275, -400 }, .presenceLaw = Law::reversedSquared },

    { .typeId = Id::ampVxAc30, .modelData = res::ampVxAc30Data,
      .tone = TableTone { BassSet::vxAc30, Law::squared, Law::squared },
      .input = { 0, 10, 2, 0 }, .preVoicing = { { 250, 0, 20 }, { 3825, 30, 10 } },
      .power = { 120, 0, 0, 0, 17, 137 }, .powerShelf = { 1373, -38 }, .output = { 50, -50 },
      .postVoicing = { { 80, 30, 13 }, { 2381, 0, 10 }, { 596, 40, 5 }, { 8283, 60, 12 } },
      .presence = { 1275, -400 }, .presenceLaw = Law::reversedSquared },

    { .typeId = Id::ampVxAc30Tb, .modelData = res::ampVxAc30TbData,
      .tone = TableTone { BassSet::vxAC15, Law::linear, Law::squared },
      .input = { 0, 500, 4, 21 }, .preVoicing = { { 120, -100, 35 }, { 3328, 20, 10 } },
      .power = { 90, 0, 0, 0, 17, 137 }, .powerShelf = { 1373, -38 }, .output = { 50, -40 },
      .postVoicing = { { 80, 0, 8 }, { 280, 30, 5 }, { 8033, 10, 16 }, { 4167, 0, 16 } },
      .presence = { 1275, -400 }, .presenceLaw = Law::reversedSquared, .maxPowerLevel = 138 },

    { .typeId = Id::ampMsJTM45, .modelData = res::ampMsJTM45Data,
      .tone = TableTone { BassSet::msJTM45, Law::linear, Law::linear },
      .input = { 1, 240, 1, 60 }, .preVoicing = { { 1838, 0, 10 }, { 3328, -30, 10 } },
      .power = { 90, 1, 0, 1, 20, 61 }, .powerShelf = { 2282, 35 }, .output = { 50, 0 },
      .postVoicing = { { 80, 0, 16 }, { 596, 50, 10 }, { 2173, 0, 33 }, { 7650, 40, 15 } },
      .presence = { 814, 90 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampMsPlexi, .modelData = res::ampMsPlexiData,
      .tone = TableTone { BassSet::msJCM800, Law::linear, Law::linear },
      .input = { 1, 120, 2, 66 }, .preVoicing = { { 290, 0, 33 }, { 1000, 0, 10 } },
      .power = { 10, 1, 0, 1, 20, 61 }, .powerShelf = { 2282, 35 }, .output = { 50, -50 },
      .postVoicing = { { 111, 20, 7 }, { 398, 80, 6 }, { 2381, -40, 13 }, { 8283, 30, 13 } },
      .presence = { 1786, 90 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampMsJCM800, .modelData = res::ampMsJCM800Data,
      .tone = TableTone { BassSet::msJCM800, Law::linear, Law::linear },
      .input = { 1, 270, 3, 70 }, .preVoicing = { { 844, 0, 26 }, { 5631, 0, 46 } },
      .power = { 70, 1, 1, 1, 20, 115 }, .powerShelf = { 1373, -16 }, .output = { 50, -50 },
      .postVoicing = { { 100, 0, 17 }, { 647, 0, 32 }, { 3571, 6, 12 }, { 7650, 47, 14 } },
      .presence = { 823, 70 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampMsJCM900, .modelData = res::ampMsJCM900Data,
      .tone = TableTone { BassSet::msJCM900, Law::linear, Law::linear },
      .input = { 1, 212, 5, 81 }, .preVoicing = { { 130, -11, 39 }, { 5956, 0, 7 } },
      .power = { 80, 1, 1, 1, 20, 115 }, .powerShelf = { 1373, -16 }, .output = { 50, -70 },
      .postVoicing = { { 100, 30, 14 }, { 893, 0, 10 }, { 1786, 10, 10 }, { 6067, 68, 17 } },
      .presence = { 1092, 70 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampMsJCM2000, .modelData = res::ampMsJCM2000Data,
      .tone = TableTone { BassSet::msJCM2000, Law::linear, Law::linear },
      .input = { 1, 300, 7, 63 }, .preVoicing = { { 1061, 3, 26 }, { 6805, -31, 13 } },
      .power = { 63, 1, 1, 1, 20, 115 }, .powerShelf = { 1373, -16 }, .output = { 50, -50 },
      .postVoicing = { { 118, 0, 22 }, { 440, 0, 3 }, { 2778, -20, 10 }, { 5908, 20, 17 } },
      .presence = { 1666, 80 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampMsJVM410, .modelData = res::ampMsJVM410Data,
      .tone = ComponentTone { 20e3, 220e3 },
      .input = { 1, 279, 7, 63 }, .preVoicing = { { 5067, -70, 5 }, { 1000, 90, 20 } },
      .power = { 10, 1, 1, 1, 20, 115 }, .powerShelf = { 1373, -16 }, .output = { 50, -80 },
      .postVoicing = { { 110, 80, 8 }, { 400, -60, 17 }, { 1786, -35, 8 }, { 4167, 65, 10 } },
      .presence = { 1290, 170 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampMbRectifier, .modelData = res::ampMbRectifierData,
      .tone = TableTone { BassSet::mbRectifier, Law::linear, Law::linear },
      .input = { 1, 270, 7, 63 }, .preVoicing = { { 200, 0, 30 }, { 4818, -120, 12 } },
      .power = { 90, 1, 1, 1, 20, 115 }, .powerShelf = { 1373, -16 }, .output = { 50, -60 },
      .postVoicing = { { 33, 49, 1 }, { 100, -27, 12 }, { 100, 18, 7 }, { 7650, 14, 7 } },
      .presence = { 3473, 100 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampSlo100, .modelData = res::ampSlo100Data,
      .tone = TableTone { BassSet::slo100, Law::linear, Law::linear },
      .input = { 1, 500, 7, 48 }, .preVoicing = { { 182, -50, 13 }, { 5067, -60, 10 } },
      .power = { 70, 1, 1, 1, 20, 115 }, .powerShelf = { 1373, -16 }, .output = { 50, -55 },
      .postVoicing = { { 47, 0, 6 }, { 1723, 0, 19 }, { 1488, 0, 17 }, { 9392, 58, 10 } },
      .presence = { 2148, 120 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampBgEcstasy, .modelData = res::ampBgEcstasyData,
      .tone = ComponentTone { 25e3, 250e3 },
      .input = { 1, 280, 4, 70 }, .preVoicing = { { 730, 45, 10 }, { 1403, 40, 10 } },
      .power = { 10, 1, 1, 1, 20, 115 }, .powerShelf = { 1373, -16 }, .output = { 50, -130 },
      .postVoicing = { { 100, 130, 10 }, { 1290, 16, 10 }, { 2480, 14, 10 }, { 7017, 51, 3 } },
      .presence = { 1500, 120 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampDzHerbert, .modelData = res::ampDzHerbertData,
      .tone = ComponentTone { 22e3, 200e3 },
      .input = { 1, 375, 6, 0 }, .preVoicing = { { 250, -124, 16 }, { 841, 67, 20 } },
      .power = { 10, 1, 1, 1, 20, 115 }, .powerShelf = { 1373, -16 }, .output = { 50, -30 },
      .postVoicing = { { 90, 70, 15 }, { 1984, -88, 8 }, { 298, -34, 6 }, { 4325, -15, 9 } },
      .presence = { 700, 80 }, .presenceLaw = Law::squared },

    { .typeId = Id::ampPvNum, .modelData = res::ampPvNumData,
      .tone = CircuitTone { 20 },
      .input = { 1, 294, 7, 63 }, .preVoicing = { { 1069, -14, 19 }, { 6779, -33, 13 } },
      .power = { 63, 1, 1, 0, 37, 115 }, .powerShelf = { 1426, 22 }, .output = { 60, -50 },
      .postVoicing = { { 99, 24, 22 }, { 440, -13, 3 }, { 2778, -39, 10 }, { 5908, -18, 10 } },
      .presence = { 1427, 95 }, .presenceLaw = Law::squared,
      .equaliser = { { 103, 0 }, { 402, 17, 6 }, { 7672, -24, 14 }, { 6535, 0, 27 }, { 15543, -86 } },
      .gainCurvature = -10, .saturation = { 45, 32 } },

    { .typeId = Id::ampComet, .modelData = res::ampCometData,
      .tone = CircuitTone { 7 },
      .input = { 1, 1666, 8, 77 }, .preVoicing = { { 415, 22, 21 }, { 8240, -122, 7 } },
      .power = { 38, 1, 1, 1, 20, 115 }, .powerShelf = { 14667, 124 }, .output = { 50, -23 },
      .postVoicing = { { 40, 42, 6 }, { 122, 50, 30 }, { 4921, -8, 19 }, { 2193, -42, 28 } },
      .presence = { 4051, -113 }, .presenceLaw = Law::reversedSquared,
      .equaliser = { { 59, -128 }, { 173, 72, 7 }, { 645, -14, 15 }, { 1100, -66, 12 }, { 3546, -61 } },
      .gainCurvature = -10, .saturation = { 45, 0 } },

    { .typeId = Id::ampBogdan, .modelData = res::ampBogdanData,
      .tone = CircuitTone { 5 },
      .input = { 1, 685, 7, 61 }, .preVoicing = { { 7947, -151, 5 }, { 133, -35, 20 } },
      .power = { 635, 1, 1, 1, 20, 115 }, .powerShelf = { 1373, -16 }, .output = { 50, -80 },
      .postVoicing = { { 703, -7, 23 }, { 327, -43, 15 }, { 1857, -10, 1 }, { 4347, 17, 11 } },
      .presence = { 1290, 170 }, .presenceLaw = Law::squared,
      .equaliser = { { 59, -100 }, { 124, 78, 11 }, { 2024, 18, 13 }, { 454, 36, 11 }, { 19475, 90 } },
      .gainCurvature = 0, .saturation = { 44, 38 } },

    { .typeId = Id::ampPantera, .modelData = res::ampPanteraData,
      .tone = CircuitTone { 19 },
      .input = { 1, 859, 5, 28 }, .preVoicing = { { 200, 0, 30 }, { 4818, -120, 12 } },
      .power = { 688, 1, 1, 1, 20, 115 }, .powerShelf = { 894, -2 }, .output = { 50, -129 },
      .postVoicing = { { 33, 49, 1 }, { 143, 84, 12 }, { 100, 18, 7 }, { 7730, 14, 10 } },
      .presence = { 3473, 100 }, .presenceLaw = Law::squared,
      .equaliser = { { 16, -52 }, { 520, 66, 13 }, { 1944, 91, 8 }, { 20000, 180, 14 }, { 3550, 119 } },
      .gainCurvature = 0, .saturation = { 50, 39 } },

    { .typeId = Id::ampFourteenBlue, .modelData = res::ampFourteenBlueData,
      .tone = CircuitTone { 21 },
      .input = { 1, 1331, 6, 10 }, .preVoicing = { { 3278, 74, 29 }, { 356, 108, 10 } },
      .power = { 30, 1, 0, 1, 20, 115 }, .powerShelf = { 16720, 56 }, .output = { 50, -14 },
      .postVoicing = { { 42, 40, 10 }, { 1144, 32, 10 }, { 6176, 33, 10 }, { 2601, 34, 12 } },
      .presence = { 529, 104 }, .presenceLaw = Law::squared,
      .equaliser = { { 44, -72 }, { 144, 180, 10 }, { 4273, -58, 6 }, { 456, 86, 15 }, { 14604, 137 } },
      .gainCurvature = 0, .saturation = { 46, 39 } },

    { .typeId = Id::ampFourteenRed, .modelData = res::ampFourteenRedData,
      .tone = CircuitTone { 19 },
      .input = { 1, 1302, 7, 0 }, .preVoicing = { { 200, 58, 8 }, { 457, 54, 10 } },
      .power = { 774, 1, 1, 1, 20, 115 }, .powerShelf = { 16720, 70 }, .output = { 50, -67 },
      .postVoicing = { { 41, 46, 10 }, { 911, 67, 10 }, { 1630, 22, 12 }, { 3307, 64, 8 } },
      .presence = { 1004, 115 }, .presenceLaw = Law::squared,
      .equaliser = { { 386, 158 }, { 93, 114, 4 }, { 8068, 26, 15 }, { 2517, -6, 11 }, { 12328, 166 } },
      .gainCurvature = -20, .saturation = { 46, 34 } },

    { .typeId = Id::ampMegaBlackface, .modelData = res::ampMegaBlackfaceData,
      .tone = CircuitTone { 18 },
      .input = { 1, 580, 7, 92 }, .preVoicing = { { 794, 0, 16 }, { 1954, 12, 12 } },
      .power = { 90, 1, 1, 1, 20, 115 }, .powerShelf = { 3602, -34 }, .output = { 50, -60 },
      .postVoicing = { { 33, 60, 1 }, { 148, -27, 12 }, { 99, -10, 23 }, { 1822, -28, 13 } },
      .presence = { 903, 100 }, .presenceLaw = Law::squared,
      .equaliser = { { 46, 90 }, { 151, 86, 7 }, { 1807, 7, 33 }, { 4809, -24, 7 }, { 14020, 128 } },
      .gainCurvature = 6, .saturation = { 44, 35 } },
};
// clang-format on

} // namespace

std::span<const AmpHead> getAmpHeads() noexcept
{
    return heads;
}

const AmpHead& getAmpHead (EffectTypeId typeId) noexcept
{
    const auto* const head = std::ranges::find (heads, typeId, &AmpHead::typeId);
    jassert (head != std::end (heads));
    return head != std::end (heads) ? *head : heads[0];
}

} // namespace vyr
