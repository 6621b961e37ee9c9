#include "ui/editor/SideEditorScreen.h"
#include "ui/editor/VyrBottomSideBar.h"
#include "ui/editor/VyrBpmEditor.h"
#include "ui/editor/VyrLeftSideBar.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;
using testing::ElementsAre;

struct NameNotes : VyrPresetInfoEditor::Listener
{
    void presetNameChanged (juce::String name) override { notes.push_back ("name " + name); }
    void presetDescriptionChanged (juce::String text) override { notes.push_back ("description " + text); }
    std::vector<juce::String> notes;
};

class InfoEditor : public testing::Test
{
protected:
    InfoEditor()
    {
        editor.buildControls();
        editor.addListener (&notes);
        window.add (editor, { 0, 0, 640, VyrPresetInfoEditor::getPreferredHeight() });
    }

    juce::Button& button (const juce::String& tooltip) { return test::findButton (editor, tooltip); }

    /** The label's editor takes the keys as a user's typing, with its limits. */
    void typeInto (int labelIndex, const juce::String& text)
    {
        auto& label = *test::findAll<VyrPresetInfoEditor::EditableLabel> (editor).at ((size_t) labelIndex);
        test::click (label);
        ASSERT_NE (label.getCurrentTextEditor(), nullptr);
        label.getCurrentTextEditor()->selectAll();
        test::type (text);
        test::pressKey ("Return");
    }

    test::ScopedLook look;
    test::HeadlessEngine engine;
    test::TestWindow window;
    VyrPresetInfoEditor editor { *engine.processor };
    NameNotes notes;
};

TEST_F (InfoEditor, ShowsTheCellOrTheSaveButtonAndStopsAtTheEnds)
{
    auto& save = button ("Save current effects chain as a preset");
    auto& prev = button ("Prev preset");
    auto& next = button ("Next preset");

    editor.setCell (VyrDevice::editSlot, {});
    EXPECT_TRUE (save.isVisible());
    EXPECT_FALSE (prev.isVisible() || next.isVisible());

    editor.setCell (0, "000");
    EXPECT_FALSE (save.isVisible());
    EXPECT_TRUE (prev.isVisible() && next.isVisible());
    EXPECT_FALSE (prev.isEnabled());
    EXPECT_TRUE (next.isEnabled());

    editor.setCell (127, "127");
    EXPECT_TRUE (prev.isEnabled());
    EXPECT_FALSE (next.isEnabled());

    engine->closeDevice();
    editor.setCell (5, "005");
    EXPECT_FALSE (next.isEnabled());
}

TEST_F (InfoEditor, ReportsWhatTheUserTypesWithinItsLimits)
{
    editor.setName ("Set by the view");
    editor.setDescription ("Also set");
    EXPECT_TRUE (notes.notes.empty());

    typeInto (0, "A name that is far longer than twenty-four letters");
    const auto longText = juce::String::repeatedString ("word ", 30);
    typeInto (1, longText);

    EXPECT_THAT (notes.notes,
                 ElementsAre ("name A name that is far longe", "description " + longText.substring (0, 120)));
    EXPECT_TRUE (test::findAll<VyrPresetInfoEditor::EditableLabel> (editor)[1]->multiLine);
}

TEST_F (InfoEditor, ReadOnlyEditsNothing)
{
    VyrPresetInfoEditor readOnly (*engine.processor, true);
    readOnly.buildControls();
    readOnly.addListener (&notes);
    window.add (readOnly, { 0, 100, 640, VyrPresetInfoEditor::getPreferredHeight() });
    readOnly.setCell (VyrDevice::editSlot, {});

    for (auto* label : test::findAll<VyrPresetInfoEditor::EditableLabel> (readOnly))
        test::click (*label);

    EXPECT_FALSE (test::findButton (readOnly, "Save current effects chain as a preset").isVisible());
    EXPECT_TRUE (notes.notes.empty());
}

