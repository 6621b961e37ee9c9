#include "widgets/WidgetFixtures.h"

#include "res/Icons.h"
#include "res/Images.h"
#include "res/Inventory.h"
#include "support/TemporaryHome.h"
#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/AppTabbedComponent.h"
#include "widgets/controls/AppToolbar.h"
#include "widgets/controls/PanSlider.h"
#include "widgets/controls/SlidingPanelComponent.h"
#include "widgets/controls/SvgButtonsGroup.h"
#include "widgets/controls/SwitchButton.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/FullClientDialog.h"
#include "widgets/dialogs/HelpCalloutComp.h"
#include "widgets/look/StandardLookAndFeel.h"
#include "widgets/look/SvgIcons.h"
#include "widgets/look/VyrDrawUtils.h"
#include "widgets/meters/GainLevelMeter.h"
#include "widgets/meters/IndicatorMaskedDigits.h"
#include "widgets/meters/MeterComp.h"

// Every control in every look. Set VORDA_SNAPSHOTS to a folder to get the pictures.

namespace
{
using namespace cmn;
using namespace test;
using juce::Slider;

std::unique_ptr<BaseLookAndFeel> createLook (const std::string& name)
{
    if (name == "light")
        return std::make_unique<StandardLookAndFeel>();

    if (name == "dark")
        return std::make_unique<DarkGrayLookAndFeel>();

    return std::make_unique<vyr::VyrVordaLookAndFeel>();
}

struct Canvas : juce::Component
{
    explicit Canvas (std::function<void (juce::Graphics&)> painter) : draw (std::move (painter)) {}
    void paint (juce::Graphics& g) override { draw (g); }

    std::function<void (juce::Graphics&)> draw;
};

struct SteadyLevels : LevelWatcher
{
    SteadyLevels() : LevelWatcher ("Steady", 2) {}

    double getLevel (int channel, bool& clip) const override
    {
        clip = channel == 1;
        return clip ? 0.95 : 0.5;
    }
};

struct NamedItem : juce::TreeViewItem
{
    NamedItem (const juce::String& text, const juce::StringArray& children = {}) : name (text)
    {
        for (const auto& child : children)
            addSubItem (new NamedItem (child));
    }

    bool mightContainSubItems() override { return getNumSubItems() > 0; }

    void paintItem (juce::Graphics& g, int width, int height) override
    {
        g.setColour (currentLookAndFeel().textColour);
        g.setFont (currentLookAndFeel().baseFont);
        g.drawText (name, 4, 0, width, height, juce::Justification::centredLeft);
    }

    juce::String name;
};

struct ThreeMenus : juce::MenuBarModel
{
    juce::StringArray getMenuBarNames() override { return { "File", "Edit", "Help" }; }
    juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
    void menuItemSelected (int, int) override {}
};

struct Gallery : testing::TestWithParam<std::string>
{
    /** Fails on a colour that the palette has not reached: a placeholder, JUCE's lilac, or its white paper. */
    void inspect (juce::Component& component, const juce::String& name)
    {
        const auto image = takeSnapshot (component, name + "-" + GetParam().c_str());

        for (const auto stray : { 0xffff00ffu, 0xffbbbbffu, BaseLookAndFeel::editFieldMarker })
            EXPECT_EQ (countPixels (image, juce::Colour (stray)), 0) << name;

        if (look->isDarkStyle())
        {
            EXPECT_LT (countPixels (image, juce::Colours::white), 500) << name;
        }
    }

    /** Pictures a window of its own into the gallery's window. */
    void pin (juce::Component& popUp, juce::Point<int> position)
    {
        window.make<juce::ImageComponent> (popUp.getLocalBounds() + position).setImage (takeSnapshot (popUp));
    }

