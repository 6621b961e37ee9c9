#include "support/HeadlessEngine.h"
#include "tools/tuner/VyrTunerPopup.h"

#include <gmock/gmock.h>

namespace
{
using vyr::VyrTunerPopup;

/** The engine with the tuner open, as the tuner command opens it. */
struct OpenTuner
{
    OpenTuner()
    {
        engine->tunerPopupLauncher = [this] (vyr::VyrDevice& device)
        {
            popup = std::make_unique<VyrTunerPopup> (&device);
            return popup.get();
        };
        engine.getDevice().toggleTunerPopup();
    }

    /** Plays a steady tone, no faster than a device would, until the popup shows the note and the deviation. Sound
        that comes faster than the tuner's thread reads it is cut where its ring overflows; a tone that started again
        with every piece would then be read across its jumps. */
    bool shows (double frequency, const juce::String& note, int cents)
    {
        test::Signal piece (4096);
        const auto pieceMs = 1000.0 * (double) piece.size() / engine.sampleRate;
        double nextMs = 0.0;
        size_t played = 0;

        return test::waitUntil (
            [&]
            {
                if (const auto now = juce::Time::getMillisecondCounterHiRes(); now >= nextMs)
                {
                    for (auto& sample : piece)
                        sample = 0.3f
                                 * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) played++
                                                     / engine.sampleRate);

                    engine.play (piece);
                    nextMs = now + pieceMs;
                }

                return VyrTunerPopup::getNoteName (popup->getNoteIndex()) == note && popup->getCents() == cents;
            });
    }

    void typeReference (const juce::String& text)
    {
        auto& label = popup->getReferenceLabel();
        label.showEditor();
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        label.getCurrentTextEditor()->setText (text);
        label.hideEditor (false);
    }

    test::HeadlessEngine engine;
    std::unique_ptr<VyrTunerPopup> popup;
};

TEST (Tuner, ShowsTheNoteAndItsDeviationAndFollowsItsReference)
{
    OpenTuner tuner;
    ASSERT_NE (tuner.popup, nullptr);
    EXPECT_EQ (tuner.popup->getLitLamp(), VyrTunerPopup::centreLamp);
    EXPECT_EQ (VyrTunerPopup::getNoteName (tuner.popup->getNoteIndex()), "");

    EXPECT_TRUE (tuner.shows (110.0, "A", 0));
    EXPECT_TRUE (tuner.shows (111.0, "A", 16));
    EXPECT_EQ (tuner.popup->getLitLamp(), 10);

    tuner.typeReference ("444");
    EXPECT_EQ (tuner.popup->getReferenceFrequency(), 444.0f);
    EXPECT_EQ (cmn::AppServices::get().getSettings().getIntValue (VyrTunerPopup::referenceKey), 444);
    EXPECT_TRUE (tuner.shows (111.0, "A", 0));
    EXPECT_EQ (tuner.popup->getLitLamp(), VyrTunerPopup::centreLamp);
}

TEST (Tuner, KeepsItsReferenceBetween430And460)
{
    const test::TestServices services;
    cmn::AppServices::get().getSettings().setValue (VyrTunerPopup::referenceKey, 420);
    OpenTuner tuner;
    EXPECT_EQ (tuner.popup->getReferenceFrequency(), 430.0f);

    struct Counter : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } changes;
    tuner.popup->addChangeListener (&changes);

    for (const auto& [typed, hz] : { std::pair ("500", 460.0f), { "tuning", 430.0f }, { "430", 430.0f } })
    {
        tuner.typeReference (typed);
        test::deliverPostedMessages();
        EXPECT_EQ (tuner.popup->getReferenceFrequency(), hz) << typed;
    }

    EXPECT_EQ (changes.count, 2);
    tuner.popup->removeChangeListener (&changes);
}

TEST (Tuner, MutesTheChainWhileItsSwitchIsOn)
{
    OpenTuner tuner;
    const auto tone = test::sine (1000.0, 0.1f, 8192);
    const auto level = [&]
    {
        tuner.engine.play (tone);
        tuner.engine.settle();
        return test::peakDb (tuner.engine.play (tone).left);
    };

    EXPECT_GT (level(), -30.0);

    tuner.popup->getMuteButton().triggerClick();
    test::deliverPostedMessages();
    EXPECT_TRUE (tuner.popup->isOutputMuted());
    EXPECT_TRUE (cmn::AppServices::get().getSettings().getBoolValue (VyrTunerPopup::muteKey));
    EXPECT_LT (level(), -100.0);

    // Closing the tuner ends the muting.
    tuner.popup.reset();
    EXPECT_GT (level(), -30.0);
}

TEST (Tuner, LightsTheLampOfEachBandOfDeviations)
{
    const std::pair<int, int> cases[] { { 0, 7 },   { 2, 7 },   { -2, 7 },  { 3, 8 },   { -3, 6 },  { 8, 8 },
                                        { 9, 9 },   { 14, 9 },  { 15, 10 }, { 20, 10 }, { 21, 11 }, { 27, 11 },
                                        { 28, 12 }, { 33, 12 }, { 34, 13 }, { 40, 13 }, { 41, 14 }, { -41, 0 },
                                        { -40, 1 }, { -34, 1 }, { -33, 2 }, { -21, 3 }, { -15, 4 }, { -9, 5 } };

    for (const auto& [cents, lamp] : cases)
        EXPECT_EQ (VyrTunerPopup::getLamp (cents), lamp) << cents;
}

} // namespace
