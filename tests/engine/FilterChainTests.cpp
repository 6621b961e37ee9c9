#include "engine/ChainRig.h"
#include "engine/CreateFilter.h"
#include "support/Presets.h"

#include <gmock/gmock.h>

namespace vyr
{
namespace
{

using test::constant, test::makeChain, test::makeScaler, test::play;

VyrFilterChain buildChain (const EffectList& effects)
{
    FilterList filters;

    for (const auto& effect : effects)
        filters.push_back (createFilter (*effect, { test::defaultRate, defaultTempo }));

    return makeChain (filters);
}

TEST (FilterChain, RunsItsElementsInSeriesAndFeedsMonoModelsTheMix)
{
    const auto switchedOff = makeScaler (9.0f);
    switchedOff->setOn (false, false);

    const std::tuple<FilterList, float, float> cases[] {
        { {}, 1.0f, 3.0f },
        { { switchedOff }, 1.0f, 3.0f },
        { { makeScaler (2.0f), switchedOff, makeScaler (-1.0f) }, -2.0f, -6.0f },
        { { makeScaler (2.0f), makeScaler (3.0f, 1) }, 12.0f, 12.0f },
        { { std::make_shared<VyrFilter> (static_cast<EffectTypeId> (0x777700), test::defaultRate) }, 2.0f, 2.0f },
    };

    for (const auto& [filters, left, right] : cases)
    {
        auto chain = makeChain (filters);
        const auto input = constant (1.0f, 3.0f, 10);
        EXPECT_EQ (play (chain, input), constant (left, right, 10)) << "in place";

        auto output = constant (0.0f, 0.0f, 10);
        chain.process ({ {},
                         input.left.data(),
                         input.right.data(),
                         input.left.data(),
                         output.left.data(),
                         output.right.data(),
                         10 });
        EXPECT_EQ (output, constant (left, right, 10));
    }

    EXPECT_EQ (dynamic_cast<test::Scaler&> (switchedOff->getModel()).samplesProcessed, 0);
}

TEST (FilterChain, BypassFadesLinearlyIn50Milliseconds)
{
    constexpr size_t fadeLength = 2400;
    const auto filter = makeScaler (3.0f);
    auto chain = makeChain ({ filter }, 48000.0);

    for (const auto& [on, from, to] : { std::tuple { false, 3.0, 1.0 }, { true, 1.0, 3.0 } })
    {
        filter->setOn (on, true);
        EXPECT_EQ (play (chain, constant (1.0f, -1.0f, 1)).left[0], from);

        const auto output = play (chain, constant (1.0f, -1.0f, 2 * fadeLength));

        for (size_t i = 0; i < output.left.size(); ++i)
        {
            ASSERT_NEAR (output.left[i], std::lerp (from, to, std::min ((i + 1.0) / fadeLength, 1.0)), 1.0e-6) << i;
            ASSERT_EQ (output.right[i], -output.left[i]);
        }
    }
}

TEST (FilterChain, SwitchingDuringAFadeDoesNotClick)
{
    const auto filter = makeScaler (-1.0f);
    auto chain = makeChain ({ filter });
    test::Signal output;

    for (const size_t length : { 700, 300, 1500, 3000 })
    {
        filter->setOn (! filter->isOn(), true);
        std::ranges::copy (play (chain, constant (1.0f, 1.0f, length)).left, std::back_inserter (output));
    }

    EXPECT_LT (test::largestStep (output), 0.001);
    EXPECT_EQ (output.back(), -1.0f);
}

TEST (FilterChain, IsBuiltFromAPresetInItsFlattenedOrder)
{
    const auto preset = test::makeRichPreset();
    const auto effects = preset->getEffects().getItems (true);

    auto chain = buildChain (preset->getEffects().items);
    const auto filters = chain.collectFilters();

    ASSERT_EQ (test::getTypeIds (filters), test::getTypeIds (effects));
    EXPECT_FALSE (filters[0]->isOn());
    EXPECT_EQ (filters[3]->getCurrentStep (2, ParamKind::number), 100);
    EXPECT_EQ (filters[4]->getModel().getParameterData(), effects[4]->getParam (0)->getData());

    const auto input = test::strum (0.25f, 4000);
    EXPECT_TRUE (test::allFinite (play (chain, { input, input }).left));
}

TEST (FilterChain, OnlyTypesBranchesAndImpulsesAreStructure)
{
    const auto isDifferentAfter = [] (auto edit)
    {
        const auto preset = test::makeRichPreset();
        const auto chain = buildChain (preset->getEffects().items);
        edit (preset->getEffects().items, preset->getEffects().getItems (true));
        return chain.isStructureDifferent (preset->getEffects().items);
    };

    EXPECT_FALSE (isDifferentAfter ([] (auto&, auto all) { all[5]->setParamValue (0, 1); }));
    EXPECT_FALSE (isDifferentAfter ([] (auto&, auto all) { all[5]->setOn (false); }));
    EXPECT_TRUE (isDifferentAfter ([] (auto& top, auto) { top.pop_back(); }));
    EXPECT_TRUE (isDifferentAfter ([] (auto& top, auto) { std::swap (top[0], top[2]); }));
    EXPECT_TRUE (isDifferentAfter ([] (auto&, auto all) { all[3]->getBranches()[1].clear(); }));
    EXPECT_TRUE (isDifferentAfter ([] (auto&, auto all) { all[4]->getParam (0)->setData (nullptr); }));
}

TEST (FilterChain, NoImpulseHashLooksLikeAChangeOfStructure)
{
    // These names cover negative hashes, and those whose bits are not a number when read as a float.
    std::set<int> classes;

    for (int i = 0; classes.size() < 4; ++i)
    {
        const auto block = test::makeBlock (juce::String (i) + " closed back");

        if (! classes.insert (2 * std::isnan (std::bit_cast<float> (block->getHash())) + (block->getHash() < 0)).second)
            continue;

        const EffectList effects { test::makeImpulseLoader (block), test::makeImpulseLoader (nullptr) };
        EXPECT_FALSE (buildChain (effects).isStructureDifferent (effects)) << block->getHash();
    }
}

} // namespace
} // namespace vyr