    ScopedLook look { createLook (GetParam()) };
    TestWindow window;
};

TEST_P (Gallery, Buttons)
{
    window.setSize (800, 330);

    // The columns: at rest, on, disabled, disabled while on.
    for (int column = 0; column < 4; ++column)
    {
        const auto cell = [column] (int row) { return juce::Rectangle (20 + column * 195, 16 + row * 44, 175, 31); };
        const auto icon = [&] (int place) { return cell (5).withWidth (31).translated (place * 36, 0); };
        const auto first = window.getNumChildComponents();

        window.make<AppTextButton> (cell (0), "Save settings");
        window.make<juce::ToggleButton> (cell (1), "Check for updates");
        window.make<SwitchButton> (cell (2), "Auto save");
        window.make<SwitchButton> (cell (3), "Record").alternativeOnColour = true;
        window.make<SwitchButton> (cell (4), "Metronome").painter = vyr::VyrDrawUtils::drawToolButton;
        window.make<SvgDrawableButton> (icon (0), res::iconFolder, 100);
        window.make<SvgDrawableButton> (icon (1), res::iconPlus, 100).setToggleStyle (true);
        window.make<SvgDrawableButton> (icon (2), res::iconOutputOff, 100)
            .setToggledBackgroundColour (juce::Colour (0xffb8140c));

        for (auto i = first; i < window.getNumChildComponents(); ++i)
        {
            auto& button = dynamic_cast<juce::Button&> (*window.getChildComponent (i));
            button.setToggleState (column % 2 == 1, juce::dontSendNotification);
            button.setEnabled (column < 2);
        }

        auto& group = window.make<SvgButtonsGroup> (cell (6).withWidth (120));

        for (const int id : { res::iconMinus, res::iconDocument, res::iconPlus })
            group.addButton (id, id, {});

        group.setSelectedKey (column % 2 == 1 ? res::iconDocument : 0);
        group.setEnabled (column < 2);
    }

    inspect (window, "buttons");
}

TEST_P (Gallery, FieldsAndSliders)
{
    window.setSize (800, 470);

    for (const auto enabled : { true, false })
    {
        const auto x = enabled ? 30 : 420;
        const auto cell = [x] (int row, int column)
        { return juce::Rectangle (x + column * 180, 44 + row * 38, 170, 28); };
        const auto first = window.getNumChildComponents();

        const auto addSlider =
            [&] (juce::Rectangle<int> bounds, Slider::SliderStyle style, Slider::TextEntryBoxPosition box)
        {
            auto& slider = window.make<Slider> (bounds, style, box);
            slider.setRange (0.0, 10.0, 0.1);
            slider.setTextBoxStyle (box, false, 60, 28);
            slider.setValue (6.5);
        };

        window.make<AppGroupComp> ({ x - 16, 12, 382, 446 }, "", enabled ? "Enabled" : "Disabled");
        window.make<AppLabel> (cell (0, 0), "", "Preset name");
        window.make<AppTextEditor> (cell (0, 1)).setText ("Warm crunch");
        window.make<AppComboBox> (cell (1, 0)).setText ("48000 Hz");
        window.make<AppComboBox> (cell (1, 1)).setTextWhenNothingSelected ("Choose a device");
        window.make<juce::FilenameComponent> (cell (2, 0).withWidth (350), "", juce::File ("/music/take.wav"), true,
                                              false, false, "*", "", "");
        addSlider (cell (3, 0).withWidth (350), Slider::LinearHorizontal, Slider::TextBoxRight);
        addSlider (cell (4, 0), Slider::LinearBar, Slider::TextBoxLeft);
        addSlider (cell (4, 1), Slider::IncDecButtons, Slider::TextBoxLeft);
        addSlider ({ x, 280, 28, 160 }, Slider::LinearVertical, Slider::NoTextBox);
        addSlider ({ x + 50, 290, 64, 64 }, Slider::Rotary, Slider::NoTextBox);
        addSlider ({ x + 125, 308, 28, 28 }, Slider::Rotary, Slider::NoTextBox);
        window.make<Slider> (cell (5, 0), Slider::TwoValueHorizontal, Slider::NoTextBox).setMinAndMaxValues (2.0, 7.0);
        window.make<CenteredRotarySlider> ({ x + 165, 290, 64, 64 }, 12.0, 1.0).setValue (-7.0);
        window.make<PanSlider> ({ x + 240, 290, 64, 64 }).setPan (40.0f);
        window.make<PanSlider> ({ x + 320, 310, 22, 22 });

        for (int i = 0; i < 6; ++i)
        {
            auto& knob = window.make<PanSlider> ({ x + 55 + i * 50, 380, 42, 42 });
            knob.setPan ((float) (i % 3 - 1) * 70.0f);
            knob.customPaint = [i] (juce::Graphics& g, auto area, const auto&, double position, bool, bool mouseOver,
                                    bool) {
                vyr::VyrDrawUtils::drawResourceImage (i < 3 ? res::knobBlack : res::knobSteel, g, area, position,
                                                      mouseOver);
            };
        }

        for (auto i = first; i < window.getNumChildComponents(); ++i)
            window.getChildComponent (i)->setEnabled (enabled);
    }

    test::find<AppTextEditor> (window).grabKeyboardFocus();
    inspect (window, "fields");
}

TEST_P (Gallery, MetersAndPanels)
{
    window.setSize (800, 440);
    SteadyLevels levels;
    double known = 0.6, unknown = -1.0;

    window.make<GainLevelMeter> ({ 16, 10, 70, 420 }, 2, juce::Colour());
    window.make<GainLevelMeter> ({ 100, 10, 62, 200 }, 2, juce::Colour());
    window.make<GainLevelMeter> ({ 100, 230, 50, 110 }, 2, juce::Colour());
    window.make<LevelWatcher::MeterComp> ({ 180, 20, 32, 180 }, juce::Colour(), 2);
    window.make<LevelWatcher::MeterComp> ({ 240, 20, 100, 31 }, juce::Colour(), 2);

    for (auto* meter : findAll<LevelWatcher::MeterCompBase> (window))
    {
        meter->setLevelWatcher (&levels);
        meter->setShowSlider (true);
        meter->setGain (-3.0f, juce::dontSendNotification);
    }

    auto& plain = window.make<LevelWatcher::MeterComp> ({ 360, 20, 140, 31 }, juce::Colour(), levels);
    juce::ProgressBar bar (known), spinner (unknown);
    window.add (bar, { 520, 22, 210, 26 });
    window.add (spinner, { 745, 15, 40, 40 });

    window.make<Canvas> ({ 240, 70, 545, 360 },
                         [this] (juce::Graphics& g)
                         {
                             look->drawLevelMeter (g, 260, 22, 0.9f);
                             vyr::VyrDrawUtils::drawMidiIcon (g, { 0, 40, 545, 150 });
                             vyr::VyrDrawUtils::drawMidiIconFrame (g, { 0.0f, 40.0f, 545.0f, 150.0f });
                             vyr::VyrDrawUtils::drawTwoStateImage (g, { 40.0f, 100.0f, 24.0f, 24.0f }, true);
                             vyr::VyrDrawUtils::drawTwoStateImage (g, { 70.0f, 100.0f, 24.0f, 24.0f }, false);
                             vyr::VyrDrawUtils::drawPanelBackground (g, { 0.0f, 205.0f, 545.0f, 150.0f }, true);

                             IndicatorMaskedDigits clock ("--:--.-", 0.3f, -5.0f);

                             for (const juce::Rectangle<int> area : { juce::Rectangle (20, 245, 280, 66),
                                                                      { 320, 225, 200, 40 },
                                                                      { 320, 280, 200, 26 },
                                                                      { 320, 318, 100, 17 },
                                                                      { 440, 322, 80, 11 } })
                                 clock.paintDigits (
                                     g, clock.getTextArea (area) + area.getPosition(), look->accentColour,
                                     area.getX() < 100 ? std::array { 0, 1, 2, 3, 4 } : std::array { 5, 6, 7, 8, 9 },
                                     std::array { 0.4f });
                         });

    ASSERT_TRUE (waitUntil ([&] { return plain.getLevels()[1].clip; }));
    letTimePass (GetParam() == "product" ? 800 : 100);
    inspect (window, "meters");
}

TEST_P (Gallery, TreesMenuBarsAndValueBubbles)
{
    window.setSize (800, 200);

    ThreeMenus menus;
    juce::MenuBarComponent menuBar (&menus);
    window.add (menuBar, { 0, 0, 800, look->getDefaultMenuBarHeight() });

    NamedItem root ("Drive pedal", { "Gain", "Tone", "Level" });
    juce::TreeView tree;
    tree.setRootItem (&root);
    root.setOpen (true);
    root.getSubItem (1)->setSelected (true, true);
    window.add (tree, { 16, 40, 200, 140 });

    auto& concertina = window.make<juce::ConcertinaPanel> ({ 240, 40, 200, 140 });

    for (const auto* name : { "Amplifiers", "Cabinets" })
    {
        concertina.addPanel (-1, new juce::Component (name), true);
        concertina.setPanelHeaderSize (concertina.getPanel (concertina.getNumPanels() - 1), 28);
    }

    auto& knob = window.make<PanSlider> ({ 520, 110, 60, 60 });
    knob.setPopupDisplayEnabled (true, true, &window, -1);
    knob.setPan (25.0f);

    for (const auto x : { 20, 30 })
        moveMouse ({ knob, { x, 30 } });

    EXPECT_NE (knob.getCurrentPopupDisplay(), nullptr);
    inspect (window, "trees");
}

TEST_P (Gallery, ListsTabsAndBars)
{
    auto& toolbar = window.make<AppToolbar> ({ 0, 0, 800, 32 });
    toolbar.setBackground (BaseLookAndFeel::ToolbarBackground::control, true);
    toolbar.setBorder ({ 0, 0, 1, 0 });
    toolbar.addSvgButton ({}, res::iconFolder, 0.2f);
    toolbar.addSeparator();
    toolbar.addMenuButton ({});
    toolbar.addSeparatorSpacer();

    for (int i = 0; i < 9; ++i)
    {
        toolbar.addTextButton ({}, "Backing track");
        toolbar.addHalfSpacer();
    }

    NumberedRows rows;
    auto& list = window.make<AppListBox> ({ 16, 48, 240, 220 });
    list.setRowHeight (27);
    rows.attachTo (list);
    list.selectRow (1);

    auto& table = window.make<juce::TableListBox> ({ 272, 48, 512, 70 });

    for (const auto* name : { "Title", "Author", "Likes" })
        table.getHeader().addColumn (name, table.getHeader().getNumColumns (false) + 1, 150);

    table.getHeader().setSortColumnId (1, true);

    auto& properties = window.make<juce::PropertyPanel> ({ 272, 130, 260, 140 });
    properties.addSection ("Recording", { new juce::TextPropertyComponent (juce::Value ("Take 1"), "Name", 20, false),
                                          new juce::BooleanPropertyComponent (juce::Value (true), "Stereo", "On") });
    properties.addSection ("Playback", { new juce::BooleanPropertyComponent (juce::Value (false), "Loop", "On") },
                           false);

    juce::StretchableLayoutManager layout;
    juce::StretchableLayoutResizerBar resizer (&layout, 1, true);
    window.add (resizer, { 538, 130, 6, 140 });

    auto& slides = window.make<SlidingPanelComponent> ({ 552, 130, 232, 140 });

    for (const auto* page : { "Plug in", "Pick a preset", "Play" })
        slides.addPanel (page, std::make_unique<AppLabel> ("", page));

    for (int side = 0; side < 4; ++side)
    {
        auto& tabs =
            window.make<AppTabbedComponent> ({ 16 + (side % 2) * 392, side < 2 ? 284 : 384, 376, side < 2 ? 88 : 204 },
                                             (juce::TabbedButtonBar::Orientation) side, 2);

        for (const auto* name : { "Presets", "Effects", "Impulses", "Recent folders", "Recent files" })
            if (side == 1 || tabs.getNumTabs() < 3)
                tabs.addTab (name, look->windowBackgroundColour, new juce::Component(), true);

        tabs.getTabbedButtonBar().setMinimumTabScaleFactor (0.85);
        tabs.setCurrentTabIndex (1);
    }

    moveMouse ({ list, { 60, 95 } });
    inspect (window, "lists");
}

TEST_P (Gallery, MenusAndAlerts)
{
    window.setSize (800, 620);

    juce::PopupMenu menu, more;
    more.addItem (1, "Chorus");
    menu.addSectionHeader ("Preset");
    menu.addItem (1, "Enabled", true, true);
    menu.addItem (juce::PopupMenu::Item ("Import...")
                      .setID (2)
                      .setImage (createRecolouredSvgIcon (res::iconFolder, look->textColour)));
    menu.addSubMenu ("Add effect", more);
    menu.addSeparator();
    menu.addItem (3, "Paste", false);

    juce::PopupMenu::Item copy ("Copy to the clipboard");
    copy.shortcutKeyDescription = "Ctrl+C";
    menu.addItem (copy.setID (4));
    menu.showMenuAsync ({});
    pressKey ("Down");
    pin (waitForModal(), { 520, 16 });
    juce::PopupMenu::dismissAllActiveMenus();

    juce::TooltipWindow tooltip;
    tooltip.displayTip ({}, "Global output On/Off [Ctrl+M]");
    pin (tooltip, { 520, 220 });

    juce::DocumentWindow frame ("Korvane Vorda", look->windowBackgroundColour, juce::DocumentWindow::allButtons, false);
    frame.setResizable (true, true);
    frame.setSize (265, 120);
    pin (frame, { 520, 270 });

    using enum juce::MessageBoxIconType;
    int numButtons = 0;

    for (const auto icon : { InfoIcon, QuestionIcon, WarningIcon })
    {
        const std::unique_ptr<juce::AlertWindow> alert (
            look->createAlertWindow ("Korvane Vorda", "The selected preset will be removed. Do you want to delete?",
                                     "OK", "Cancel", "Later", icon, ++numButtons, nullptr));
        pin (*alert, { 16, numButtons * 200 - 184 });
    }

    inspect (window, "menus");
}

TEST_P (Gallery, Dialogs)
{
    PresetStorage storage;
    storage.presets = { { "Bright lead", 1 }, { "EQ Settings 1", 2 }, { "Scooped", 3 } };

    auto& button = window.make<AppTextButton> ({ 180, 20, 110, 31 }, "EQ Presets");
    const auto presets =
        CallOutDialog::launch ("EQ", std::make_unique<NumberPresetsDialog> (storage), button.getScreenBounds());
    test::find<AppStringListBox> (*presets).selectRow (2);

    showHelpCallout ("Presence", "Lifts the highest frequencies\nin the power stage.",
                     &window.make<AppTextButton> ({ 740, 540, 31, 31 }, "?"));
    inspect (window, "call-outs");

    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
    handleScreenEvents();

    FullClientDialog::show (window, "EQ Presets", std::make_unique<NumberPresetsDialog> (storage), true, true, 0.25f);
    inspect (window, "full-client-dialog");
}

TEST_P (Gallery, FileBrowser)
{
    for (const auto* name : { "Backups/old.kvvrd", "Impulses/4x12.wav", "Clean.kvvrd", "High gain.kvvrd" })
        ASSERT_TRUE (getHome().getChildFile (name).create());

    juce::FileBrowserComponent browser (
        juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles, getHome(), nullptr, nullptr);
    juce::FileChooserDialogBox box ("Export preset", {}, browser, false, look->windowBackgroundColour);
    box.centreWithSize (600, 400);
    box.setVisible (true);

    auto& list = test::find<juce::ListBox> (browser);
    ASSERT_TRUE (waitUntil ([&] { return list.getModel()->getNumRows() >= 4; }));
    letTimePass (100);
    list.selectRow (2);

    inspect (box, "file-browser");

    const auto picture = takeSnapshot (list);
    EXPECT_GT (countPixels (picture, look->pressedBackgroundColour), list.getWidth() * list.getRowHeight() / 2);
    EXPECT_EQ (test::find<juce::TextEditor> (browser).findColour (juce::TextEditor::textColourId), look->textColour);
}

INSTANTIATE_TEST_SUITE_P (Looks, Gallery, testing::Values ("product", "light", "dark"),
                          [] (const auto& each) { return each.param; });

using Icons = WidgetTest;

TEST_F (Icons, AllKeepToTheGridAndTakeTheLooksColour)
{
    constexpr int columns = 6, width = 130, height = 110;
    int count = 0;

    for (const auto& item : res::inventory)
    {
        if (std::string_view (item.kind) != "svg")
            continue;

        const auto icon = createRecolouredSvgIcon (item.ids[0], look->textColour);
        ASSERT_NE (icon, nullptr) << item.name;
        EXPECT_EQ (icon->getDrawableBounds(), juce::Rectangle (24.0f, 24.0f)) << item.name;

        const juce::Point cell (count % columns * width, count / columns * height);
        auto& large = window.make<SvgDrawableButton> (juce::Rectangle (10, 10, 68, 68) + cell, item.ids[0], 100);
        window.make<SvgDrawableButton> (juce::Rectangle (82, 30, 30, 30) + cell, item.ids[0], 90);
        window.make<AppLabel> (juce::Rectangle (5, 80, width - 5, 20) + cell, "", item.name);
        EXPECT_GT (countPixels (takeSnapshot (large), look->textColour), 50) << item.name;
        ++count;
    }

    window.setSize (columns * width, (count + columns - 1) / columns * height);
    takeSnapshot (window, "icons");
}
} // namespace
