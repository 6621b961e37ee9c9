#include "support/TemporaryHome.h"
#include "support/TestServices.h"
#include "tools/recorder/BaseRecorderHistoryComp.h"
#include "tools/recorder/VyrRecordingHistory.h"

#include <gmock/gmock.h>

namespace
{
using vyr::VyrRecordingHistory;

struct RecordingHistory : testing::Test
{
    test::TestServices services;
    const juce::File settingsPath = test::getHome().getChildFile ("recording.cfg");
    cmn::SettingsFile file { settingsPath };

    static juce::File makeRecording (const juce::String& name)
    {
        const auto recording = test::getHome().getChildFile (name);
        recording.replaceWithText ("take");
        return recording;
    }

    void store (const juce::StringArray& paths, const juce::String& otherTag = {})
    {
        juce::XmlElement root ("rec_history");

        for (const auto& path : paths)
            root.createNewChildElement ("file")->setAttribute ("path", path);

        if (otherTag.isNotEmpty())
            root.createNewChildElement (otherTag)->setAttribute ("path", makeRecording ("other.wav").getFullPathName());

        root.createNewChildElement ("file"); // without a path
        file.setValue ("rec_history", &root);
    }

    juce::StringArray storedPaths()
    {
        const cmn::SettingsFile reread (settingsPath);
        juce::StringArray paths;

        if (const auto xml = reread.getXmlValue ("rec_history"))
            for (const auto* child : xml->getChildIterator())
                paths.add (child->getStringAttribute ("path"));

        return paths;
    }
};

TEST_F (RecordingHistory, WithoutAStoredListItStaysEmpty)
{
    VyrRecordingHistory history (file);
    EXPECT_FALSE (history.load());
    EXPECT_EQ (history.getNumItems(), 0);
}

TEST_F (RecordingHistory, LoadingDropsWhatIsGoneAndSortsOldestFirst)
{
    const auto older = makeRecording ("older.wav");
    juce::Thread::sleep (20);
    const auto newer = makeRecording ("newer.wav");
    store ({ newer.getFullPathName(), test::getHome().getChildFile ("deleted.wav").getFullPathName(),
             test::getHome().getFullPathName(), older.getFullPathName() },
           "note");

    VyrRecordingHistory history (file);
    ASSERT_TRUE (history.load());
    EXPECT_TRUE (history.isModified());
    ASSERT_EQ (history.getNumItems(), 2);
    EXPECT_EQ (history.getItem (0)->file, older);
    EXPECT_LT (history.getItem (0)->time, history.getItem (1)->time);

    history.save();
    EXPECT_FALSE (history.isModified());
    EXPECT_EQ (storedPaths().size(), 2);
    EXPECT_FALSE (storedPaths().contains (test::getHome().getChildFile ("deleted.wav").getFullPathName()));
}

TEST_F (RecordingHistory, AddingANewFileWritesTheSettingsToDiskAtOnceAndAKnownOneOnlyOnce)
{
    const auto take = makeRecording ("take.wav");
    VyrRecordingHistory history (file);
    history.addFile (take);
    EXPECT_EQ (storedPaths(), juce::StringArray (take.getFullPathName()));

    history.addFile (take);
    history.addFile (test::getHome().getChildFile ("missing.wav"));
    history.addFile (test::getHome());
    EXPECT_EQ (history.getNumItems(), 1);

    // The file system tells the cases apart, and so does the history.
    const auto upper = makeRecording ("TAKE.wav");
    history.addFile (upper);
    EXPECT_EQ (history.getNumItems(), 2);

    history.removeFile (upper);
    history.removeFile (test::getHome().getChildFile ("never.wav"));
    EXPECT_EQ (history.getNumItems(), 1);
    EXPECT_TRUE (history.isModified());
}

TEST_F (RecordingHistory, AThousandEntriesStayWhole)
{
    juce::StringArray paths;

    for (int i = 0; i < 1000; ++i)
        paths.add (makeRecording ("take" + juce::String (i) + ".wav").getFullPathName());

    store (paths);
    VyrRecordingHistory history (file);
    history.load();
    EXPECT_EQ (history.getNumItems(), 1000);
}

TEST_F (RecordingHistory, ItStoresItselfWhenItGoesWithChanges)
{
    const auto take = makeRecording ("take.wav");
    store ({ take.getFullPathName(), test::getHome().getChildFile ("deleted.wav").getFullPathName() });

    {
        VyrRecordingHistory history (file);
        history.load();
        EXPECT_TRUE (history.isModified());
    }

    EXPECT_EQ (storedPaths(), juce::StringArray (take.getFullPathName()));
}

//==============================================================================
TEST (RecordingGroups, DatesFallIntoTodayTheWeekdaysWeeksMonthsAndYears)
{
    // Wednesday, 16 December 2026, 10:00 local time; months count from 0.
    const auto at = [] (int year, int month, int day, int hour)
    { return juce::Time (year, month, day, hour, 0).toMilliseconds(); };
    const auto now = at (2026, 11, 16, 10);

    struct Case
    {
        juce::int64 time;
        const char* group;
    };
    const Case cases[] {
        { at (2026, 11, 16, 8), "Today" },      { at (2026, 11, 15, 18), "Tuesday" },
        { at (2026, 11, 13, 20), "Sunday" },    { at (2026, 11, 12, 20), "Last Week" },
        { at (2026, 11, 1, 9), "2 Weeks Ago" }, { at (2026, 10, 30, 12), "November" },
        { at (2025, 5, 1, 12), "2025 Year" },   { at (2026, 11, 17, 10), "Back to the Future" },
        { at (2026, 11, 9, 10), "Last Week" },
    };

    for (const auto& [time, group] : cases)
        EXPECT_EQ (cmn::BaseRecorderHistoryComp::getGroupName (time, now), group)
            << juce::Time (time).toString (true, true);

    // Weeks start on Sunday: on Sunday 20 December, Saturday evening is last week.
    EXPECT_EQ (cmn::BaseRecorderHistoryComp::getGroupName (at (2026, 11, 19, 20), at (2026, 11, 20, 10)), "Last Week");
}

} // namespace
