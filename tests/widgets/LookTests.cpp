#include "widgets/WidgetFixtures.h"

#include "base/AppServices.h"
#include "platform/SystemFonts.h"
#include "res/Icons.h"
#include "res/Images.h"
#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/controls/SwitchButton.h"
#include "widgets/look/StandardLookAndFeel.h"
#include "widgets/look/SvgButtonImages.h"
#include "widgets/look/VyrDrawUtils.h"

namespace
{
using namespace cmn;
using namespace test;
using Look = WidgetTest;

template <typename Painter>
juce::Image paintImage (int width, int height, Painter painter)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    painter (g);
    return image;
}

/** Whether some pixel that is not clear has this colour, whatever its opacity and smoothing. */
bool shows (const juce::Image& image, juce::Colour colour)
{
    constexpr int tolerance = 2;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (const auto pixel = pixels.getPixelColour (x, y);
                pixel.getAlpha() > 0x20 && std::abs (pixel.getRed() - colour.getRed()) <= tolerance
                && std::abs (pixel.getGreen() - colour.getGreen()) <= tolerance
                && std::abs (pixel.getBlue() - colour.getBlue()) <= tolerance)
                return true;

    return false;
}

TEST_F (Look, LayoutUnitsComeFromTheBaseFontAndRoundHalvesToEven)
{
    EXPECT_THAT (look->baseFont.getTypefaceName(), testing::AnyOf ("Segoe UI", "Open Sans"));
    EXPECT_EQ (textHeightUnits (1.0f), 18);
    EXPECT_EQ (textHeightUnits (1.25f), 22);
    EXPECT_NEAR (charWidthUnits (10.0f), look->baseFont.getStringWidth ("WWWWWWWWWW"), 10);
    EXPECT_EQ (look->getDefaultScrollbarWidth(), 17);

    EXPECT_EQ (look->smallFont.getHeight(), 13.0f);
    EXPECT_EQ (look->mediumBoldFont.getHeight(), 23.0f);
    EXPECT_EQ (look->largeFont.getHeight(), 29.0f);
}

TEST (BaseFont, FollowsTheUsersCountryAndTheInstalledTypefaces)
{
    const juce::StringArray everything { "Segoe UI", "Microsoft YaHei", "Noto Sans CJK SC", "Open Sans" };

    struct Case
    {
        const char* country;
        juce::StringArray installed;
        juce::String typeface;
    };

    const Case cases[] {
        { "CN", everything, "Microsoft YaHei" },
        { " jp\n", everything, "Microsoft YaHei" },
        { "Tw", { "Open Sans", "Noto Sans CJK SC" }, "Noto Sans CJK SC" }, // the stand-in where the system's is missing
        { "HK", everything, "Segoe UI" },
        { "kr", everything, "Segoe UI" },
        { "", everything, "Segoe UI" }, // no answer is the United States
        { "de", { "Open Sans" }, "Open Sans" },
        { "cn", { "Open Sans" }, juce::Font::getDefaultSansSerifFontName() },
        { "us", {}, juce::Font::getDefaultSansSerifFontName() },
    };

    for (const auto& c : cases)
    {
        const platform::SystemFonts::ScopedOverride system ({ [&] { return juce::String (c.country); },
                                                              [&] { return c.installed; },
                                                              [] (const juce::String&) -> juce::StringArray {
                                                                  return { "Bold", "Regular" };
                                                              } });
        StandardLookAndFeel look;
        EXPECT_EQ (look.baseFont.getTypefaceName(), c.typeface) << c.country;
        EXPECT_EQ (look.baseFont.getTypefaceStyle(), "Regular") << c.country;
        EXPECT_EQ (look.textHeight, 18) << c.country;
    }

    // JUCE names a plain face "Regular" too, so the font alone cannot tell the two branches apart: what tells is
    // that the styles are asked of the typeface that is used, and that a family lacking "Regular" gets plain flags.
    struct StylesCase
    {
        juce::StringArray installed;
        juce::String typeface;
    };

    for (const auto& c :
         { StylesCase { { "Segoe UI" }, "Segoe UI" }, StylesCase { {}, juce::Font::getDefaultSansSerifFontName() } })
    {
        juce::StringArray asked;
        const platform::SystemFonts::ScopedOverride system ({ [] { return juce::String ("us"); },
                                                              [&] { return c.installed; },
                                                              [&] (const juce::String& name) -> juce::StringArray
                                                              {
                                                                  asked.add (name);
                                                                  if (name == "Segoe UI")
                                                                      return { "Light", "Regular" };
                                                                  return { "Light", "Semibold" };
                                                              } });
        const auto font = BaseLookAndFeel::chooseBaseFont();
        EXPECT_EQ (font.getTypefaceName(), c.typeface);
        EXPECT_EQ (asked.joinIntoString ("|"), c.typeface);
        EXPECT_EQ (font.getStyleFlags(), juce::Font::plain);
        EXPECT_EQ (font.getHeight(), 18.0f);
    }
}

