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

} // namespace
} // namespace vyr
