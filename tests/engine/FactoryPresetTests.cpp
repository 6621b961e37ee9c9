#include "PresetText.h"
#include "support/FactoryPresets.h"
#include "support/HeadlessEngine.h"
#include "support/PlayedPhrase.h"
#include "support/PlayingFigures.h"
#include "support/RealTakes.h"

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

/** The presets are voiced for a DI peaking at -8.6 dBFS with a pickup's hiss at -66 dBFS. */
constexpr auto diPeakDb = -8.6, hissDb = -66.0;

/** The loudness that the presets are levelled to on that DI, in LUFS, which their median lies within a few tenths
    of, and how far each may be from it. */
constexpr auto loudness = -23.5, loudnessSpread = 4.0;

/** The phrase of a DI with its hiss, and long enough after its last note for an echo or a reverb to die away. */
struct Playing
{
    explicit Playing (double rate)
    {
        dry = playPhrase (static_cast<float> (std::pow (10.0, diPeakDb / 20.0)), rate);
        dry.samples.resize (dry.samples.size() + static_cast<size_t> (tailSeconds * rate));
        noisy = dry.samples;
        std::ranges::transform (noisy, hiss (hissDb, static_cast<int> (noisy.size())), noisy.begin(), std::plus {});
    }

    static constexpr auto tailSeconds = 6.0;
    PlayedPhrase dry;
    Signal noisy;
};

/** The 4-8 kHz octave, in energy against the loudest octave. Nine real heads played into four real close-miked
    cabinets keep it at -15.5 to -8.8 dB on a real DI (median -11.7): the median of the presets with an amplifier may
    lie no lower than the darkest of them. Any such preset keeps it over -30 dB, under which a blanket lies over the
    amplifier, and under -2 dB, over which it turns harsh. */
constexpr auto medianOctave4kDb = -15.5, ampOctave4kDb = -30.0, brightestAmpOctave4kDb = -2.0;

/** The 8-16 kHz octave, where the same real heads into the same cabinets keep -42.2 to -30.2 dB (median -35.9). The
    median of the presets with an amplifier may lie no lower than the guitar's own top on the phrase, some 40 dB under
    its loudest octave: a cabinet takes off more there than a clean head adds. Over -17 dB any preset turns fizzy. */
constexpr auto medianOctave8kDb = -40.0, brightestOctave8kDb = -17.0;

StereoSignal play (HeadlessEngine& engine, const std::shared_ptr<VyrPresetData>& preset, const Signal& input)
{
    // By way of an empty chain, or a preset with the same effects would take over the last one's tails.
    engine.load (VyrPresetData::createEmpty());
    engine.load (preset);
    return engine.play (input);
}

/** The take at 48 kHz, played once for every test that wants it. */
const Playing& getPlaying()
{
    static const Playing playing (48000.0);
    return playing;
}

/** The fewest windows of playing over which the reducers' hold on it is judged: a second of the phrase. */
constexpr auto minPlayingWindows = 100;

/** How far the noisy take through a preset falls under the playing of the same preset without its noise reducers,
    over the windows of playing.
*/
Shortfall getShortfall (HeadlessEngine& engine, const VyrPresetData& preset, const StereoSignal& sound)
{
    const auto& playing = getPlaying();
    const auto without = withoutNoiseReducers (preset);
    const auto clean = play (engine, without, playing.dry.samples), bypassed = play (engine, without, playing.noisy);
    return shortfallOfPlaying (playing.dry.samples, { clean.left, clean.right }, { bypassed.left, bypassed.right },
                               { sound.left, sound.right }, static_cast<size_t> (playing.dry.lastNoteDied),
                               engine.sampleRate);
}

using FactoryBank = testing::TestWithParam<int>;

