#include "support/EffectRig.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

using namespace test;
using enum EffectTypeId;

TEST (GuitarEq, TheResponsePassesThroughEverySlider)
{
    constexpr std::pair<const char*, double> bands[] { { "160 Hz", 160 },   { "400 Hz", 400 },   { "800 Hz", 800 },
                                                       { "1.6 kHz", 1600 }, { "3.2 kHz", 3200 }, { "6.4 kHz", 6400 },
                                                       { "12 kHz", 12000 } };
    constexpr int flatStep = 15;
    const EffectRig::Settings level { { "Level (dB)", 17 } };

    // Set from the start, and moved all at once from flat while the EQ plays, which solves over several blocks.
    const auto measureMovedDb = [&] (const EffectRig::Settings& settings, double frequency)
    {
        EffectRig rig (graphEqGuitar, level);
        rig.play (silence (seconds (0.05)));

        for (const auto& [name, step] : settings)
            rig.turn (name, step);

        const auto output = rig.play (sine (frequency, 0.1f, seconds (0.6))).left;
        return levelAtDb (skip (output, seconds (0.3)), frequency) - toDb (0.1f);
    };

    for (const auto& slidersDb : { std::array { 0, 0, 15, 0, 0, 0, -15 },
                                   { 15, 15, 15, 15, 15, 15, 15 },
                                   { 15, -15, 15, -15, 15, -15, 15 },
                                   { 6, 1, -9, -4, 3, 7, 0 } })
    {
        auto settings = level;

        for (size_t i = 0; i < slidersDb.size(); ++i)
            settings[bands[i].first] = flatStep + slidersDb[i];

        for (size_t i = 0; i < slidersDb.size(); ++i)
        {
            EXPECT_NEAR (measureGainDb (graphEqGuitar, settings, bands[i].second), slidersDb[i] - 3.0, 0.1)
                << bands[i].first;
            EXPECT_NEAR (measureMovedDb (settings, bands[i].second), slidersDb[i] - 3.0, 0.1)
                << bands[i].first << ", moved";
        }
    }
}

TEST (UtilityFilters, HaveTheirGainsAtTheirCornersAndEnds)
{
    const struct
    {
        EffectTypeId typeId;
        EffectRig::Settings settings;
        double frequency, gainDb;
    } cases[] {
        { hpf, { { "HPF Fc", 399 } }, 400, -3.0 },
        { hpf, { { "HPF Fc", 399 } }, 100, -24.1 },
        { shelvingHighEqEmphasis, {}, 100, 0.0 },
        { shelvingHighEqEmphasis, {}, 21000, 4.5 },
        { loudness, {}, 100, 0.0 },
        { loudness, { { "Mix", 100 } }, 40, 8.6 - 0.9 },
        { loudness, { { "Mix", 100 } }, 21000, 9.3 - 0.9 },
    };

    for (const auto& [typeId, settings, frequency, gainDb] : cases)
        EXPECT_NEAR (measureGainDb (typeId, settings, frequency), gainDb, 0.15)
            << getName (typeId) << ", " << frequency;
}

TEST (UtilityFilters, LoudnessPlaysItsShelvesTrimAndRoundingWithItsKnobsStill)
{
    // Worked out sample by sample in double precision: a bilinear low pass at the low corner, whose part is lifted, a
    // high shelf at the high corner over that, the trim, and the saturation's rounding x / sqrt (1 + x^2 / 0.49).
    const auto share = [] (double frequency)
    {
        const auto warped = std::tan (std::numbers::pi * frequency / defaultRate);
        return warped / (1.0 + warped);
    };
    const auto gain = [] (double decibels) { return std::pow (10.0, decibels / 20.0); };
    const auto input = noise (0.5f, 4000);

    for (const auto& [mix, saturation] : { std::pair (100, 0), { 100, 1 }, { 37, 1 } })
    {
        const auto output = playThrough (loudness, { { "Mix", mix }, { "Saturation", saturation } }, input);
        const auto position = mix / 100.0;
        const auto lowShare = share (304), highShare = share (3232), lowLift = gain (8.6 * position),
                   highLift = gain (9.3 * position), trim = gain (-0.9 * position);
        double lowState = 0, highState = 0, largest = 0;

        for (size_t i = 0; i < input.size(); ++i)
        {
            const auto lowPass = [] (double x, double cornerShare, double& state)
            {
                const auto change = cornerShare * (x - state);
                const auto y = state + change;
                state = y + change;
                return y;
            };
            const double x = input[i];
            const auto lowLifted = x + (lowLift - 1.0) * lowPass (x, lowShare, lowState);
            const auto lifted =
                trim * (lowLifted + (highLift - 1.0) * (lowLifted - lowPass (lowLifted, highShare, highState)));
            const auto wanted = lifted / std::sqrt (1.0 + saturation * lifted * lifted / 0.49);
            largest = std::max (largest, std::abs (output[i] - wanted));
        }

        // Float samples and gains, within a millionth of full scale.
        EXPECT_LT (largest, 1.0e-6) << "Mix " << mix << ", Saturation " << saturation;
    }
}

TEST (UtilityFilters, DeEmphasisUndoesEmphasis)
{
    const auto input = noise (0.5f, 2000);
    const auto output = playThrough (shelvingHighEqDeEmphasis, {}, playThrough (shelvingHighEqEmphasis, {}, input));
    EXPECT_LT (largestDifference (output, input), 1.0e-4);
}

TEST (UtilityEffects, PlayOnceTheirKnobsHaveGlidedAsOneSetWhereTheyStopped)
{
    // On their way, the knobs tune these in ramps and steps; once there, only an ending off the tuning would be heard.
    for (const auto typeId :
         { gain, volumePedal, shelvingHighEqEmphasis, shelvingHighEqDeEmphasis, hpf, loudness, noiseReduction })
    {
        EffectRig::Settings from, where;

        for (const auto& param : getAllEntries().at (typeId)->getParams())
            if (! param->isInvisible() && param->getKind() != ParamKind::data)
            {
                from[param->getName()] = param->getMaximum() / 4;
                where[param->getName()] = param->getMaximum() - param->getMaximum() / 4;
            }

        EffectRig glided (typeId, from), set (typeId, where);

        for (const auto& [name, step] : where)
            glided.turn (name, step);

        // Longer than a glide and the longest ramp between tunings.
        for (auto* rig : { &glided, &set })
            rig->play (silence (seconds (0.2)));

        const auto input = strum (0.25f, seconds (0.3));
        const auto heard = glided.play (input), wanted = set.play (input);
        EXPECT_EQ (heard.left, wanted.left) << getName (typeId);
        EXPECT_EQ (heard.right, wanted.right) << getName (typeId);
    }
}

} // namespace
} // namespace vyr