TEST_F (InfoEditor, FollowsTheNumberingOfTheSettings)
{
    editor.setCell (5, "005");
    engine.services->getSettings().setValue (VyrPresetManager::numberFormatKey, 1);
    engine.services->getSettings().sendChangeMessage();
    engine->selectPreset (5, nullptr);
    ASSERT_TRUE (test::waitUntil ([&] { return editor.getCellTitle() == VyrPresetManager::getCellNumberText (5); }));
    EXPECT_EQ (editor.getCellTitle(), "02B");
}

//==============================================================================
struct TempoNotes : VyrBpmEditor::Listener
{
    void bpmValuesChanged (int mode, int tempo) override { calls.push_back ({ mode, tempo }); }
    std::vector<std::pair<int, int>> calls;
};

class TempoEditor : public testing::Test
{
protected:
    TempoEditor()
    {
        editor.buildControls();
        editor.addListener (&notes);
        window.add (editor, { 0, 0, editor.getPreferredWidth(), VyrBpmEditor::getPreferredHeight() });
        editor.setMode (VyrBpmEditor::fixedValue, false);
        editor.setTempo (100);
    }

    void commit (const juce::String& text)
    {
        auto& label = test::find<VyrBpmEditor::EditableLabel> (editor);
        label.setText (text, juce::sendNotificationSync);
    }

    int shownTempo() { return test::find<VyrBpmEditor::EditableLabel> (editor).getText().getIntValue(); }

    test::ScopedLook look;
    test::HeadlessEngine engine;
    test::TestWindow window;
    double now = 0.0;
    VyrBpmEditor editor { *engine.processor, [this] { return now; } };
    TempoNotes notes;
};

TEST_F (TempoEditor, KeepsATypedTempoInRange)
{
    struct Case
    {
        const char* typed;
        int shown;
    };

    for (const auto [typed, shown] : { Case { "0", 100 }, Case { "", 100 }, Case { "15", 30 }, Case { "999", 320 },
                                       Case { "320", 320 }, Case { "120", 120 } })
    {
        commit (typed);
        EXPECT_EQ (shownTempo(), shown) << typed;
        EXPECT_EQ (editor.getTempo(), shown) << typed;
    }

    EXPECT_EQ (notes.calls, (std::vector<std::pair<int, int>> { { 1, 30 }, { 1, 320 }, { 1, 120 } }));
}

TEST_F (TempoEditor, TypingKeepsToThreeDigits)
{
    auto& label = test::find<VyrBpmEditor::EditableLabel> (editor);
    test::click (label);
    test::type ("98a76");
    ASSERT_NE (label.getCurrentTextEditor(), nullptr);
    EXPECT_EQ (label.getCurrentTextEditor()->getText(), "987");

    test::pressKey ("Return");
    EXPECT_EQ (label.getText(), "320");
    EXPECT_EQ (editor.getTempo(), 320);
}

TEST_F (TempoEditor, TapsGiveTheirTempoFromTheFifthOn)
{
    const auto tapEvery = [&] (double ms, int taps)
    {
        for (int i = 0; i < taps; ++i)
        {
            now += ms;
            editor.tap();
        }
    };

    // The first tap comes long after the editor was made.
    now = 60000.0;
    tapEvery (500.0, 4);
    EXPECT_EQ (editor.getTempo(), 100);
    tapEvery (500.0, 1);
    EXPECT_EQ (editor.getTempo(), 120);
    EXPECT_EQ (notes.calls.size(), 1u);

    // More than the time-out apart, each tap starts again; a bounce of 50 ms does not count.
    tapEvery (2100.0, 8);
    EXPECT_EQ (editor.getTempo(), 120);

    tapEvery (400.0, 1);
    for (int i = 0; i < 4; ++i)
    {
        tapEvery (400.0, 1);
        tapEvery (40.0, 1);
    }

    EXPECT_EQ (editor.getTempo(), 150);
    EXPECT_EQ (notes.calls.back(), std::pair (1, 150));
}

