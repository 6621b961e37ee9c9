#include "models/AmpToneStackModel.h"
#include "models/VyrEffectDsp.h"
#include "models/amps/AmpSaturationStage.h"
#include "models/amps/BandToneStack.h"
#include "models/amps/BassVoicing.h"
#include "models/amps/ClipperBank.h"
#include "models/amps/HalfBandOversampler.h"
#include "models/amps/MeanClip.h"
#include "models/amps/ParametricFilter.h"
#include "models/amps/PowerStage.h"
#include "models/amps/SectionWave.h"
#include "models/amps/TaperCurve.h"
#include "support/Analysis.h"
#include "support/Loudness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <random>

namespace vyr
{
namespace
{

using namespace test;

TEST (TaperCurve, BendsAndThenRetreatsIntoItsCorner)
{
    // The bent ones are the middles of their Bezier curves: a quarter of each end and half the control point.
    constexpr std::tuple<TaperCurve, double, double> cases[] {
        { { 0.0, 1.0, 0.0 }, 0.5, 0.5 },    { { 0.2, 1.0, 0.0 }, 0.5, 0.6 },       { { 0.0, 1.0, 0.25 }, 0.625, 0.375 },
        { { 0.0, 1.0, -0.5 }, 0.25, 0.75 }, { { 0.0, 1.0, 0.75 }, 0.875, 0.125 },  { { 0.0, 1.0, 0.75 }, 0.4, 0.0 },
        { { 0.0, 1.0, 0.75 }, 1.0, 1.0 },   { { 0.0, 1.0, -0.75 }, 0.125, 0.875 }, { { 0.3, 1.0, 1.0 }, 1.0, 0.3 },
        { { 0.3, 1.0, -1.0 }, 0.01, 1.0 },  { { 0.3, 1.0, -1.0 }, 0.0, 0.3 },
    };

    for (const auto& [curve, position, expected] : cases)
        EXPECT_NEAR (curve.evaluate (position), expected, 1e-12) << curve.curvature << " at " << position;
}

TEST (BassVoicing, InterpolatesItsTable)
{
    const BassVoicing coarse (BassSet::msJCM800), fine (BassSet::fdTwin);

    EXPECT_EQ (coarse.getCoefficients (0.0), (BiquadCoeffs { 0.0131324f, 0, -0.0131324f, 1.8912277f, -0.89244604f }));
    EXPECT_FLOAT_EQ (coarse.getCoefficients (0.2).a1, 1.9299196f + 0.0150497f / 2);
    EXPECT_FLOAT_EQ (coarse.getCoefficients (1.0).a2, -0.96624601f - 0.0010528f);
    EXPECT_EQ (fine.getCoefficients (0.0).b0, 0.0f);
    EXPECT_FLOAT_EQ (fine.getCoefficients (0.01).a2, 0.55966967f / 2);
}

TEST (BassVoicing, ACircuitGivesTheSameBandAsTheTableOfThatCircuit)
{
    constexpr auto loading = 1e6 / (1e6 + 125e3); // by half the treble potentiometer

    for (const auto bass : { 0.0, 0.32, 1.0 })
    {
        const auto designed = BassNetwork { 22e-9, 22e-9, 33e3, 1e6 }.design (bass, 25e3, defaultRate);
        const auto listed = BassVoicing (BassSet::msJCM800).getCoefficients (bass);
        EXPECT_NEAR (designed.b0 * loading, listed.b0, 1e-5);
        EXPECT_NEAR (designed.a2, listed.a2, 1e-3);
    }
}

/** The power stage without tables or polyphase filters, which feeds back the output of the given number of steps
    before. */
Signal playPlainPowerStage (const Signal& input, const PowerStage::LowPass& taps, PowerStage::Settings settings,
                            size_t feedbackSteps = 3)
{
    constexpr auto rate = 4 * defaultRate;
    const auto set = ! settings.hardCurve ? 0 : settings.tightFilter ? 2 : 1;
    const auto boost = std::pow (10.0, std::array { 0.3, 0.125, 0.15 }[set]);
    const auto cut = std::pow (10.0, std::array { 0.275, 0.125, 0.15 }[set]), q = set == 0 ? 0.2 : 0.15;

    const auto makePeak = [] (double frequency, double zeros, double poles)
    {
        return [=, k = std::tan (std::numbers::pi * frequency / rate), w1 = 0.0, w2 = 0.0] (double x) mutable
        {
            const auto middle = 2 * (k * k - 1);
            const auto w = (x - middle * w1 - (1 - poles * k + k * k) * w2) / (1 + poles * k + k * k);
            const auto y = (1 + zeros * k + k * k) * w + middle * w1 + (1 - zeros * k + k * k) * w2;
            w2 = std::exchange (w1, w);
            return y;
        };
    };

    const auto pole = [] (double omega)
    { return 2 - std::cos (omega / rate) - std::sqrt (std::pow (2 - std::cos (omega / rate), 2) - 1); };

    auto low = makePeak (70, boost / 1.75, 1 / 1.75), high = makePeak (150, 1 / q, cut / q);
    std::vector<double> outputs (feedbackSteps); // the newest first
    double smoothed = 0, lastSag = 0, highPassed = 0;
    Signal output (input.size() + taps.size());

    for (size_t n = 0; n < 4 * input.size(); ++n)
    {
        auto z = 0.0;

        for (auto tap = n % 4; tap < taps.size() && tap <= n; tap += 4)
            z += 12 * settings.drive * taps[tap] * input[(n - tap) / 4];

        const auto fed = outputs.back() * 0.065113001;
        smoothed = (smoothed - fed) * pole (1884.9) + fed;
        const auto sag = (smoothed - fed) * 0.82664001 + fed;
        highPassed = (pole (18849) + 1) / 2 * (sag - std::exchange (lastSag, sag)) + pole (18849) * highPassed;
        z -= ! settings.sag ? 0.0 : settings.tightFilter ? highPassed : sag;

        const auto y = std::clamp (high (low (PowerStage::transferCurve (z, settings.hardCurve))), -1.0, 1.0);
        std::shift_right (outputs.begin(), outputs.end(), 1);
        outputs.front() = y;

        for (auto tap = 3 - n % 4; tap < taps.size(); tap += 4)
            output[(n + tap) / 4] += static_cast<float> (0.5 * taps[tap] * y);
    }

    output.resize (input.size());
    return output;
}

TEST (PowerStage, AgreesWithItsPlainForm)
{
    // Lopsided, so that a filter that runs backwards shows.
    constexpr OversamplingTaps taps { .02, .1, .2, .3, .35, .3, .25, .2, .15, .1, .08, .05, 0, -.02, -.03, -.01 };
    const auto input = sweep (30.0, 8000.0, 0.9f, 4000);

    // With the taps as they are, and with a low-pass designed from them, every other time.
    for (int switches = 0; switches < 8; ++switches)
    {
        const PowerStage::Settings settings { (switches & 1) != 0, (switches & 2) != 0, (switches & 4) != 0,
                                              switches < 6 ? 0.1 : 1.0 };
        const auto corner = switches % 2 == 0 ? 0.0 : 0.39;
        PowerStage stage (taps, corner, defaultRate);
        stage.setSettings (settings);
        std::vector<double> samples (input.begin(), input.end());
        std::minstd_rand random (static_cast<unsigned> (switches + 1));

        // In blocks of random lengths, one sample long too, since the stage keeps its memories apart within a block.
        for (size_t start = 0; start < samples.size();)
        {
            const auto length = std::min (samples.size() - start, size_t { 1 } + random() % 64);
            stage.process (std::span (samples).subspan (start, length));
            start += length;
        }

        const Signal output (samples.begin(), samples.end());
        const auto plain = playPlainPowerStage (input, PowerStage::designLowPass (taps, corner), settings);
        EXPECT_LT (largestDifference (output, plain), 2e-5) << switches;
    }
}

TEST (PowerStage, KeepsTheTopOfTheBandAndStopsItsImages)
{
    // The designed low-pass, on the way in and on the way out, against what its taps give in closed form.
    constexpr OversamplingTaps taps { .02, .1, .2, .3, .35, .3, .25, .2, .15, .1, .08, .05, 0, -.02, -.03, -.01 };
    const auto corner = 17000.0 / defaultRate;
    const auto lowPass = PowerStage::designLowPass (taps, corner);
    const auto gainDb = [&] (double hertz)
    {
        std::complex<double> sum;

        for (size_t tap = 0; tap < lowPass.size(); ++tap)
            sum += lowPass[tap]
                   * std::polar (1.0, -2.0 * std::numbers::pi * hertz * static_cast<double> (tap)
                                          / (oversamplingFactor * defaultRate));

        return toDb (std::abs (sum) / std::accumulate (taps.begin(), taps.end(), 0.0));
    };

    for (const auto& [hertz, most, least] : { std::tuple { 1000.0, 0.05, -0.05 },
                                              { 8000.0, 0.05, -0.05 },
                                              { 12000.0, 0.05, -0.2 },
                                              { 14000.0, 0.0, -1.0 },
                                              { 16000.0, 0.0, -4.0 } })
    {
        EXPECT_LT (gainDb (hertz), most) << hertz;
        EXPECT_GT (gainDb (hertz), least) << hertz;
    }

    // Where the images of the band lie, and from where the curve's harmonics would fold back into it.
    for (auto hertz = defaultRate - 20000.0; hertz <= 2.0 * defaultRate; hertz += 25.0)
        ASSERT_LT (gainDb (hertz), -70.0) << hertz;

    // Quiet sines at 14 and 10 kHz, where the load is flat, go through the whole stage as the low-pass's two passes
    // have them.
    constexpr PowerStage::Settings quiet { false, false, false, 0.1 };
    const auto amplitude = static_cast<float> (std::pow (10.0, -60.0 / 20.0));
    const auto play = [&] (double hertz)
    {
        PowerStage stage (taps, corner, defaultRate);
        stage.setSettings (quiet);
        const auto input = sine (hertz, amplitude, 8192);
        std::vector<double> samples (input.begin(), input.end());
        stage.process (samples);
        return Signal (samples.begin() + 4096, samples.end());
    };
    const auto high = rmsDb (play (14000.0)), low = rmsDb (play (10000.0));
    EXPECT_NEAR (high - low, 2.0 * (gainDb (14000.0) - gainDb (10000.0)), 0.2);
}

TEST (PowerStage, SagsAsWhenItFedBackItsLastOutput)
{
    // The loop feeds back the output of three steps before, for speed. Against the loop that feeds back the last,
    // through a low-pass that keeps the top of the band, a chord driven hard keeps every octave within 0.1 dB, and
    // the top one, 8-16 kHz, within 0.15 dB.
    constexpr OversamplingTaps taps { .02, .1, .2, .3, .35, .3, .25, .2, .15, .1, .08, .05, 0, -.02, -.03, -.01 };
    const auto input = strum (0.9f, 44100);

    for (const auto hardCurve : { false, true })
    {
        for (const auto tight : { false, true })
        {
            const PowerStage::Settings settings { hardCurve, tight, true, 1.0 };
            const auto lowPass = PowerStage::designLowPass (taps, 0.39);
            const auto fedBackLast = playPlainPowerStage (input, lowPass, settings, 1);
            const auto fedBackThird = playPlainPowerStage (input, lowPass, settings);
            const auto lastLevels = octaveLevelsDb (fedBackLast, fedBackLast, defaultRate);
            const auto thirdLevels = octaveLevelsDb (fedBackThird, fedBackThird, defaultRate);

            for (size_t octave = 0; octave < lastLevels.size(); ++octave)
                EXPECT_NEAR (thirdLevels[octave], lastLevels[octave], octave + 1 < lastLevels.size() ? 0.1 : 0.15)
                    << hardCurve << tight << " octave " << octave;

            EXPECT_NEAR (rmsDb (fedBackThird), rmsDb (fedBackLast), 0.05) << hardCurve << tight;
        }
    }
}

/** A low-pass at four times the rate that keeps the band up to some 5 kHz and stops everything that would fold into it:
    a sinc in a Blackman window, scaled to the given sum. */
OversamplingTaps makeClipperTaps (double sum)
{
    OversamplingTaps taps;
    auto total = 0.0;

    for (size_t tap = 0; tap < taps.size(); ++tap)
    {
        const auto t = static_cast<double> (tap) - 7.5;
        const auto angle = std::numbers::pi * t / 8.5;
        const auto window = 0.42 + 0.5 * std::cos (angle) + 0.08 * std::cos (2.0 * angle);
        taps[tap] = window * std::sin (std::numbers::pi * t / 8.0) / (std::numbers::pi * t / 8.0);
        total += taps[tap];
    }

    for (auto& tap : taps)
        tap *= sum / total;

    return taps;
}

/** Raises a signal fourfold and lowers it again, both through the polyphase forms and by the filter's plain sum,
    with lopsided taps, so that a phase or a tap taken in the wrong order shows. */
template <size_t samplesLong>
void expectPolyphaseFormsLikeTheirPlainSums()
{
    LowPassTaps<samplesLong> taps;

    for (size_t tap = 0; tap < taps.size(); ++tap)
        taps[tap] = std::sin (0.37 * static_cast<double> (tap) + 0.2) / static_cast<double> (tap + 3);

    const auto input = noise (0.8f, 512);
    BasicInterpolator<samplesLong> interpolator (taps);
    BasicDecimator<samplesLong> decimator (taps);
    std::vector<double> raised, expectedRaised (oversamplingFactor * input.size());
    Signal lowered;

    for (size_t n = 0; n < expectedRaised.size(); ++n)
        for (auto tap = n % oversamplingFactor; tap < taps.size() && tap <= n; tap += oversamplingFactor)
            expectedRaised[n] += taps[tap] * input[(n - tap) / oversamplingFactor];

    for (const auto x : input)
    {
        const auto phases = interpolator.process (x);
        raised.insert (raised.end(), phases.begin(), phases.end());
        lowered.push_back (static_cast<float> (decimator.process (phases)));
    }

    for (size_t n = 0; n < raised.size(); ++n)
        ASSERT_NEAR (raised[n], expectedRaised[n], 1e-12) << samplesLong << " at " << n;

    for (size_t n = 0; n < input.size(); ++n)
    {
        // Output n sums the taps over the raised values up to the last of sample n.
        auto expected = 0.0;

        for (size_t tap = 0; tap < taps.size() && tap <= oversamplingFactor * n + 3; ++tap)
            expected += taps[tap] * raised[oversamplingFactor * n + 3 - tap];

        ASSERT_NEAR (lowered[n], expected, 1e-5) << samplesLong << " at " << n;
    }
}

TEST (Oversampling, ThePolyphaseFormsGiveTheFiltersPlainSumsAtEveryLength)
{
    expectPolyphaseFormsLikeTheirPlainSums<4>();
    expectPolyphaseFormsLikeTheirPlainSums<8>();
    expectPolyphaseFormsLikeTheirPlainSums<16>();
}

/** The clipper as its curve alone would sample it at four times the rate. */
Signal playPlainClipper (const Signal& input, double gain)
{
    Interpolator interpolator (makeClipperTaps (4.0));
    Decimator decimator (makeClipperTaps (1.0));
    Signal output;

    for (const auto x : input)
    {
        auto branches = interpolator.process (x);

        for (auto& value : branches)
            value = ClipperBank::curve (std::clamp (value, -1.0, 1.0) * gain);

        output.push_back (static_cast<float> (std::clamp (decimator.process (branches), -1.0, 1.0)));
    }

    return output;
}

/** The clipper with the mean of its curve between each two values worked out by the midpoint rule. */
Signal playMeanClipper (const Signal& input, double gain)
{
    Interpolator interpolator (makeClipperTaps (4.0));
    Decimator decimator (makeClipperTaps (1.0));
    Signal output;
    auto previous = 0.0;

    for (const auto x : input)
    {
        auto branches = interpolator.process (x);

        for (auto& value : branches)
        {
            constexpr int slices = 2000;
            const auto driven = std::clamp (value, -1.0, 1.0) * gain;
            auto sum = 0.0;

            for (int i = 0; i < slices; ++i)
                sum += ClipperBank::curve (previous + (driven - previous) * (i + 0.5) / slices);

            value = sum / slices;
            previous = driven;
        }

        output.push_back (static_cast<float> (std::clamp (decimator.process (branches), -1.0, 1.0)));
    }

    return output;
}

Signal playClipper (const Signal& input, double gain)
{
    ClipperBank bank (makeClipperTaps (4.0), makeClipperTaps (1.0));
    auto output = input;

    for (auto& sample : output)
        sample = static_cast<float> (bank.process (sample, gain));

    return output;
}

TEST (ClipperBank, AgreesWithItsCurveWhereThatIsSmoothAndFoldsLessBackWhereItIsAStep)
{
    // Gently driven, the mean between two values is the curve half a value late.
    const auto gentle = sine (55.0, 0.02f, 8192);
    EXPECT_LT (largestDifference (playClipper (gentle, 32.0), playPlainClipper (gentle, 32.0)), 2e-3);

    // Its shortcuts through the parabola and along the flats give the mean too, at every drive.
    const auto chord = strum (0.5f, 2048);

    for (const auto gain : { 1.0, 32.0, 4096.0 })
        EXPECT_LT (largestDifference (playClipper (chord, gain), playMeanClipper (chord, gain)), 1e-5) << gain;

    // Driven as a head turned up, into a high E.
    const auto note = sine (2637.0, 0.25f, 32768);
    const auto aliasesDb = [] (const Signal& output) { return offHarmonicDb (skip (output, 8192), 2637.0); };
    EXPECT_LT (aliasesDb (playClipper (note, 4096.0)), aliasesDb (playPlainClipper (note, 4096.0)) - 6.0);
}

TEST (ClipperBank, GivesTheSameSamplesWithItsFourBranchesAtOnce)
{
    // Values on the flats, on the parabola, across both and on the corners between, and some that no input gives.
    auto input = strum (0.9f, 4096);
    const float hostile[] { 0.0f,    1.0f / 32, -1.0f / 32, 1.0f,      -1.0f, 1.0e-7f, -1.0e-7f,
                            1.0e30f, -1.0e30f,  INFINITY,   -INFINITY, NAN,   0.03f,   0.0f };
    input.insert (input.begin() + 300, std::begin (hostile), std::end (hostile));

    for (const auto gain : { 0.5, 1.0, 32.0, 4096.0 })
    {
        ClipperBank oneByOne (makeClipperTaps (4.0), makeClipperTaps (1.0)), atOnce = oneByOne;

        for (size_t i = 0; i < input.size(); ++i)
        {
            const auto expected = oneByOne.process (input[i], gain), actual = atOnce.processAtOnce (input[i], gain);
            ASSERT_EQ (std::bit_cast<std::uint64_t> (actual), std::bit_cast<std::uint64_t> (expected))
                << gain << " at " << i;
        }
    }
}

/** A tone stack's block form against its samples one at a time, bit for bit, in blocks of random lengths, while its
    knobs stand and while they ramp. */
template <typename ToneStack>
void expectToneStackBlocksLikeSamples (ToneStack stack)
{
    auto plain = stack;
    const auto signal = noise (0.9f, 4096);
    std::vector<double> input (signal.begin(), signal.end()), expected = input;
    std::minstd_rand random (3);

    for (size_t start = 0; start < input.size();)
    {
        const auto length = std::min (input.size() - start, 1 + random() % 100);

        if (start > 2000)
        {
            const auto knob = static_cast<double> (random() % 11) / 10.0;

            if constexpr (std::is_same_v<ToneStack, AmpToneStackModel>)
            {
                // Ramps that end within the block, and ramps that run on into the next.
                const auto rampLength = static_cast<int> (1 + random() % (2 * length));
                plain.rampToKnobs ({ knob, 1.0 - knob, knob }, rampLength);
                stack.rampToKnobs ({ knob, 1.0 - knob, knob }, rampLength);
            }
            else
            {
                plain.setKnobs ({ knob, 1.0 - knob, knob });
                stack.setKnobs ({ knob, 1.0 - knob, knob });
            }
        }

        for (auto& x : std::span (expected).subspan (start, length))
            x = plain.processSample (x);

        stack.process (std::span (input).subspan (start, length));
        start += length;
    }

    ASSERT_GT (*std::ranges::max_element (expected), 0.1);

    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_EQ (std::bit_cast<std::uint64_t> (input[i]), std::bit_cast<std::uint64_t> (expected[i])) << i;
}

TEST (ToneStack, GivesTheSameSamplesInBlocksAsOneAtATime)
{
    expectToneStackBlocksLikeSamples (AmpToneStackModel (20, 44100.0));
    expectToneStackBlocksLikeSamples (BandToneStack (ComponentTone { 25e3, 250e3 }, 44100.0));
}

/** Raises the rate, bends the raised block as a clipper would, and lowers it, in blocks of random lengths; once with
    JUCE's own oversampler and once with ours. */
template <typename Sample, typename Oversampler>
void expectOversamplerLikeJuce (size_t numDoublings, OversamplingQuality quality)
{
    const auto input = noise (0.8f, 8192);
    juce::dsp::Oversampling<Sample> juceRate (1, numDoublings,
                                              juce::dsp::Oversampling<Sample>::filterHalfBandPolyphaseIIR,
                                              quality == OversamplingQuality::maximum);
    juceRate.initProcessing (Oversampler::maxBlockLength);
    Oversampler ownRate;
    std::vector<Sample> expected (input.begin(), input.end()), actual = expected;
    std::minstd_rand random (7);

    for (size_t start = 0; start < input.size();)
    {
        const auto length = std::min (input.size() - start, 1 + random() % Oversampler::maxBlockLength);
        const auto bend = [] (Sample x) { return std::tanh (Sample (3) * x); };

        Sample* channels[] { expected.data() + start };
        juce::dsp::AudioBlock<Sample> block (channels, 1, length);
        const auto raised = juceRate.processSamplesUp (block);
        std::ranges::transform (std::span (raised.getChannelPointer (0), raised.getNumSamples()),
                                raised.getChannelPointer (0), bend);
        juceRate.processSamplesDown (block);

        const auto piece = std::span (actual).subspan (start, length);
        const auto ownRaised = ownRate.processUp (piece);
        ASSERT_EQ (ownRaised.size(), length << numDoublings);
        std::ranges::transform (ownRaised, ownRaised.begin(), bend);
        ownRate.processDown (piece);

        start += length;
    }

    EXPECT_GT (*std::ranges::max_element (expected), Sample (0.5));
    EXPECT_EQ (actual, expected) << numDoublings << " doublings";
}

TEST (HalfBandOversampler, GivesTheSamplesOfJucesOversampler)
{
    // Both take the same steps in the same order, and the build fuses no products, so they agree to the bit. The
    // heads double their rate with the usual filters; the drives quadruple it with the steeper ones.
    using enum OversamplingQuality;
    expectOversamplerLikeJuce<double, HalfBandOversampler<double>> (1, usual);
    expectOversamplerLikeJuce<float, HalfBandOversampler<float>> (1, usual);
    expectOversamplerLikeJuce<float, HalfBandOversampler<float, 0, maximum>> (1, maximum);
    expectOversamplerLikeJuce<double, QuadrupleOversampler<double, usual>> (2, usual);
    expectOversamplerLikeJuce<float, QuadrupleOversampler<float, maximum>> (2, maximum);
}

/** Through the first count sections of a wave. */
template <typename Wave, typename Sample>
void processThrough (Wave& wave, size_t count, std::span<Sample> samples)
{
    [&]<size_t... numbers> (std::index_sequence<numbers...>)
    {
        ((count == numbers + 1 ? wave.template process<numbers + 1> (samples) : void()), ...);
    }
    (std::make_index_sequence<Wave::maxSections>());
}

TEST (SectionWave, GivesTheSamplesOfItsSectionsInARowInBlocksOfAnyLength)
{
    // Loud peaks that drive each other's clips, with a section left out between them, and other peaks halfway.
    const auto peak = [] (float hertz, float gainDb, float q)
    { return VyrEffectDsp::calcPeakCoeffs (hertz, gainDb, q, 88200.0); };
    const std::array<BiquadCoeffs, 4> firstSet { peak (120.0f, 12.0f, 0.7f), BiquadCoeffs {},
                                                 peak (2500.0f, 15.0f, 2.0f), peak (8000.0f, 9.0f, 1.2f) };
    const std::array<BiquadCoeffs, 4> secondSet { peak (700.0f, -6.0f, 1.0f), peak (300.0f, 18.0f, 0.5f),
                                                  peak (5000.0f, 6.0f, 3.0f), peak (40.0f, 12.0f, 1.0f) };

    for (size_t count = 1; count <= 4; ++count)
    {
        SCOPED_TRACE (count);
        std::array<BiquadCoeffs, 4> first, second;
        first.fill (BiquadCoeffs {});
        second.fill (BiquadCoeffs {});
        std::copy_n (firstSet.begin(), count, first.begin());
        std::copy_n (secondSet.begin(), count, second.begin());

        // Clipped, the sections of a head's output stage, which may change while it plays.
        SectionWave<SectionOutput::clipped> clipped;
        std::array<FilterSection<2, Headroom::clipped>, 4> plainClipped;
        size_t plainUsed = 0;

        const auto setBoth = [&] (const std::array<BiquadCoeffs, 4>& coefficients)
        {
            plainUsed = 0;

            for (const auto& c : coefficients)
                if (c != BiquadCoeffs {})
                    plainClipped[plainUsed++].setCoefficients (c);

            EXPECT_EQ (clipped.setCoefficients (coefficients), plainUsed);
        };

        // Plain and rounded to floats between sections, on floats, as the band limit and the equaliser.
        SectionWave<SectionOutput::plain> plain;
        SectionWave<SectionOutput::roundedToFloat> rounded;
        std::array<FilterSection<2>, 4> plainSections;

        for (size_t k = 0; k < count; ++k)
        {
            plainSections[k].setCoefficients (secondSet[k]);
            plain.take (k, plainSections[k]);
            rounded.take (k, plainSections[k]);
        }

        auto plainRounded = plainSections;
        const auto plainInUse = std::span (plainSections).first (count);

        setBoth (first);
        std::mt19937 random (static_cast<unsigned> (count));
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        std::uniform_int_distribution<size_t> lengths (0, 64);

        for (int block = 0; block < 200; ++block)
        {
            if (block == 100)
                setBoth (second);

            std::vector<double> samples (lengths (random));
            std::ranges::generate (samples, [&] { return noise (random); });
            auto expected = samples;

            for (auto& x : expected)
                for (size_t n = 0; n < plainUsed; ++n)
                    x = plainClipped[n].process (x);

            processThrough (clipped, plainUsed, std::span (samples));
            ASSERT_EQ (samples, expected) << "clipped, block " << block;

            std::vector<float> floats (samples.size());
            std::ranges::transform (samples, floats.begin(), [] (double x) { return static_cast<float> (x); });
            auto expectedPlain = floats, expectedRounded = floats, actualPlain = floats, actualRounded = floats;

            for (auto& x : expectedPlain)
                x = static_cast<float> (processInSeries (plainInUse, x));

            for (auto& x : expectedRounded)
                for (size_t n = 0; n < count; ++n)
                    x = static_cast<float> (plainRounded[n].process (x));

            processThrough (plain, count, std::span (actualPlain));
            processThrough (rounded, count, std::span (actualRounded));
            ASSERT_EQ (actualPlain, expectedPlain) << "plain, block " << block;
            ASSERT_EQ (actualRounded, expectedRounded) << "rounded, block " << block;
        }
    }
}

TEST (SectionWave, KeepsTheSectionsBeforeThoseItIsGivenAndTheMemoriesOfThoseItLeavesOut)
{
    // A high-pass in front, as a head's input has, and two voicing sections behind it, of which the first is left
    // out for a while: the one behind it then takes its place and the memories of the first, and when it comes back
    // it goes on from those, as a row of sections set from the first on, whose unused last memories are put aside.
    const auto peak = [] (float hertz, float gainDb)
    { return VyrEffectDsp::calcPeakCoeffs (hertz, gainDb, 1.0f, 44100.0); };
    constexpr auto pole = 0.99f;
    const BiquadCoeffs highPass { (1.0f + pole) / 2.0f, -(1.0f + pole) / 2.0f, 0.0f, pole, 0.0f };
    const std::array<BiquadCoeffs, 2> both { peak (300.0f, 15.0f), peak (2000.0f, 12.0f) },
        second { BiquadCoeffs {}, both[1] };

    SectionWave<SectionOutput::clipped> wave;
    wave.setCoefficients (0, { highPass.b0, highPass.b1, 0.0, highPass.a1, 0.0 });

    FilterSection<1, Headroom::clipped> plainHighPass;
    plainHighPass.setCoefficients (highPass);
    std::array<FilterSection<2, Headroom::clipped>, 2> plain;
    size_t used = 0;

    const auto setBoth = [&] (const std::array<BiquadCoeffs, 2>& coefficients)
    {
        used = 0;

        for (const auto& c : coefficients)
            if (c != BiquadCoeffs {})
                plain[used++].setCoefficients (c);

        EXPECT_EQ (wave.setCoefficients (coefficients, 1), 1 + used);
    };

    std::mt19937 random (3);
    std::uniform_real_distribution<double> noise (-0.5, 0.5);

    for (int block = 0; block < 90; ++block)
    {
        if (block % 30 == 0)
            setBoth (block == 30 ? second : both);

        std::vector<double> samples (1 + static_cast<size_t> (block % 37));
        std::ranges::generate (samples, [&] { return noise (random); });
        auto expected = samples;

        const auto inUse = std::span (plain).first (used);

        for (auto& x : expected)
            x = processInSeries (inUse, plainHighPass.process (x));

        processThrough (wave, 1 + used, std::span (samples));
        ASSERT_EQ (samples, expected) << "block " << block;
    }
}

TEST (MeanClip, GivesTheMeanOfTheClippedLineBetweenTwoValues)
{
    constexpr struct
    {
        double from, to, limit;
    } steps[] {
        { 0.2, 0.6, 1.0 }, { 0.5, 3.0, 1.0 }, { -4.0, 4.0, 1.0 }, { 2.0, 1.5, 1.0 },
        { 0.3, 0.3, 1.0 }, { 1.2, 1.2, 1.0 }, { 0.1, 0.9, 0.5 },  { -2.0, -0.1, 0.25 },
    };

    for (const auto& step : steps)
    {
        // The mean by the midpoint rule, over a million slices of the line.
        constexpr int slices = 1 << 20;
        auto sum = 0.0;

        for (int i = 0; i < slices; ++i)
        {
            const auto x = step.from + (step.to - step.from) * (i + 0.5) / slices;
            sum += std::clamp (x, -step.limit, step.limit);
        }

        MeanClip clip;
        clip.process (step.from, step.limit, 1.0 / step.limit);
        EXPECT_NEAR (clip.process (step.to, step.limit, 1.0 / step.limit), sum / slices, 1e-9)
            << step.from << " to " << step.to;
    }
}

TEST (TriangleMeanClip, GivesTheMeanOfTheClipOverEveryBlendOfThreeValues)
{
    // Beyond the limit on either side, across it, wholly inside, and the first and last value so close that their
    // difference alone would lose the mean, with the middle one apart or with all three together.
    constexpr struct
    {
        double oldest, middle, newest, limit;
    } cases[] {
        { 0.2, 0.6, -0.4, 1.0 },   { 0.5, 3.0, 2.0, 1.0 },    { -4.0, 4.0, -1.5, 1.0 },      { 1.5, 2.5, 3.5, 1.0 },
        { -3.0, -2.0, -5.0, 1.0 }, { 0.9, 1.4, 0.7, 1.0 },    { 2.0, 0.5, 2.0 + 1e-7, 1.0 }, { 1.2, 1.2, 1.2, 1.0 },
        { 0.1, 0.9, 0.6, 0.5 },    { -2.0, -0.1, 0.3, 0.25 }, { 1.0, 1.0 + 1e-7, 3.0, 1.0 },
    };

    for (const auto& c : cases)
    {
        // The mean over the triangle of blends, each equally likely, by the centroids of its N * N equal parts.
        constexpr int n = 1000;
        const auto clipped = [&] (double a, double b)
        { return std::clamp (c.newest * a + c.middle * b + c.oldest * (1.0 - a - b), -c.limit, c.limit); };
        auto sum = 0.0;

        for (int i = 0; i < n; ++i)
        {
            for (int j = 0; i + j < n; ++j)
            {
                sum += clipped ((i + 1.0 / 3.0) / n, (j + 1.0 / 3.0) / n);

                if (i + j < n - 1)
                    sum += clipped ((i + 2.0 / 3.0) / n, (j + 2.0 / 3.0) / n);
            }
        }

        TriangleMeanClip clip;
        clip.process (c.oldest, c.limit, 1.0 / c.limit);
        clip.process (c.middle, c.limit, 1.0 / c.limit);
        EXPECT_NEAR (clip.process (c.newest, c.limit, 1.0 / c.limit), sum / (n * n), 1e-6)
            << c.oldest << ", " << c.middle << ", " << c.newest;
    }
}

TEST (MeanClip, BothClipsGiveTheSameSamplesFourAtATime)
{
    // Stretches that stay inside the limits, where four go at once, between swells that pass them, and a NaN in a
    // quiet stretch, which a clip's test of four must not let pass for a value inside: a negative one, whose bits
    // the one-at-a-time form does not give back.
    std::vector<double> input (4000);
    std::mt19937 random (7);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);

