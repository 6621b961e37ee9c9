#include "widgets/WidgetFixtures.h"

#include "widgets/meters/GainLevelMeter.h"
#include "widgets/meters/IndicatorMaskedDigits.h"
#include "widgets/meters/MeterComp.h"

namespace
{
using namespace cmn;
using namespace test;
using testing::_;
using testing::ElementsAre;
using testing::FloatNear;
using Meter = LevelWatcher::MeterCompBase;

struct MeterListener : Meter::Listener
{
    MOCK_METHOD (void, meterGainChanged, (Meter*, float), (override));
    MOCK_METHOD (void, meterGainDragEnded, (Meter*, float, float), (override));
    MOCK_METHOD (void, meterClicked, (Meter*, const juce::MouseEvent&), (override));
};

/** Runs over both kinds of meter, upright. */
struct Meters : WidgetTest, testing::WithParamInterface<std::string>
{
    Meters() { meter.setLevelWatcher (watcher.get()); }

    /** Plays a tone on the first channel until the condition holds. */
    template <typename Condition>
    bool playUntil (float amplitude, Condition condition)
    {
        juce::AudioBuffer<float> block (2, 256);
        block.clear();

        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (0, i, amplitude * std::sin (juce::MathConstants<float>::twoPi * (float) i / 64.0f));

        return waitUntil (
            [&]
            {
                watcher->pushSamples (block);
                return condition (meter.getLevels()[0]);
            });
    }

    /** The height of what is green, yellow or red. */
    int getLitHeight()
    {
        const auto image = takeSnapshot (meter);
        std::set<int> litRows;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto pixel = image.getPixelAt (x, y);
                    pixel.getSaturation() > 0.7f && pixel.getBrightness() > 0.5f)
                    litRows.insert (y);

        return (int) litRows.size();
    }

    int countClipPixels() { return countPixels (takeSnapshot (meter), juce::Colours::red); }

    GainSlider& getFader()
    {
        const auto faders = findAll<GainSlider> (meter);
        return **std::ranges::find_if (faders, &GainSlider::isVertical);
    }

    Spot getThumb (float level)
    {
        return { getFader(), { 20, juce::roundToInt (getFader().getPositionOfValue (FaderTaper().dbToGain (level))) } };
    }

    std::unique_ptr<LevelWatcher> watcher = std::make_unique<LevelWatcher> ("Level", 2);
    testing::NiceMock<MeterListener> listener;
    Meter& meter = GetParam() == "strip"
                       ? static_cast<Meter&> (window.make<GainLevelMeter> ({ 100, 50, 70, 442 }, 2, juce::Colour()))
                       : window.make<LevelWatcher::MeterComp> ({ 100, 50, 40, 404 }, juce::Colour(), 2);
};

TEST_P (Meters, FollowAToneAndShowAndClearAClip)
{
    EXPECT_EQ (getLitHeight(), 0);

    // Both bars are 400 pixels high.
    for (const auto amplitude : { 0.8f, 0.25f })
    {
        ASSERT_TRUE (playUntil (amplitude, [&] (auto shown) { return std::abs (shown.level - amplitude) < 0.007; }));
        EXPECT_NEAR (getLitHeight(), 400.0 * std::pow (amplitude, 1.0 / 1.2), 5.0);
        EXPECT_EQ (meter.getLevels()[1].level, 0.0);
        EXPECT_EQ (countClipPixels(), 0);
    }

    ASSERT_TRUE (playUntil (1.5f, [] (auto shown) { return shown.clip; }));
    EXPECT_GT (countClipPixels(), 0);

    ASSERT_TRUE (playUntil (0.0f, [] (auto shown) { return ! shown.clip && shown.level == 0.0; }));
    EXPECT_EQ (getLitHeight(), 0);
}

TEST_P (Meters, RestAtTheFloorUntilSoundArrives)
{
    ASSERT_TRUE (playUntil (0.5f, [] (auto shown) { return shown.level > 0.4; }));
    ASSERT_TRUE (playUntil (0.0f, [] (auto shown) { return shown.level == 0.0; }));
    EXPECT_TRUE (waitUntil ([&] { return ! meter.isPolling(); }));

    // Silence keeps it resting, and repaints do not wake it.
    juce::AudioBuffer<float> silence (2, 256);
    silence.clear();

    for (int i = 0; i < 40; ++i)
        watcher->pushSamples (silence);

    meter.repaint();
    letTimePass (100);
    EXPECT_FALSE (meter.isPolling());

    // A short note, followed by silence, is still shown.
    juce::AudioBuffer<float> note (2, 300);
    note.clear();
    note.setSample (1, 150, 0.7f);
    watcher->pushSamples (note);

    for (int i = 0; i < 4; ++i)
        watcher->pushSamples (silence);

    EXPECT_TRUE (waitUntil ([&] { return meter.getLevels()[1].level > 0.5; }));
    EXPECT_GT (getLitHeight(), 0);
}