TEST_F (TempoEditor, TheModeMenuChangesModeAndControls)
{
    auto& sync = test::find<VyrBpmEditor::BpmSyncButton> (editor);
    auto& tapButton = test::findButton (editor, "Tap tempo");
    auto& label = test::find<VyrBpmEditor::EditableLabel> (editor);
    int changeMessages = 0;

    struct Counter : juce::ChangeListener
    {
        explicit Counter (int& countTo) : count (countTo) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int& count;
    } counter (changeMessages);

    sync.addChangeListener (&counter);
    EXPECT_TRUE (tapButton.isVisible() && label.isEnabled());

    sync.chooseState (VyrBpmEditor::fixedValue);
    test::deliverPostedMessages();
    EXPECT_EQ (changeMessages, 1);
    EXPECT_TRUE (notes.calls.empty());

    test::click (*test::findAll<juce::Button> (sync).at (VyrBpmEditor::fixedValue));
    test::chooseFromMenu ({ "Sync with host" });
    EXPECT_EQ (editor.getMode(), VyrBpmEditor::syncWithHost);
    EXPECT_FALSE (tapButton.isVisible() || label.isEnabled());
    EXPECT_EQ (notes.calls, (std::vector<std::pair<int, int>> { { 0, 100 } }));

    editor.setMode (VyrBpmEditor::fixedValue, false);
    EXPECT_TRUE (tapButton.isVisible());
    EXPECT_EQ (notes.calls.size(), 1u);
    sync.removeChangeListener (&counter);
}

//==============================================================================
class SideBars : public testing::Test
{
protected:
    test::ScopedLook look;
    test::HeadlessEngine engine;
    test::TestWindow window;
};

TEST_F (SideBars, KeepTheirOneThicknessAndTheLeftOneItsFirstTab)
{
    auto& settings = engine.services->getSettings();
    settings.setValue ("left.sidebar.tab", 1);
    settings.setValue ("left.sidebar.thickness", 40);

    const auto page = std::make_shared<juce::Component>();
    VyrLeftSideBar left (window, page);
    left.restoreState (cmn::BaseDockingPanel::Side::left);
    VyrBottomSideBar bottom (window, "Parameters");
    bottom.restoreState (cmn::BaseDockingPanel::Side::bottom);

    EXPECT_EQ (left.getCurrentPage(), 0);
    EXPECT_EQ (left.getThickness(), VyrLeftSideBar::getPanelWidth());
    EXPECT_EQ (bottom.getThickness(), VyrBottomSideBar::getPanelHeight());
    EXPECT_EQ (left.getTabButton (0)->getTooltip(), "Preset List");
    EXPECT_GE (VyrLeftSideBar::getPanelWidth(), cmn::charWidthUnits (25));
}

TEST_F (SideBars, TheBottomBarShowsWhatItIsGivenAndKhakiWithout)
{
    VyrBottomSideBar bottom (window, "Parameters");
    bottom.restoreState (cmn::BaseDockingPanel::Side::bottom);
    window.add (bottom, { 0, 0, 600, VyrBottomSideBar::getPanelHeight() });
    auto& holder = test::find<VyrBottomSideBar::ContentHolder> (bottom);
    juce::Label content ({}, "content");

    bottom.setContent (&content);
    bottom.setContent (&content);
    EXPECT_EQ (content.getParentComponent(), &holder);
    EXPECT_EQ (content.getBounds(), holder.getLocalBounds());
    EXPECT_EQ (test::countPixels (test::takeSnapshot (holder), juce::Colours::khaki), 0);

    bottom.setContent (nullptr);
    EXPECT_EQ (content.getParentComponent(), nullptr);
    EXPECT_GT (test::countPixels (test::takeSnapshot (holder), juce::Colours::khaki), 0);
}

} // namespace