TEST_P (FactoryBank, IsEvenlyLoudOnRealPlayingAndQuietAfterIt)
{
    constexpr auto rate = 48000.0;
    const auto& playing = getPlaying();
    HeadlessEngine engine (rate, 256);

    for (int cell = GetParam() * cellsPerBank; cell < (GetParam() + 1) * cellsPerBank; ++cell)
    {
        const auto preset = loadFactoryPreset (cell);
        SCOPED_TRACE (preset->getName());

        const auto clean = play (engine, preset, playing.dry.samples);
        const auto dry = measurePlaying (clean.left, clean.right, playing.dry.lastNoteDied, rate);
        EXPECT_NEAR (dry.loudness, loudness, loudnessSpread);
        EXPECT_LT (std::max (dry.leftPeakDb, dry.rightPeakDb), -0.5);

        if (hasAmplifier (*preset))
        {
            EXPECT_GT (dry.octave4kDb, ampOctave4kDb) << "a blanket over the amplifier";
        }

        // Half a second after the preset's own output has died, echoes and reverbs and all, the hiss is gone too.
        const auto died = findOutputDied (clean.left, clean.right, playing.dry.lastNoteDied, dry.playingDb, rate);
        ASSERT_GE (died, 0) << "the output never dies";
        ASSERT_LT (died + juce::roundToInt ((gapDelaySeconds + gapSeconds) * rate), std::ssize (playing.noisy))
            << "the output dies too late to measure the gap";

        const auto sound = play (engine, preset, playing.noisy);
        const auto noisy = measurePlaying (sound.left, sound.right, playing.dry.lastNoteDied, rate, died);
        EXPECT_LT (noisy.gapDb, std::min (-60.0, noisy.playingDb - 30.0)) << "the gap after the output has died";

        // The reducers take the hiss away and leave the playing alone, its tails too.
        const auto shortfall = getShortfall (engine, *preset, sound);
        ASSERT_GE (shortfall.windows, minPlayingWindows);
        EXPECT_LT (shortfall.meanDb, 0.5);
        EXPECT_LT (shortfall.worstDb, 3.0);
    }
}

TEST_P (FactoryBank, IsAsLoudAtEveryRateAndFallsSilent)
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

            engine.load (VyrPresetData::createEmpty());
            engine.load (preset);

            const auto level = getLoudnessDb (engine.play (phrase));
            EXPECT_NEAR (level, loudnessAtEngineRate.try_emplace (cell, level).first->second, 0.5);
            EXPECT_TRUE (fallsSilent (engine));
        }
    }
}

INSTANTIATE_TEST_SUITE_P (, FactoryBank, testing::Range (0, numCells / cellsPerBank));

/** The playing that the presets are levelled on: the phrase with a player's touch, as sparse as a real DI, and each
    of Debian's guitar takes, which are far denser; all peak where the DI does. */
PlayedPhrase getLevellingInput (const std::string& name, double rate)
{
    if (name == "phrase")
        return playPhrase (static_cast<float> (std::pow (10.0, diPeakDb / 20.0)), rate, Touch::player);

    const auto file = realTakesFolder.getChildFile (name);

    if (! file.existsAsFile())
        throw std::runtime_error (file.getFullPathName().toStdString() + " is missing: scripts/setup installs it");

    const auto samples = withPeak (readTake (file, rate), diPeakDb);
    return { samples, findTakeDied (samples, rate) };
}

/** However soft or dense the playing, every preset stands within a few LU of the presets' median, the cleans as loud
    as the driven ones, and none reaches full scale. */
constexpr auto fromMedianLu = 4.0, highestPeakDb = -0.5;

using FactoryLevels = testing::TestWithParam<std::string>;

TEST_P (FactoryLevels, StandNearTheirMedianLoudnessAndUnderFullScale)
{
    constexpr auto rate = 48000.0;
    auto input = getLevellingInput (GetParam(), rate);
    const auto played = static_cast<size_t> (input.lastNoteDied);
    input.samples.resize (played + static_cast<size_t> (rate));
    HeadlessEngine engine (rate, 256);
    std::vector<std::pair<juce::String, double>> loudnesses;

    for (int cell = 0; cell < numCells; ++cell)
    {
        const auto preset = loadFactoryPreset (cell);
        const auto sound = play (engine, preset, input.samples);
        loudnesses.emplace_back (preset->getName(), integratedLoudness (Samples (sound.left).first (played),
                                                                        Samples (sound.right).first (played), rate));
        EXPECT_LT (std::max (peakDb (sound.left), peakDb (sound.right)), highestPeakDb) << preset->getName();
    }

    auto sorted = loudnesses;
    std::ranges::sort (sorted, {}, &std::pair<juce::String, double>::second);
    const auto median = (sorted[sorted.size() / 2 - 1].second + sorted[sorted.size() / 2].second) / 2.0;

    for (const auto& [name, loudness] : loudnesses)
        EXPECT_NEAR (loudness, median, fromMedianLu) << name;
}