TEST_P (Meters, RestWhileHiddenAndOutliveTheirWatcher)
{
    const auto isLit = [] (auto shown) { return shown.level > 0.4; };
    ASSERT_TRUE (playUntil (0.5f, isLit));

    window.setVisible (false);
    EXPECT_TRUE (playUntil (0.5f, [] (auto shown) { return shown.level == 0.0; }));

    window.setVisible (true);
    EXPECT_TRUE (playUntil (0.5f, isLit));

    watcher.reset();
    letTimePass (100);
    EXPECT_EQ (getLitHeight(), 0);
}

TEST_P (Meters, TheFaderAppearsForAListenerAndReportsDecibels)
{
    EXPECT_FALSE (getFader().isVisible());
    meter.addListener (&listener);

    EXPECT_CALL (listener, meterGainChanged (&meter, FloatNear (-6.0f, 0.001f)));
    meter.setGain (-3.0f, juce::dontSendNotification);
    meter.setGain (-6.0f, juce::sendNotification);
    meter.setGain (-6.04f, juce::sendNotification);
    handleScreenEvents();
    testing::Mock::VerifyAndClearExpectations (&listener);

    EXPECT_CALL (listener, meterGainDragEnded (&meter, FloatNear (-6.0f, 0.001f), FloatNear (-14.0f, 0.15f)));
    drag (getThumb (-6.0f), getThumb (-14.0f));
    EXPECT_NEAR (meter.getGain(), -14.0, 0.15);
    EXPECT_NEAR (getFader().getValue(), std::exp (-1.0), 0.005);
}

TEST_P (Meters, ADoubleClickReturnsToUnityUnlessDisabled)
{
    meter.addListener (&listener);
    meter.setGain (-20.0f, juce::dontSendNotification);

    meter.setEnabled (false);
    doubleClick (getThumb (-20.0f));
    EXPECT_NEAR (meter.getGain(), -20.0, 0.001);

    meter.setEnabled (true);
    EXPECT_CALL (listener, meterGainChanged (&meter, _)).Times (testing::AnyNumber());
    EXPECT_CALL (listener, meterGainChanged (&meter, FloatNear (0.0f, 0.001f)));
    doubleClick (getThumb (-10.0f));
    EXPECT_NEAR (meter.getGain(), 0.0, 0.001);
}

TEST_P (Meters, TheValueBubbleShowsWholeInsideTheWindow)
{
    meter.addListener (&listener);
    moveMouse (getThumb (-6.0f));
    moveMouse (getThumb (0.0f));

    const auto* bubble = getFader().getCurrentPopupDisplay();
    ASSERT_NE (bubble, nullptr);
    EXPECT_EQ (bubble->getParentComponent(), &window);
    EXPECT_TRUE (window.getLocalBounds().contains (bubble->getBounds()));
}

TEST_P (Meters, WithoutAFaderAClickIsReported)
{
    meter.addListener (&listener);
    meter.setShowSlider (false);

    EXPECT_CALL (listener, meterClicked (&meter, _));
    click (meter);
}

INSTANTIATE_TEST_SUITE_P (Kinds, Meters, testing::Values ("strip", "compact"),
                          [] (const auto& each) { return each.param; });

using Fader = WidgetTest;

TEST_F (Fader, SnapsToTenthsAndToUnity)
{
    GainSlider slider (true, {}, {});

    for (const auto& [level, text] : { std::pair (6.0, "+6.0 dB"),
                                       { 0.16, "+0.2 dB" },
                                       { 0.14, "0 dB" },
                                       { -0.14, "0 dB" },
                                       { -12.53, "-12.5 dB" },
                                       { -99.9, "-99.9 dB" },
                                       { -100.0, "-inf" } })
        EXPECT_EQ (
            slider.getTextFromValue (slider.snapValue (std::exp ((level - 6.0) / 20.0), juce::Slider::absoluteDrag)),
            text);
}

TEST_F (Fader, ReadsAsUnityWithinATenthOfADecibel)
{
    GainSlider slider (true, {}, {});

    for (const auto& [level, text] : { std::pair (0.09, "0 dB"),
                                       { -0.09, "0 dB" },
                                       { 0.12, "+0.1 dB" },
                                       { -0.16, "-0.2 dB" },
                                       { -0.12, "-0.1 dB" } })
        EXPECT_EQ (slider.getTextFromValue (std::exp ((level - 6.0) / 20.0)), text) << level;
}

