#include "models/GlidingEffect.h"
#include "support/Analysis.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

/** Notes where its knobs are at each retuning, and after how many samples. */
class TracingModel final : public GlidingEffect
{
public:
    struct Retuning
    {
        size_t at;
        double level, tone;
    };

    static constexpr ParamDefRow rows[] { { "Level", 0.0f, 1.0f, 0.0f }, { "Tone", -10.0f, 10.0f, 0.0f } };

    TracingModel() : GlidingEffect (EffectTypeId::none, test::defaultRate, Channels::mono, rows)
    {
        retunings.reserve (100000);
        prepare (test::defaultRate, 64);
        retunings.clear();
    }

    /** In blocks of the given lengths, turning the knobs before each as the function says. */
    template <typename Turn>
    void play (const std::vector<int>& lengths, Turn&& turn)
    {
        std::vector<float> block (64);
        auto* const channel = block.data();

        for (size_t number = 0; number < lengths.size(); ++number)
        {
            turn (*this, number);
            process ({}, &channel, &channel, lengths[number]);
        }
    }

    /** The largest move of each knob from one retuning to the next, as a share of its range. */
    std::pair<double, double> findLargestMoves() const
    {
        std::pair<double, double> largest;

        for (size_t i = 1; i < retunings.size(); ++i)
        {
            largest.first = std::max (largest.first, std::abs (retunings[i].level - retunings[i - 1].level));
            largest.second = std::max (largest.second, std::abs (retunings[i].tone - retunings[i - 1].tone) / 20.0);
        }

        return largest;
    }

    std::vector<Retuning> retunings;

private:
    void applyKnobs() noexcept override { retunings.push_back ({ played, getKnob (0), getKnob (1) }); }
    void render (std::span<float> left, std::span<float>) noexcept override { played += left.size(); }

    size_t played = 0;
};

/** The old form retuned at every sample of a glide, which takes 50 ms from end to end. The ramps count in single
    precision and make up for their rounding in their last step. */
constexpr double glideStep = 1.0 / 2205.0, rounding = 0.02;

using Turn = std::function<void (TracingModel&, size_t block)>;

/** Blocks of 64 samples over 1.6 seconds; the host moves the level through its range in one. */
const std::vector<int> blocks (1100, 64);
const Turn sweep = [] (TracingModel& model, size_t block)
{ model.setParameter (0, static_cast<float> (block) / 689.0f); };

TEST (GlidingEffect, RetunesAtEverySampleOfAGlideFromEndToEnd)
{
    TracingModel model;
    model.play (blocks,
                [] (TracingModel& m, size_t block)
                {
                    if (block == 0)
                        m.setParameter (0, 1.0f);
                });

    ASSERT_EQ (model.retunings.size(), 2205u);
    EXPECT_EQ (model.retunings.front().at, 0u);
    EXPECT_EQ (model.retunings.back().at, 2204u);
    EXPECT_NEAR (model.findLargestMoves().first, glideStep, glideStep * rounding);
    EXPECT_EQ (model.retunings.back().level, 1.0);
}

TEST (GlidingEffect, RetunesASlowSweepSeldomButNeverMovesAKnobFurtherThanOneSampleOfAGlide)
{
    const std::pair<const char*, Turn> cases[] {
        { "level swept", sweep },
        { "level swept and tone jumped",
          [] (TracingModel& m, size_t block)
          {
              sweep (m, block);
              if (block == 300)
                  m.setParameter (1, 10.0f);
          } },
        { "level nudged now and then",
          [] (TracingModel& m, size_t block)
          {
              if (block % 100 == 0)
                  m.setParameter (0, static_cast<float> (block) / 1000.0f);
          } },
    };

    for (const auto& [name, turn] : cases)
    {
        SCOPED_TRACE (name);
        TracingModel model, plain;
        plain.setRetuningEverySample (true);
        model.play (blocks, turn);
        plain.play (blocks, turn);

        const auto [level, tone] = model.findLargestMoves();
        EXPECT_LE (level, glideStep * (1.0 + rounding));
        EXPECT_LE (tone, glideStep * (1.0 + rounding));
        EXPECT_EQ (model.retunings.back().level, plain.retunings.back().level);
        EXPECT_EQ (model.retunings.back().tone, plain.retunings.back().tone);
        EXPECT_LT (model.retunings.size() * 8, plain.retunings.size());
    }
}

