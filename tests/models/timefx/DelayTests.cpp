#include "models/timefx/DelayLine.h"
#include "support/EffectRig.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

using namespace test;
using enum EffectTypeId;

double findPeakMs (Samples samples)
{
    const auto peak = std::ranges::max_element (samples, {}, [] (float x) { return std::abs (x); });
    return static_cast<double> (peak - samples.begin()) * 1000.0 / defaultRate;
}

TEST (DelayLine, InterpolatesAQuadraticExactlyAtSeveralDelaysAtOnceAcrossTheBuffersEnd)
{
    // The cubic through four samples follows a quadratic exactly, so the expected values are the quadratic's own.
    // A line of 12 samples takes 16: the four samples of some of the delays straddle the buffer's end.
    const auto quadratic = [] (double n) { return 0.25 * n * n - 3.0 * n + 1.0; };
    DelayLine first, second;
    first.reset (12.0);
    second.reset (12.0);

    for (int n = 0; n < 45; ++n)
    {
        first.write (static_cast<float> (quadratic (n)));
        second.write (static_cast<float> (-quadratic (n)));

        // The last sample written is n, at a delay of 1.
        for (const auto delay : { 2.0, 2.5, 3.25, 7.75, 9.0, 10.9 })
        {
            if (delay + 2.0 > n + 1.0)
                continue;

            const auto taps = DelayLine::interpolate<4> (
                { &first, &second, &first, &second }, DelayLanes<4>::Delays { delay, delay, delay + 0.5, delay + 1.0 });
            const auto at = [&] (double d) { return quadratic (n + 1 - d); };
            const std::array expected { at (delay), -at (delay), at (delay + 0.5), -at (delay + 1.0) };

            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR (taps[k], expected[k], 1e-4) << "sample " << n << ", delay " << delay << ", tap " << k;

            EXPECT_EQ (first.interpolate (delay), taps[0]);
            EXPECT_EQ (DelayLine::interpolate<2> ({ &first, &second }, DelayLanes<2>::Delays { delay + 0.5, delay }),
                       (std::array { taps[2], taps[1] }));
        }
    }
}

TEST (ModDelay, RepeatsOnTimeInMillisecondsAndInNotes)
{
    const auto& time = *getAllEntries().at (modDelay)->getParam (0);
    const auto quarterNote = time.getMaximum() - time.getTempoKind() + 1 + time.getQuarterNoteIndex();

    const struct
    {
        int step, tempo;
        double milliseconds;
    } cases[] { { 0, 120, 3.0 },
                { 454, 120, 457.0 },
                { 1997, 120, 2000.0 },
                { quarterNote, 120, 500.0 },
                { quarterNote, 96, 625.0 } };

    // The slowest modulation swings furthest.
    for (const auto speed : { 0, 15 })
    {
        for (const auto& [step, tempo, milliseconds] : cases)
        {
            EffectRig rig (modDelay, { { "Time", step }, { "Speed", speed }, { "Mix", 100 } }, tempo);
            const auto echoes = rig.play (impulse (seconds (2.1)));
            EXPECT_NEAR (findPeakMs (echoes.left), milliseconds, 1.0);
            EXPECT_NEAR (findPeakMs (echoes.right), milliseconds, 1.0);
        }
    }
}

TEST (ModDelay, ANewTimeArrivesWhilePlayingAndTheChannelsStayApart)
{
    EffectRig rig (modDelay, { { "Mix", 100 } });
    rig.turn ("Time", 297);
    rig.play (silence (100));
    rig.turn ("Time", 97);
    rig.play (silence (seconds (0.11)));

    const auto echoes = rig.play ({ impulse (seconds (0.5)), silence (seconds (0.5)) });
    EXPECT_NEAR (findPeakMs (echoes.left), 100.0, 1.0);
    EXPECT_EQ (peakDb (echoes.right), silenceDb);
}

TEST (ModDelay, FullFeedbackHoldsOnButNeverRunsAway)
{
    for (const auto step : { 0, 97 })
    {
        EffectRig rig (modDelay, { { "Time", step }, { "Feedback", 100 }, { "Tone", 100 }, { "Mix", 100 } });

        // The note fits both loops, so it would pile up.
        EXPECT_LT (peakDb (rig.play (sine (1000, 1.0f, seconds (3.0))).left), 9.0);

        const auto first = rmsDb (rig.play (silence (seconds (1.0))).left);
        EXPECT_GT (first, -25.0);
        EXPECT_LT (rmsDb (rig.play (silence (seconds (1.0))).left), first - 1.0);
    }
}

} // namespace
} // namespace vyr