INSTANTIATE_TEST_SUITE_P (
    , FactoryLevels, testing::Values ("phrase", realTakeNames[0], realTakeNames[1], realTakeNames[2], realTakeNames[3]),
    [] (const testing::TestParamInfo<std::string>& test)
    { return juce::File::createLegalFileName (test.param).upToFirstOccurrenceOf (".", false, false).toStdString(); });

TEST (FactoryPresets, AReducerThatEatsThePlayingIsCaught)
{
    // Flat out and hard, a high-gain preset's reducer shuts on the hiss it amplifies, which stands within a few dB of
    // the playing's tails: it takes them away with the hiss.
    HeadlessEngine engine (48000.0, 256);
    auto cell = 0;

    while (loadFactoryPreset (cell)->getName() != "Buzzsaw")
        ASSERT_LT (++cell, numCells);

    const auto preset = loadFactoryPreset (cell);
    const auto effects = preset->getEffects().getItems (true);
    const auto reducer = std::ranges::find (effects, EffectTypeId::noiseReduction,
                                            [] (const auto& effect) { return effect->getTypeId(); });
    ASSERT_NE (reducer, effects.end());
    (*reducer)->setParamValue (0, 100);
    (*reducer)->setParamValue (1, 1);

    const auto shortfall = getShortfall (engine, *preset, play (engine, preset, getPlaying().noisy));
    EXPECT_GE (shortfall.windows, minPlayingWindows);
    EXPECT_GT (shortfall.meanDb, 0.5);
}

TEST (FactoryPresets, KeepTheTrebleOfRealGearOnRealPlaying)
{
    constexpr auto rate = 48000.0;
    const auto playing = playPhrase (static_cast<float> (std::pow (10.0, diPeakDb / 20.0)), rate, Touch::player);
    const auto played = static_cast<size_t> (playing.lastNoteDied);
    HeadlessEngine engine (rate, 256);
    std::vector<double> octaves4k, octaves8k;

    for (int cell = 0; cell < numCells; ++cell)
    {
        const auto preset = loadFactoryPreset (cell);
        const auto sound = play (engine, preset, playing.samples);
        const auto octaves =
            octaveLevelsDb (Samples (sound.left).first (played), Samples (sound.right).first (played), rate);
        EXPECT_LT (octaves[numOctaves - 1], brightestOctave8kDb) << preset->getName();

        if (hasAmplifier (*preset))
        {
            EXPECT_LT (octaves[numOctaves - 2], brightestAmpOctave4kDb) << preset->getName();
            octaves4k.push_back (octaves[numOctaves - 2]);
            octaves8k.push_back (octaves[numOctaves - 1]);
        }
    }

    const auto median = [] (std::vector<double>& values)
    {
        std::ranges::nth_element (values, values.begin() + std::ssize (values) / 2);
        return values[values.size() / 2];
    };

    EXPECT_GT (median (octaves4k), medianOctave4kDb);
    EXPECT_GT (median (octaves8k), medianOctave8kDb);
}

TEST (FactoryPresets, ARigRecoversFromSamplesThatAreNoNumbers)
{
    HeadlessEngine engine (48000.0);
    engine.load (loadFactoryPreset (3));
    const auto phrase = makePhrase (engine.sampleRate);
    const auto undamaged = getLoudnessDb (engine.play (phrase));

    auto damaged = phrase;
    damaged[100] = std::numeric_limits<float>::quiet_NaN();
    damaged[200] = std::numeric_limits<float>::infinity();

    engine.load (VyrPresetData::createEmpty());
    engine.load (loadFactoryPreset (3));
    EXPECT_NEAR (getLoudnessDb (engine.play (damaged)), undamaged, 3.0);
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