    for (size_t n = 0; n < input.size(); ++n)
        input[n] = noise (random) * (0.6 + 1.2 * std::max (0.0, std::sin (static_cast<double> (n) / 150.0)));

    input[601] = -std::numeric_limits<double>::quiet_NaN();

    MeanClip plain, atOnce;
    auto expected = input, actual = input;

    for (auto& x : expected)
        x = plain.process (x);

    // In blocks whose lengths leave some values over for the one-at-a-time form.
    for (size_t start = 0, length = 1; start < actual.size(); start += length, length = (length * 7 + 3) % 61)
        atOnce.process (std::span (actual).subspan (start, std::min (length, actual.size() - start)));

    // Each pair of values with its own limit and gain, as the output knob's ramp gives them.
    TriangleMeanClip plainTriangle, triangleAtOnce;
    auto expectedTriangle = input, actualTriangle = input;
    const auto gainAt = [] (size_t n) { return 0.8 + static_cast<double> (n / 2 % 300) / 200.0; };

    for (size_t n = 0; n < input.size(); ++n)
    {
        const auto gain = gainAt (n), reciprocal = gain > 1.0 ? gain : 1.0;
        expectedTriangle[n] = gain * plainTriangle.process (input[n], 1.0 / reciprocal, reciprocal);
    }

