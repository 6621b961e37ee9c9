#include "dsp/MultiBandEQ.h"

#include "support/Analysis.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <thread>

namespace cmn
{
namespace
{
using test::Signal;

struct CountingListener : MultiBandEQ::Listener
{
    void bandsReset (MultiBandEQ*) override { ++resets; }
    void bandsChanged (MultiBandEQ*) override { ++changes; }

    int resets = 0, changes = 0;
};

/** Plays the same signal on three channels. */
std::array<Signal, 3> run (MultiBandEQ& eq, const Signal& signal)
{
    std::array signals { signal, signal, signal };
    float* const channels[] { signals[0].data(), signals[1].data(), signals[2].data() };
    juce::AudioBuffer<float> buffer (channels, 3, int (signal.size()));
    eq.process (buffer);
    return signals;
}

std::vector<double> getFrequencies (const MultiBandEQ& eq)
{
    std::vector<double> frequencies;

    for (auto band = 0; band < eq.getNumBands(); ++band)
        frequencies.push_back (eq.getBandFrequency (band));

    return frequencies;
}

void load (MultiBandEQ& eq, const juce::String& state)
{
    eq.loadState (*juce::parseXML ("<parent>" + state + "</parent>"));
}

TEST (MultiBandEQ, HasTenBandsOnlyWhenTheStandardLayoutIsAskedForTen)
{
    const std::vector<double> six { 40, 150, 1200, 3000, 5000, 12000 };
    EXPECT_EQ (MultiBandEQ (0).getNumBands(), 0);
    EXPECT_EQ (getFrequencies (MultiBandEQ (7)), six);

    MultiBandEQ eq (10);
    eq.resetBands (MultiBandEQ::standardLayout, 0, false);
    EXPECT_EQ (getFrequencies (eq), (std::vector<double> { 30, 60, 120, 240, 480, 945, 1875, 3750, 7500, 15000 }));
    eq.resetBands (2, 10, false);
    EXPECT_EQ (getFrequencies (eq), six);
}

TEST (MultiBandEQ, FiltersTwoChannelsWhileItIsActive)
{
    MultiBandEQ eq (10);
    eq.setBandGain (5, 9.0);
    eq.addBand (EQBand::Type::lowShelf, 15000.0f, 0.7f, 3.0f);
    eq.setOutputGainDb (-2.0f);
    eq.setSampleRate (96000.0);

    const auto input = test::sine (945.0, 1.0f, 20000, 96000.0);
    const auto output = run (eq, input);
    EXPECT_NEAR (test::levelAtDb (output[0], 945.0, 96000.0), 10.0, 0.02);
    EXPECT_EQ (output[1], output[0]);
    EXPECT_EQ (output[2], input);

    eq.setActive (false);
    EXPECT_EQ (run (eq, input)[0], input);
}

TEST (MultiBandEQ, RampsItsOutputGainOnlyWhileItIsRunning)
{
    const Signal ones (2205, 1.0f);
    MultiBandEQ eq (0);
    eq.setOutputGainDb (50.0f);
    EXPECT_EQ (run (eq, ones)[0].front(), 100.0f);

    eq.setSampleRate (44100.0);
    eq.setOutputGainDb (-100.0f);
    const auto fade = run (eq, ones);
    EXPECT_NEAR (fade[0][1102], 50.0f, 0.1f);
    EXPECT_EQ (fade[0].back(), 0.0f);
    EXPECT_EQ (fade[1], fade[0]);
}

TEST (MultiBandEQ, TellsItsListenersOnceAboutABurstOfChanges)
{
    CountingListener ofChanged, ofUntouched;
    MultiBandEQ changed (6), untouched (6);
    changed.addListener (&ofChanged);
    untouched.addListener (&ofUntouched);

    untouched.setBandGain (0, 0.0);
    changed.setBandGain (0, 1.0);
    changed.setBandQ (1, 2.0);
    EXPECT_EQ (ofChanged.changes, 0);

    ASSERT_TRUE (test::waitUntil ([&] { return ofChanged.changes > 0; }));
    test::deliverPostedMessages();
    EXPECT_EQ (ofUntouched.changes, 0);

    // The other equaliser serves as the clock for two more delays.
    for (const auto round : { 1, 2 })
    {
        untouched.setBandGain (0, round);
        ASSERT_TRUE (test::waitUntil ([&] { return ofUntouched.changes == round; }));
    }

    EXPECT_EQ (ofChanged.changes, 1);
}

TEST (MultiBandEQ, SavesItsStateAndLoadsItIntoAnotherLayout)
{
    MultiBandEQ saved (10), loaded (6);
    saved.setBandType (0, EQBand::Type::lowShelf);
    saved.setBandFrequencyAndGain (0, 33.4, 6.0);
    saved.setBandQ (0, 1.5);
    saved.setOutputGainDb (-3.5f);
    saved.setActive (false);

    juce::XmlElement first ("parent"), second ("parent");
    saved.saveState (first);
    const auto text = first.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    EXPECT_TRUE (text.startsWith (R"(<parent><eq_fx ver="1" bands="10" active="0" gain="-3.50">)"
                                  R"(<band type="6" freq="33.0" q="1.5000" gain="1.9953"/>)"
                                  R"(<band type="8" freq="60.0" q="0.7071" gain="1.0000"/>)"))
        << text;

    loaded.loadState (first);
    loaded.saveState (second);
    EXPECT_TRUE (second.isEquivalentTo (&first, false));
}

TEST (MultiBandEQ, MakesTheBestOfAnOddState)
{
    CountingListener listener;
    MultiBandEQ eq (6);
    eq.addListener (&listener);

    load (eq, R"(<eq_fx><band freq="60" gain="100"/><band freq="17840" gain="2"/><band gain="2"/>
                 <band freq="300" gain="2"/><band freq="400" gain="0" q="0"/><band freq="3000" gain="nan" q="inf"/></eq_fx>)");

    EXPECT_EQ (getFrequencies (eq), (std::vector<double> { 40, 60, 400, 3000, 5000, 12000 }));

    for (auto band = 0; const auto gainDb : { 0.0, 24.0, -24.0, 0.0, 0.0, 0.0 })
        EXPECT_NEAR (eq.getBandGainDb (band++), gainDb, 1.0e-6);

    EXPECT_NEAR (eq.getOutputGainDb(), 1.0f, 1.0e-4f);
    EXPECT_TRUE (test::allFinite (run (eq, test::noise (1.0f, 1000))[0]));

    load (eq, R"(<eq_fx gain="inf"/>)");
    EXPECT_NEAR (eq.getOutputGainDb(), 1.0f, 1.0e-4f);

    load (eq, "<other/>");
    EXPECT_EQ (getFrequencies (eq), getFrequencies (MultiBandEQ (6)));
    EXPECT_EQ (eq.getOutputGainDb(), 0.0f);
    EXPECT_EQ (listener.resets, 3);
}

TEST (MultiBandEQThreads, CanBeEditedWhileItPlays)
{
    MultiBandEQ eq (10);
    std::atomic<int> blocksPlayed = 0;

    const std::jthread audio (
        [&] (std::stop_token stop)
        {
            for (; ! stop.stop_requested(); ++blocksPlayed)
            {
                eq.setSampleRate (blocksPlayed % 2 == 0 ? 44100.0 : 48000.0);
                EXPECT_TRUE (test::allFinite (run (eq, test::noise (0.5f, 64))[1]));
            }
        });

    for (auto edit = 0; blocksPlayed < 300; ++edit)
    {
        eq.resetBands (MultiBandEQ::standardLayout, edit % 2 == 0 ? 6 : 10, false);
        eq.setBandGain (3, 6.0);
        eq.setOutputGainDb (-6.0f);
        EXPECT_NEAR (eq.getBandResponse (3, eq.getBandFrequency (3)), 2.0, 0.01);
    }
}
} // namespace
} // namespace cmn