TEST (GlidingEffect, RetunesAtTheSameSamplesWhateverTheBlockLengths)
{
    // One small move, which glides slowly, and no new targets afterwards.
    const auto nudge = [] (TracingModel& m, size_t block)
    {
        if (block == 0)
            m.setParameter (0, 0.05f);
    };

    TracingModel even, uneven;
    even.play (std::vector (50, 64), nudge);
    uneven.play (test::randomBlockLengths (3200, 64), nudge);

    ASSERT_EQ (even.retunings.size(), uneven.retunings.size());

    // A ramp that skips several samples at once rounds differently from one that goes one by one.
    for (size_t i = 0; i < even.retunings.size(); ++i)
    {
        EXPECT_EQ (even.retunings[i].at, uneven.retunings[i].at);
        EXPECT_NEAR (even.retunings[i].level, uneven.retunings[i].level, 1.0e-6);
    }
}

/** A model that ramps to its tunings over the longest pieces, noting where its knob is at each tuning and where the
    ramp takes it. */
class RampingModel final : public GlidingEffect
{
public:
    struct Tuning
    {
        size_t at, length;
        double level, ahead;
    };

    RampingModel() : GlidingEffect (EffectTypeId::none, test::defaultRate, Channels::mono, TracingModel::rows)
    {
        rampToTunings (longestRetuning);
        tunings.reserve (100000);
        prepare (test::defaultRate, 64);
        tunings.clear();
    }

    /** In blocks of 64 samples, with the host setting the level before each as the function says. */
    void play (size_t numBlocks, const std::function<void (RampingModel&, size_t block)>& turn)
    {
        std::vector<float> block (64);
        auto* const channel = block.data();

        for (size_t number = 0; number < numBlocks; ++number)
        {
            turn (*this, number);
            process ({}, &channel, &channel, 64);
        }
    }

    /** The furthest that the knob has been from the line that a ramp followed, at the tuning that ended the ramp. */
    double findLargestMiss() const
    {
        double largest = 0.0;

        for (size_t i = 1; i < tunings.size(); ++i)
        {
            const auto& [at, length, level, ahead] = tunings[i - 1];
            const auto along = static_cast<double> (tunings[i].at - at) / static_cast<double> (length);
            largest = std::max (largest, std::abs (level + (ahead - level) * along - tunings[i].level));
        }

        return largest;
    }

    std::vector<Tuning> tunings;

private:
    void applyKnobs() noexcept override
    {
        tunings.push_back ({ played, getRampLength(), getKnob (0), getKnobAhead (0) });
    }

    void render (std::span<float> left, std::span<float>) noexcept override { played += left.size(); }

    size_t played = 0;
};

TEST (GlidingEffect, RampsOnThroughAHostsValueEveryBlockWhileTheKnobStaysWithinAGlideStepOfTheRamp)
{
    const std::pair<const char*, std::function<void (RampingModel&, size_t)>> cases[] {
        { "swept up and down in 1 s each way",
          [] (RampingModel& m, size_t block)
          {
              const auto turn = static_cast<float> (block % 1378) / 689.0f;
              m.setParameter (0, std::min (turn, 2.0f - turn));
          } },
        { "swept in 4 s in steps of a hundredth",
          [] (RampingModel& m, size_t block) { m.setParameter (0, std::floor (block / 27.56f) / 100.0f); } },
    };

    for (const auto& [name, turn] : cases)
    {
        SCOPED_TRACE (name);
        RampingModel model, plain;
        plain.setRetuningEverySample (true);
        model.play (2756, turn);
        plain.play (2756, turn);

        EXPECT_LE (model.findLargestMiss(), glideStep * (1.0 + rounding));
        EXPECT_LT (model.tunings.size() * 3, size_t { 2756 });

        // The knob itself goes the same way in both.
        const auto& last = model.tunings.back();
        const auto there = std::ranges::find_if (plain.tunings, [&] (const auto& t) { return t.at == last.at; });
        ASSERT_NE (there, plain.tunings.end());
        EXPECT_NEAR (last.level, there->level, 1.0e-6);
    }
}

TEST (GlidingEffect, RetunesARampingModelAtOnceForAJumpFromEndToEnd)
{
    RampingModel model;
    model.play (100,
                [] (RampingModel& m, size_t block)
                {
                    // A slow sweep, which keeps a ramp under way, and then a jump.
                    m.setParameter (0, block < 50 ? static_cast<float> (block) / 2000.0f : 1.0f);
                });

    const auto jumped = std::ranges::find_if (model.tunings, [] (const auto& t) { return t.at >= 50 * 64; });
    ASSERT_NE (jumped, model.tunings.end());
    EXPECT_EQ (jumped->at, 50u * 64u);
    EXPECT_LE (model.findLargestMiss(), glideStep * (1.0 + rounding));
}

} // namespace
} // namespace vyr
