#include "PresetText.h"
#include "support/FactoryPresets.h"
#include "support/HeadlessEngine.h"

#include <gmock/gmock.h>

namespace vyr
{
namespace
{

using namespace test;

constexpr int numCells = res::factoryPresets.size, cellsPerBank = 4;

/** A chord and then four notes up the neck, peaking at -12 dBFS. */
Signal makePhrase (double rate)
{
    constexpr auto peak = 0.251f;
    auto phrase = strum (peak, juce::roundToInt (0.6 * rate), rate);

    for (const auto frequency : { 110.0, 196.0, 293.66, 440.0 })
        std::ranges::copy (pluck (frequency, peak, juce::roundToInt (0.2 * rate), rate), std::back_inserter (phrase));

    return phrase;
}

double getLoudnessDb (const StereoSignal& sound)
{
    return 10.0
           * std::log10 ((std::pow (10.0, rmsDb (sound.left) / 10.0) + std::pow (10.0, rmsDb (sound.right) / 10.0))
                         / 2.0);
}

double getPeakDb (const StereoSignal& sound)
{
    return std::max (peakDb (sound.left), peakDb (sound.right));
}

bool fallsSilent (HeadlessEngine& engine)
{
    constexpr int longestTailSeconds = 20;

    for (int second = 0; second < longestTailSeconds; ++second)
        if (getPeakDb (engine.play (silence (static_cast<int> (engine.sampleRate)))) < -70.0)
            return true;

    return false;
}

using FactoryBank = testing::TestWithParam<int>;

TEST_P (FactoryBank, IsEvenlyLoudAtEveryRateAndFallsSilent)
{
    std::map<int, double> loudnessAtEngineRate;

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        HeadlessEngine engine (rate, 256);
        const auto phrase = makePhrase (rate);

        for (int cell = GetParam() * cellsPerBank; cell < (GetParam() + 1) * cellsPerBank; ++cell)
        {
            const auto preset = loadFactoryPreset (cell);
            SCOPED_TRACE (preset->getName() + " at " + juce::String (rate));

            // By way of an empty chain, or a preset with the same effects would take over the last one's tails.
            engine.load (VyrPresetData::createEmpty());
            engine.load (preset);

            const auto sound = engine.play (phrase);
            const auto loudness = getLoudnessDb (sound);
            EXPECT_NEAR (loudness, -20.0, 3.0);
            EXPECT_LT (getPeakDb (sound), 0.0);
            EXPECT_NEAR (loudness, loudnessAtEngineRate.try_emplace (cell, loudness).first->second, 0.5);
            EXPECT_TRUE (fallsSilent (engine));
        }
    }
}

INSTANTIATE_TEST_SUITE_P (, FactoryBank, testing::Range (0, numCells / cellsPerBank));

TEST (FactoryPresets, ARigRecoversFromSamplesThatAreNoNumbers)
{
    HeadlessEngine engine (48000.0);
    engine.load (loadFactoryPreset (3));

    auto damaged = makePhrase (engine.sampleRate);
    damaged[100] = std::numeric_limits<float>::quiet_NaN();
    damaged[200] = std::numeric_limits<float>::infinity();

    EXPECT_NEAR (getLoudnessDb (engine.play (damaged)), -20.0, 3.0);
}

TEST (FactoryPresets, AreAllDifferentAndTogetherUseEveryVisibleEffect)
{
    std::set<juce::String> names;
    std::set<std::vector<int>> sounds;
    std::set<EffectTypeId> used;

    for (int cell = 0; cell < numCells; ++cell)
    {
        const auto preset = loadFactoryPreset (cell);
        std::vector<int> sound;

        for (const auto& effect : preset->getEffects().getItems (true))
        {
            used.insert (effect->getTypeId());
            sound.push_back (static_cast<int> (effect->getTypeId()));
            std::ranges::transform (effect->getParams(), std::back_inserter (sound), &VyrParamInfo::getStep);
        }

        EXPECT_TRUE (names.insert (preset->getName()).second && sounds.insert (sound).second) << preset->getName();
        EXPECT_TRUE (preset->getDescription().isNotEmpty()) << preset->getName();
    }

    for (const auto& [typeId, entry] : getCatalogue().getEntries())
        EXPECT_TRUE (! entry->isVisible() || used.contains (typeId)) << entry->getName();
}

TEST (PresetText, ReadsDisplayedValuesNotesBranchesAndAssignments)
{
    const auto presets = parsePresetText ("Wide: Two sides.\n"
                                          "    Splitter: A-Pan=-100\n"
                                          "    B> ModDly (off) @2: Time=1/4, Speed=1.5 @3 0.1..3.4\n",
                                          getCatalogue());

    const auto splitter = presets.at (0)->getEffects().items.at (0);
    const auto delay = splitter->getBranches()[1].at (0);

    EXPECT_EQ (splitter->getParamValue (1), 0);
    EXPECT_FALSE (delay->isOn());
    EXPECT_EQ (delay->getParam (0)->getMilliseconds (120), 500);
    EXPECT_EQ (delay->getParamValue (3), 14);
    EXPECT_EQ (delay->getAssignment (AssignmentList::controller, VyrEffectInfo::onOffPosition).key, 1);
    EXPECT_EQ (delay->getAssignment (AssignmentList::automation, 3).key, 2);
    EXPECT_NEAR (delay->getAssignment (AssignmentList::automation, 3).maximum, 1.0 / 3.0, 1.0e-9);
}

TEST (PresetText, RefusesWhatItDoesNotKnowAndNamesTheLine)
{
    for (const juce::String line :
         { "Boster", "Booster: Gian=5", "Booster: Gain=101", "Booster: Gain=loud", "Booster: Gain=",
           "Booster: Gain=1/4", "Booster @9", "Booster: Gain=5-8", "Booster: Gain=5 @1x", "Booster: Gain=5 @1 0..200",
           "ModDly: Time=1/8t", "A> Booster", "Noise Reducer: Mode=Firm", "ModDly: Speed=0.15", "ModDly: Time=2010" })
        EXPECT_THAT ([&] { parsePresetText ("Name: Text\n    " + line, getCatalogue()); },
                     testing::ThrowsMessage<std::runtime_error> (testing::StartsWith ("line 2: ")))
            << line;
}

} // namespace
} // namespace vyr
