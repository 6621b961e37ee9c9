#include "model/NoteLengths.h"
#include "support/Presets.h"

#include <gtest/gtest.h>

namespace vyr
{
namespace
{

/** Steps 0 to 1997 are 3 to 2000 ms; 1998 to 2013 are notes. */
std::shared_ptr<VyrParamInfo> makeDelayTime (int step)
{
    return test::makeEffect (EffectTypeId::modDelay, { step })->getParam (0);
}

TEST (NoteLengths, HaveATextAndADuration)
{
    const struct
    {
        int type;
        const char* text;
        int tempo, milliseconds;
    } notes[] {
        { 3, "1/32 Triplet", 120, 42 },
        { 10, "1/8 Dotted", 120, 375 },
        { 116, "1/2 Triplet", 120, 667 },
        { 22, "8x 1/4", 300, 1600 },
        { 121, "3x 1/2", 240, 1500 },
        { 219, "1/1", 60, 1997 }, // limited to the parameter's range
        { 8, "1/8", 20, 1000 },   // counts as 30 BPM
        { 8, "1/8", 0, 500 },
        { 114, "", 60, 500 },
    };

    for (const auto& note : notes)
    {
        EXPECT_EQ (getNoteLengthText (note.type), note.text);
        EXPECT_EQ (makeDelayTime (0)->noteLengthToMs (note.tempo, note.type), note.milliseconds) << note.text;
    }
}

TEST (ParamInfo, HasNoteLengthsInItsHighestSteps)
{
    const auto time = makeDelayTime (1997);

    for (const auto& [step, index] : { std::pair { 1997, -1 }, { 1998, 0 }, { 2013, 15 }, { 2014, -1 } })
        EXPECT_EQ (time->getTempoNoteIndex (step), index);

    EXPECT_EQ (time->getMilliseconds (100), 1997);
    time->setValue (1998 + time->getQuarterNoteIndex());
    EXPECT_EQ (time->getMilliseconds (100), 600);
}

TEST (ParamInfo, SendsAModelTheStepThatIsDisplayedAsTheNotesLength)
{
    const auto wholeNote = makeDelayTime (2013);

    EXPECT_EQ (wholeNote->getDisplayedNumber (wholeNote->getModelStep (240)), 1000.0);
    EXPECT_EQ (wholeNote->getDisplayedNumber (wholeNote->getModelStep (120)), 2000.0);
    EXPECT_EQ (wholeNote->getModelStep (60), 1997);
    EXPECT_EQ (makeDelayTime (454)->getModelStep (120), 454);
}

TEST (ParamInfo, StaysInItsRegionWhenSetByPosition)
{
    const struct
    {
        int from;
        float position;
        int to;
    } moves[] { { 5, 1.0f, 1997 },    { 5, 7.0f, 1997 }, { 2005, 0.0f, 1998 },
                { 2005, 1.0f, 2013 }, { 0, 0.0002f, 0 }, { 5, NAN, 5 } };

    for (const auto& [from, position, to] : moves)
    {
        const auto time = makeDelayTime (from);
        EXPECT_EQ (time->setNormalisedValue (position), from != to);
        EXPECT_EQ (time->getStep(), to);
    }
}

} // namespace
} // namespace vyr