TEST (BaseFont, TakesTheCountryFromTheLocaleTheCLibraryUses)
{
    struct Case
    {
        const char* lcAll;
        const char* lcCtype;
        const char* lang;
        const char* country;
    };

    const Case cases[] {
        { "", "", "zh_TW.UTF-8", "tw" },
        { "", "", "ja_JP", "jp" },
        { "", "", "zh_CN.GB18030@stroke", "cn" },
        { "", "de_DE.UTF-8", "zh_CN.UTF-8", "de" },
        { "ja_JP.eucJP", "de_DE", "en_US", "jp" },
        { "C", "ja_JP", "ja_JP", "" },
        { "", "", "POSIX", "" },
        { "", "", "", "" },
        { "", "", "en", "" },
        { "", "", "C.UTF-8", "" },
        { "", "", "sr_RS@latin", "rs" },
        { "", "", "en_USA", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (platform::countryOfLocale (c.lcAll, c.lcCtype, c.lang), juce::String (c.country))
            << c.lcAll << " | " << c.lcCtype << " | " << c.lang;

    // The system's own answer reads the environment, so a Japanese desktop gets the CJK face.
    const juce::String saved (std::getenv ("LC_ALL") != nullptr ? std::getenv ("LC_ALL") : "");
    ::setenv ("LC_ALL", "ja_JP.UTF-8", 1);
    {
        const platform::SystemFonts::ScopedOverride system (
            { nullptr,
              [] {
                  return juce::StringArray { "Segoe UI", "Microsoft YaHei" };
              },
              [] (const juce::String&) -> juce::StringArray { return { "Regular" }; } });
        EXPECT_EQ (BaseLookAndFeel::chooseBaseFont().getTypefaceName(), "Microsoft YaHei");
    }
    saved.isEmpty() ? ::unsetenv ("LC_ALL") : ::setenv ("LC_ALL", saved.toRawUTF8(), 1);
}

TEST_F (Look, TheProductPaletteReachesMenusAndJucesOwnControls)
{
    EXPECT_EQ (look->menuColours.background, juce::Colour (0xff16181d));
    EXPECT_EQ (look->menuColours.highlightedBackground, juce::Colour (0xff3f4552));
    EXPECT_EQ (window.findColour (juce::TextEditor::highlightColourId), juce::Colour (0xffe68635));
    EXPECT_FALSE (look->isColourSpecified (juce::DocumentWindow::textColourId));

    juce::Component notOpaque;
    EXPECT_TRUE (look->findColour (juce::ListBox::backgroundColourId, &notOpaque).isTransparent());
    EXPECT_EQ (look->findColour (juce::ListBox::backgroundColourId, &window), juce::Colour (0xff292e36));
    EXPECT_EQ (look->findColour (juce::ListBox::textColourId, &notOpaque), juce::Colour (0xffd2d5d9));
}

TEST (LookColours, TheLookupWithAComponentAnswersFromItsOwnTableAlone)
{
    StandardLookAndFeel look;
    const juce::Colour clear (0x00000000), red (0xffff0000), magenta (0xffff00ff), clearWhite (0x00ffffff);

    for (const auto colour : { look.menuColours.background, look.menuColours.highlightedBackground,
                               look.menuColours.outline, look.menuColours.separator, look.menuColours.text,
                               look.menuColours.highlightedText, look.menuColours.headerText })
        EXPECT_EQ (colour, clear) << "before updateMenuColours";

    look.updateMenuColours(); // which registers the palette for JUCE's widgets too
    juce::ListBox notOpaque, opaque;
    notOpaque.setOpaque (false);
    opaque.setOpaque (true);

    struct Case
    {
        int id;
        const juce::Component* asking;
        juce::Colour answer;
    };

    const auto check = [&] (const char* when)
    {
        const Case cases[] {
            { 0x1005813, nullptr, red }, // a tab's text
            { 0x2000000, nullptr, red }, // no id of JUCE's
            { juce::Label::backgroundWhenEditingColourId, nullptr, red },
            { juce::ScrollBar::thumbColourId, nullptr, magenta },
            { juce::TextButton::buttonColourId, &opaque, magenta },
            { juce::TreeView::backgroundColourId, &opaque, clearWhite },
            { juce::ListBox::backgroundColourId, &notOpaque, clearWhite },
            { juce::ListBox::backgroundColourId, &opaque, look.listBackgroundColour },
            { juce::ListBox::backgroundColourId, nullptr, look.listBackgroundColour },
            { juce::TooltipWindow::backgroundColourId, nullptr, look.controlBackgroundColour },
            { 0x1005004, nullptr, juce::Colour (0xffb6b600) }, // a key held down on the on-screen keyboard
        };

        for (const auto& c : cases)
            EXPECT_EQ (look.findColour (c.id, c.asking), c.answer) << when << " " << juce::String::toHexString (c.id);
    };

    check ("as built");
    for (const int id :
         { 0x1005813, 0x2000000, int (juce::ScrollBar::thumbColourId), int (juce::ListBox::backgroundColourId) })
        look.setColour (id, juce::Colours::green);
    check ("after setColour");

    // JUCE's own widgets still paint with the palette that is registered for them.
    EXPECT_EQ (look.juce::LookAndFeel::findColour (juce::TextButton::buttonColourId), look.listBackgroundColour);
}

TEST_F (Look, IconsFollowAChangeOfLookAndOutliveIt)
{
    auto& button = window.make<SvgDrawableButton> ({ 0, 0, 60, 60 }, res::iconPlus, 100);
    const auto shows = [&] (juce::uint32 colour)
    { return countPixels (takeSnapshot (button), juce::Colour (colour)) > 0; };
    EXPECT_TRUE (shows (0xffd2d5d9));

    {
        const ScopedLook light (std::make_unique<StandardLookAndFeel>());
        EXPECT_TRUE (shows (0xff202020));

        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (shows (0xff0078d7));

        button.setToggledBackgroundColour (juce::Colour (0xffb8140c));
        EXPECT_TRUE (shows (0xffb8140c) && shows (0xffffffff));
    }

    // No look of ours is installed now, as while the application shuts down.
    button.setIcon (res::knobBlack);
    EXPECT_TRUE (shows (0xffb8140c) && ! shows (0xffffffff));
}

TEST_F (Look, AnIconsOpacityAppliesToItsLines)
{
    const auto icon = createSvgButtonImages (res::iconPlus, 0.5f, false).normal;
    const auto image = paintImage (24, 24, [&] (juce::Graphics& g) { icon->draw (g, 1.0f); });

    EXPECT_NEAR (image.getPixelAt (12, 12).getFloatAlpha(), 0.5f, 0.01f);
}

TEST_F (Look, ALevelBarFollowsItsCurve)
{
    const auto paintBar = [this] (double level, bool clipped) {
        return paintImage (102, 3,
                           [&] (juce::Graphics& g) {
                               look->drawLevelBar (g, { 102, 3 }, level, clipped, true);
                           });
    };

    for (const auto& [level, length] : { std::pair (0.004, 0), { 0.5, 56 }, { 1.0, 100 }, { 1.1, 100 } })
        EXPECT_EQ (countPixels (paintBar (level, false), look->greenColour), length) << level;

    EXPECT_EQ (countPixels (paintBar (0.5, true), juce::Colours::red), 3);
}

TEST_F (Look, TheOpaqueSpinnerCoversItsWholeArea)
{
    auto progress = -1.0;
    juce::ProgressBar bar (progress);

    for (const auto height : { 40, 1 })
    {
        const auto image = paintImage (
            120, height, [&] (juce::Graphics& g) { look->drawProgressBar (g, bar, 120, height, progress, "Loading"); });
        EXPECT_EQ (countPixels (image, juce::Colours::transparentBlack), 0);
    }
}

TEST_F (Look, AnAlertSuspendsTheProductWhileItShowsAndAnswersToKeys)
{
    struct : AppServices
    {
        void beginProductSuspend() override { ++depth; }
        void endProductSuspend() override { --depth; }
        int depth = 0;
    } services;

    // Both buttons start with the same letter, which belongs to the first.
    for (const auto& [key, expected] : { std::pair ("Return", 1), { "Escape", 0 }, { "c", 1 } })
    {
        std::optional<int> result;
        look->createAlertWindow ("Title", "Text", "Continue", "Cancel", {}, juce::MessageBoxIconType::QuestionIcon, 2,
                                 nullptr)
            ->enterModalState (true, juce::ModalCallbackFunction::create ([&] (int answer) { result = answer; }), true);
        waitForModal<juce::AlertWindow>();
        EXPECT_EQ (services.depth, 1);

        pressKey (key);
        ASSERT_TRUE (waitUntil ([&] { return result.has_value(); }));
        EXPECT_EQ (result, expected) << key;
        EXPECT_EQ (services.depth, 0);
    }
}

TEST_F (Look, AFilmStripKnobPointsLeftUpAndRight)
{
    const auto getPointerX = [] (double position)
    {
        const auto image =
            paintImage (84, 84,
                        [&] (juce::Graphics& g) {
                            vyr::VyrDrawUtils::drawResourceImage (res::knobBlack, g, { 84.0f, 84.0f }, position, true);
                        });
        juce::StatisticsAccumulator<float> pointer;

        for (int y = 0; y < 84; ++y)
            for (int x = 0; x < 84; ++x)
                if (image.getPixelAt (x, y) == juce::Colour (0xfff0923f))
                    pointer.addValue ((float) x - 41.5f);

        return pointer.getAverage();
    };

    EXPECT_LT (getPointerX (0.0), -5.0f);
    EXPECT_NEAR (getPointerX (0.5), 0.0f, 0.1f);
    EXPECT_GT (getPointerX (1.0), 5.0f);
}

TEST_F (Look, AToolButtonWithoutItsPictureIsTheLooksOwnSwitch)
{
    constexpr int missing = -1;
    auto& pictured = window.make<SwitchButton> ({ 10, 10, 160, 30 }, "Metronome");
    auto& plain = window.make<SwitchButton> ({ 10, 50, 160, 30 }, "Metronome");
    pictured.painter =
        [] (juce::Graphics& g, SwitchButton& button, bool highlighted, bool down, bool textOnLeft, bool red)
    { vyr::VyrDrawUtils::drawToolButtonFrom (missing, g, button, highlighted, down, textOnLeft, red); };

    for (const auto on : { false, true })
    {
        pictured.setToggleState (on, juce::dontSendNotification);
        plain.setToggleState (on, juce::dontSendNotification);
        const auto expected = takeSnapshot (plain), actual = takeSnapshot (pictured);

        for (int y = 0; y < expected.getHeight(); ++y)
            for (int x = 0; x < expected.getWidth(); ++x)
                ASSERT_EQ (actual.getPixelAt (x, y), expected.getPixelAt (x, y)) << on << " at " << x << ", " << y;
    }
}

TEST_F (Look, AWindowOfOurOwnStandsOutFromTheOneBehindIt)
{
    juce::DocumentWindow window ("Open", juce::Colours::black, juce::DocumentWindow::closeButton, false);
    window.setResizable (true, false);
    window.setSize (300, 200);

    const auto image = takeSnapshot (window, "window-border");
    EXPECT_EQ (image.getPixelAt (0, 100), look->thumbColour);
    EXPECT_EQ (image.getPixelAt (150, 199), look->thumbColour);
}
TEST_F (Look, JucesControlsAreDrawnInThePaletteWhateverTheirColourIdsAnswer)
{
    // Ids that name no palette entry, which the look's own drawing never asks for.
    const juce::Colour marker (0xffff00ff);

    for (const auto id : std::initializer_list<int> {
             juce::Slider::rotarySliderFillColourId, juce::Slider::rotarySliderOutlineColourId,
             juce::LassoComponent<int>::lassoFillColourId, juce::LassoComponent<int>::lassoOutlineColourId,
             juce::PopupMenu::textColourId, juce::PopupMenu::highlightedTextColourId,
             juce::PropertyComponent::backgroundColourId })
        look->setColour (id, marker);

    struct OneMenu : juce::MenuBarModel
    {
        juce::StringArray getMenuBarNames() override { return { "Preset" }; }
        juce::PopupMenu getMenuForIndex (int, const juce::String&) override { return {}; }
        void menuItemSelected (int, int) override {}
    } menus;

    struct Property : juce::PropertyComponent
    {
        Property() : PropertyComponent ("Gain") {}
        void refresh() override {}
    };

    auto& knob = window.make<juce::Slider> ({ 10, 10, 64, 64 }, juce::Slider::Rotary, juce::Slider::NoTextBox);
    knob.setValue (5.0);
    auto& bar = window.make<juce::MenuBarComponent> ({ 10, 100, 200, 24 }, &menus);

    const struct
    {
        juce::Component& control;
        juce::Colour drawnIn;
    } cases[] {
        { knob, look->accentColour },
        { knob, look->outlineColour },
        { window.make<juce::LassoComponent<int>> ({ 100, 10, 80, 60 }), look->accentColour },
        { bar, look->menuColours.text },
        { window.make<Property> ({ 10, 150, 300, 24 }), look->editorBackgroundColour },
    };

    for (const auto& [control, drawnIn] : cases)
    {
        const auto image = takeSnapshot (control);
        EXPECT_TRUE (shows (image, drawnIn)) << typeid (control).name() << " " << drawnIn.toDisplayString (true);
        EXPECT_FALSE (shows (image, marker)) << typeid (control).name();
    }

    bar.setModel (nullptr);
}

TEST_F (Look, WhatThePaletteHasNoColourForStaysClear)
{
    struct Item : juce::TreeViewItem
    {
        explicit Item (int children)
        {
            for (int i = 0; i < children; ++i)
                addSubItem (new Item (0));
        }

        bool mightContainSubItems() override { return getNumSubItems() > 0; }
    };

    auto& tree = window.make<juce::TreeView> ({ 10, 10, 200, 200 });
    Item root (3);
    tree.setRootItem (&root);
    root.setOpen (true);

    // Rows fill themselves with the odd and even rows' colours, and the tree with its background.
    const auto image = takeSnapshot (tree);
    EXPECT_FALSE (tree.isOpaque());
    EXPECT_EQ (countPixels (image, juce::Colours::black), 0);
    EXPECT_EQ (image.getPixelAt (100, 150).getAlpha(), 0);

    tree.setRootItem (nullptr);
}

TEST_F (Look, AMenuItemShowsItsOwnColourAndItsSubMenuUnlessHighlighted)
{
    const juce::Colour red (0xffe51400);
    juce::PopupMenu menu;
    menu.addItem (juce::PopupMenu::Item ("Delete").setID (1).setColour (red));
    menu.addItem (juce::PopupMenu::Item ("Remove").setID (2).setColour (red));
    menu.addSubMenu ("Recent", {}); // a sub-menu that is still empty shows its arrow all the same
    juce::PopupMenu::Item favourites ("Favourites");
    favourites.itemID = 3;
    favourites.subMenu = std::make_unique<juce::PopupMenu>();
    menu.addItem (std::move (favourites));
    menu.showMenuAsync ({});

    const auto& shown = waitForModal();
    ASSERT_EQ (shown.getNumChildComponents(), 4);
    const auto row = [&] (int index) { return takeSnapshot (*shown.getChildComponent (index)); };

    pressKey ("Down");
    ASSERT_TRUE (waitUntil ([&] { return shows (row (0), look->menuColours.highlightedBackground); }));
    EXPECT_FALSE (shows (row (0), red));
    EXPECT_TRUE (shows (row (0), look->menuColours.highlightedText));
    EXPECT_TRUE (shows (row (1), red));

    // The arrow is the only text-coloured thing at the right of a row.
    const auto showsArrow = [&] (int index)
    {
        const auto image = row (index);
        return shows (image.getClippedImage (image.getBounds().removeFromRight (12)), look->menuColours.text);
    };

    EXPECT_TRUE (showsArrow (2));
    EXPECT_FALSE (showsArrow (3));
    juce::PopupMenu::dismissAllActiveMenus();
}

} // namespace
