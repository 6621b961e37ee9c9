#include "models/amps/VyrBassSvt.h"
#include "support/ModelPlayer.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

using namespace test;
using enum VyrBassSvt::Row;

constexpr auto bassAmp = EffectTypeId::bassSvt;

TEST (BassAmp, EachControlMovesItsBandByItsAmountWhileItPlays)
{
    const struct
    {
        ModelPlayer::Steps steps;
        double frequency, changeDb;
    } cases[] {
        { { { bassShift, 0 } }, 120.0, -10.0 }, // A shelf is half-way at its corner.
        { { { bassShift, 2 }, { bass, 20 } }, 120.0, 9.0 },
        { { { middle, 0 } }, 200.0, -12.0 },
        { { { midSelect, 2 }, { middle, 20 } }, 3000.0, 12.0 },
        { { { treble, 0 } }, 4000.0, -10.0 },
        { { { gain, 100 } }, 440.0, 6.02 },
        { { { level, 0 } }, 440.0, -20.0 },
    };

    for (const auto& [steps, frequency, changeDb] : cases)
    {
        ModelPlayer player (bassAmp);
        const auto before = player.measureGainDb (frequency, 0.01f);
        player.set (steps);
        EXPECT_NEAR (player.measureGainDb (frequency, 0.01f) - before, changeDb, 0.1) << frequency;
    }
}

TEST (BassAmp, BrightLetsTheTrebleRoundTheGainKnob)
{
    EXPECT_LT (ModelPlayer (bassAmp, { { gain, 0 } }).measureGainDb (4000.0, 0.1f), -100.0);

    ModelPlayer brightOnly (bassAmp, { { gain, 0 }, { bright, 1 } });
    EXPECT_GT (brightOnly.measureGainDb (4000.0, 0.1f), brightOnly.measureGainDb (100.0, 0.1f) + 20.0);
    EXPECT_GT (brightOnly.measureGainDb (4000.0, 0.1f), -20.0);
}

} // namespace
} // namespace vyr