    for (size_t n = 0; n < input.size(); n += 4)
    {
        FourValues values, limits, reciprocals, gains;

        for (size_t lane = 0; lane < 4; ++lane)
        {
            values[lane] = input[n + lane];
            gains[lane] = gainAt (n + lane);
            reciprocals[lane] = gains[lane] > 1.0 ? gains[lane] : 1.0;
            limits[lane] = 1.0 / reciprocals[lane];
        }

        triangleAtOnce.process (values, limits, reciprocals, gains);

        for (size_t lane = 0; lane < 4; ++lane)
            actualTriangle[n + lane] = values[lane];
    }

    // NaN is never equal to itself, so the samples are compared by their bits.
    const auto bits = [] (const std::vector<double>& values)
    {
        std::vector<std::uint64_t> words (values.size());
        std::ranges::transform (values, words.begin(), [] (double x) { return std::bit_cast<std::uint64_t> (x); });
        return words;
    };

    EXPECT_EQ (bits (actual), bits (expected));
    EXPECT_EQ (bits (actualTriangle), bits (expectedTriangle));
    EXPECT_NE (actual, input);
}

TEST (AmpSaturationStage, RoundsPeaksOffUnlessItsAmountIsNegligible)
{
    const Signal input { 0.25f, 0.25f, -0.25f, 8.0f };

    const auto saturate = [&input] (float amount)
    {
        AmpSaturationStage stage;
        stage.setInputScale (1.0f);
        stage.setAmount (amount);
        auto output = input;
        stage.process (output.data(), 4);
        return output;
    };

    EXPECT_EQ (saturate (0.009f), input);

    // By hand: 0.25 is bent to 0.2421875 and rounded to 0.4257202, and -0.25 to -0.2265625 and -0.4017944.
    EXPECT_LT (largestDifference (saturate (1.0f), Signal { 0.701278f, 0.644425f, -0.546846f, 1.0f }), 1e-5);
}

/** The saturation stage a sample at a time, without its dither, which stays under the last bit of a float. */
Signal playPlainSaturation (const Signal& input, double scale, float amount, bool averaging)
{
    const auto order = juce::roundToInt ((1.0 - amount) * 9.0 + 1.0);
    const auto mean = [averaging] (double x, double& last)
    {
        const auto before = std::exchange (last, x);
        return averaging ? (x + before) / 2 : x;
    };

    double lastIn = 0, lastRounded = 0, lastMean = 0;
    Signal output;

    for (const auto sample : input)
    {
        const auto x = std::clamp (mean (sample * scale, lastIn), -1.0, 1.0) / order;
        const auto bent = (x - 0.25 * std::abs (x) * x * (1 - std::copysign (std::sqrt (std::abs (x)), x))) * order;
        const auto rounded = bent * (1 + 1.0 / order) - bent * std::pow (std::abs (bent), order) / order;

        const auto y = mean (rounded, lastRounded);
        const auto fall = lastMean - y;
        const auto edge = 1 + 0.5 * std::copysign (std::sqrt (std::abs (fall)), fall);
        const auto z = mean (y, lastMean);
        output.push_back (
            static_cast<float> (std::clamp ((z - std::abs (z) * z * edge / (order + 1)) / 0.52, -1.0, 1.0)));
    }

    return output;
}

TEST (AmpSaturationStage, AgreesWithItsPlainFormInBlocksOfAnyLength)
{
    // Loud enough to clip, in blocks longer than the pieces that the stage works through at once, and shorter.
    const auto input = noise (1.5f, 4000);

    for (const auto& [amount, rate] : { std::pair { 0.3f, 44100.0 }, { 1.0f, 44100.0 }, { 0.62f, 96000.0 } })
    {
        AmpSaturationStage stage;
        stage.setSampleRate (rate);
        stage.setInputScale (0.8f);
        stage.setAmount (amount);
        auto output = input;
        std::minstd_rand random (5);

        for (size_t start = 0; start < output.size();)
        {
            const auto length = std::min (output.size() - start, size_t { 1 } + random() % 300);
            stage.process (output.data() + start, static_cast<int> (length));
            start += length;
        }

        EXPECT_LT (largestDifference (output, playPlainSaturation (input, 0.8, amount, rate > 50000.0)), 1e-6)
            << amount << " at " << rate;
    }
}

double measureFilterDb (ParametricFilter& filter, double frequency)
{
    auto signal = sine (frequency, 1.0f, 16384);
    filter.process (signal.data(), 16384);
    return levelAtDb (skip (signal, 8192), frequency);
}

TEST (ParametricFilter, EachTypeHasItsResponse)
{
    using enum ParametricFilter::Type;

    // dB at 100 Hz and at the filter's 1000 Hz, for a Q of 2 and a gain of 12 dB
    constexpr std::tuple<ParametricFilter::Type, double, double> cases[] {
        { firstOrderLowPass, 0, -3 },
        { firstOrderHighPass, -20, -3 },
        { lowPass, 0, -3 },
        { highPass, -40, -3 },
        { bandPass, -26, 0 },
        { peak, 0, 12 },
        { lowShelf, 12, 6 },
        { highShelf, 0, 6 },
        { allPass, 0, 0 },
        { ParametricFilter::Type { 12 }, 0, 0 },
    };

    for (const auto& [type, below, at] : cases)
    {
        ParametricFilter filter (type, 1000.0f, 2.0f, 12.0f);
        filter.prepare (defaultRate);
        EXPECT_NEAR (measureFilterDb (filter, 100.0), below, 0.1) << static_cast<int> (type);
        EXPECT_NEAR (measureFilterDb (filter, 1000.0), at, 0.1) << static_cast<int> (type);
    }

    ParametricFilter notched (notch, 500.0f);
    notched.setFrequency (1000.0f);
    EXPECT_LT (measureFilterDb (notched, 1000.0), -80.0);
}

TEST (ParametricFilter, RestartsOnlyForARealChangeAndSurvivesImpossibleSettings)
{
    ParametricFilter filter (ParametricFilter::Type::peak, 1000.0f, 5.0f);
    EXPECT_TRUE (filter.isNeutral());

    const auto ringsAfterGain = [&filter] (float gainDb)
    {
        filter.setGain (6.0f);
        float samples[] { 1.0f, 0.0f };
        filter.process (samples, 1);
        filter.setGain (gainDb);
        filter.process (samples + 1, 1);
        return samples[1] != 0.0f;
    };

    EXPECT_TRUE (ringsAfterGain (6.0f));
    EXPECT_FALSE (ringsAfterGain (6.5f));

    for (const auto& [frequency, q] : { std::pair { 30000.0f, 1.0f }, { 0.0f, 1.0f }, { 1000.0f, 0.0f } })
    {
        filter.setFrequency (frequency);
        filter.setQ (q);
        EXPECT_LT (std::abs (measureFilterDb (filter, 440.0)), 7.0) << frequency;
    }
}

TEST (ParametricFilter, InSeriesGivesWhatEachFilterGivesInTurnAndKeepsItsMemoryBetweenBlocks)
{
    using enum ParametricFilter::Type;

    // Four of them, with a neutral peak between them that is left out, and all five; the order holds.
    for (const auto middleGainDb : { 0.0f, 6.0f })
    {
        SCOPED_TRACE (middleGainDb);

        const auto makeFilters = [middleGainDb]
        {
            return std::array<ParametricFilter, 5> { { { lowShelf, 90.0f, 0.7f, 4.0f },
                                                       { peak, 700.0f, 1.5f, middleGainDb },
                                                       { peak, 2500.0f, 3.0f, -9.0f },
                                                       { lowPass, 6000.0f },
                                                       { highShelf, 9000.0f, 0.7f, 5.0f } } };
        };

        auto inTurn = makeFilters(), inSeries = makeFilters();

        for (auto* filters : { &inTurn, &inSeries })
            for (auto& filter : *filters)
                filter.prepare (defaultRate);

        const auto input = noise (0.5f, 4000);

        const auto expected = processInRandomBlocks (input, 200,
                                                     [&inTurn] (float* samples, int length)
                                                     {
                                                         for (auto& filter : inTurn)
                                                             if (! filter.isNeutral())
                                                                 filter.process (samples, length);
                                                     });
        const auto actual = processInRandomBlocks (input, 200,
                                                   [&inSeries] (float* samples, int length)
                                                   { ParametricFilter::processInSeries (inSeries, samples, length); });

        EXPECT_EQ (actual, expected);
        EXPECT_GT (largestDifference (actual, input), 0.1);
    }
}

} // namespace
} // namespace vyr