TEST_F (Fader, TheScaleGainsMarksWithItsHeight)
{
    const auto getMarks = [] (int height) { return GainLevelMeter::computeScaleMarks ({}, 18.5f, height); };

    EXPECT_THAT (getMarks (20), ElementsAre (6, 0));
    EXPECT_THAT (getMarks (40), ElementsAre (6, 0, -100));
    EXPECT_THAT (getMarks (70), ElementsAre (6, 0, -12, -100));
    EXPECT_THAT (getMarks (120), ElementsAre (6, 0, -6, -12, -24, -100));
    EXPECT_THAT (getMarks (400), ElementsAre (6, 3, 0, -6, -12, -24, -48, -100));
}

TEST (SegmentDigits, EachDigitLightsItsOwnSegments)
{
    IndicatorMaskedDigits display ("-", 0.0f, 0.0f);
    const juce::Rectangle area (35, 63);
    display.getTextArea (area);

    // The middles of the segments a to g, and the usual codes with a in the lowest bit.
    constexpr juce::Point<int> middles[] { { 17, 3 }, { 31, 17 }, { 31, 46 }, { 17, 59 },
                                           { 3, 46 }, { 3, 17 },  { 17, 31 } };
    constexpr int codes[] { 0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f, 0 };

    for (int digit = 0; digit <= 10; ++digit)
    {
        juce::Image image (juce::Image::ARGB, 35, 63, true);
        juce::Graphics g (image);
        display.paintDigits (g, area, juce::Colours::white, std::array { digit });

        auto code = 0;

        for (int i = 0; i < 7; ++i)
            code |= image.getPixelAt (middles[i].x, middles[i].y).isOpaque() ? 1 << i : 0;

        EXPECT_EQ (code, codes[digit]) << digit;
    }
}

TEST (SegmentDigits, AClockShrinksToFitItsArea)
{
    IndicatorMaskedDigits clock ("--:--.-", 0.3f, -5.0f);
    EXPECT_TRUE (clock.getTextArea ({ 0, 40 }).isEmpty());

    for (int width = 30; width < 400; width += 7)
    {
        const auto area = clock.getTextArea ({ width, 100 });
        EXPECT_LE (area.getWidth(), width);
        EXPECT_GT (area.getWidth(), width * 8 / 10);
    }
}
} // namespace

TEST_F (Fader, WithoutItsPictureTheCapIsPaintedInTheLooksColours)
{
    constexpr int missing = -1;
    auto& meter = window.make<GainLevelMeter> ({ 100, 50, 70, 442 }, 2, juce::Colour (0xff204060), FaderTaper(),
                                               GainLevelMeter::CapPictures { missing, missing, missing });
    meter.setShowSlider (true);
    meter.setGain (-100.0f, juce::dontSendNotification);
    const auto bare = takeSnapshot (meter);
    meter.setGain (6.0f, juce::dontSendNotification);
    const auto capped = takeSnapshot (meter);

    // With the cap at the top, the upper half of the strip differs only by the cap.
    juce::Rectangle<int> cap;

    for (int y = 0; y < bare.getHeight() / 2; ++y)
        for (int x = 0; x < bare.getWidth(); ++x)
            if (bare.getPixelAt (x, y) != capped.getPixelAt (x, y))
                cap = cap.isEmpty() ? juce::Rectangle (x, y, 1, 1) : cap.getUnion ({ x, y, 1, 1 });

    // The cap is as big as the meter says, with a face in the list colour and an outline in the thumb colour.
    ASSERT_NEAR (cap.getWidth(), meter.getThumbWidth(), 1.5);
    EXPECT_NEAR (cap.getHeight(), meter.getThumbHeight(), 1.5);

    const auto& palette = currentLookAndFeel();
    const auto face = palette.listBackgroundColour.withAlpha ((juce::uint8) 0x99);
    const auto outline = palette.thumbColour.withAlpha ((juce::uint8) 0xCC);
    const auto expectNear = [] (juce::Colour actual, juce::Colour expected)
    {
        for (const auto& [a, b] : { std::pair (actual.getRed(), expected.getRed()),
                                    { actual.getGreen(), expected.getGreen() },
                                    { actual.getBlue(), expected.getBlue() } })
            EXPECT_NEAR (a, b, 3) << actual.toDisplayString (true) << " vs " << expected.toDisplayString (true);
    };

    const juce::Point inFace (cap.getCentreX(), cap.getY() + cap.getHeight() / 4);
    expectNear (capped.getPixelAt (inFace.x, inFace.y), bare.getPixelAt (inFace.x, inFace.y).overlaidWith (face));
    expectNear (capped.getPixelAt (cap.getX(), inFace.y),
                bare.getPixelAt (cap.getX(), inFace.y).overlaidWith (face).overlaidWith (outline));
}
