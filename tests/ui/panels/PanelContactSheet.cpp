#include "PanelPage.h"

using namespace test;
using namespace vyr;

namespace
{

struct PanelContactSheet : testing::Test
{
    ScopedLook look;
    HeadlessEngine engine;
    PanelPage page { engine };
};

/** Writes every panel at its picture's size and at half of it, and all of them on one sheet, to be looked at. */
TEST_F (PanelContactSheet, EveryPanelShowsItsControlsOnItsPicture)
{
    constexpr int columns = 4, cellWidth = 460, cellHeight = 300, gap = 8;
    const auto types = getTypesWithPanels();
    const auto rows = ((int) types.size() + columns - 1) / columns;
    juce::Image sheet (juce::Image::RGB, columns * (cellWidth + gap) + gap, rows * (cellHeight + gap) + gap, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202124));

    // Shown with an impulse of the library, as a loader is when it is added.
    const auto makeShown = [] (EffectTypeId typeId)
    {
        return typeId == EffectTypeId::impulseResponse ? makeImpulseLoader (VyrImpulseManager::getDefaultImpulse (0))
                                                       : makeEffect (typeId);
    };

    for (int i = 0; i < (int) types.size(); ++i)
    {
        const auto full = page.show (makeShown (types[(size_t) i])).getPictureBounds();
        auto& panel = *page.panel;
        const auto name = juce::String (panel.getLayout().name) + "-" + panel.getPicture().name;

        for (const auto& editor : page.editors)
        {
            if (! editor->getBounds().isEmpty())
            {
                EXPECT_TRUE (panel.getLocalBounds().intersects (editor->getBounds()))
                    << name << " " << editor->getParameter()->getName();
            }
        }

        for (const auto& button : panel.getButtons())
            EXPECT_TRUE (button->isVisible() && panel.getLocalBounds().intersects (button->getBounds()))
                << name << " " << button->getName();

        EXPECT_EQ (cmn::ResourceImage (panel.getPicture().image).getImage().getBounds(), full) << name;
        takeSnapshot (panel, "panel-" + name);

        const auto cell = juce::Rectangle (gap + i % columns * (cellWidth + gap),
                                           gap + i / columns * (cellHeight + gap), cellWidth, cellHeight);
        const auto fitted = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                .appliedTo (full.toFloat(), cell.toFloat())
                                .toNearestInt();
        page.show (makeShown (types[(size_t) i]), fitted.withZeroOrigin());
        g.drawImageAt (takeSnapshot (*page.panel), fitted.getX(), fitted.getY());

        page.show (makeShown (types[(size_t) i]), full / 2);
        takeSnapshot (*page.panel, "panel-" + name + "-half");

        if (page.findButton (panels::PlaceRole::onOff) != nullptr)
        {
            engine->setEffectEnabled (PanelPage::cell, 0, false, nullptr);
            engine.settle();
            page.refreshFromDevice();
            takeSnapshot (*page.panel, "panel-" + name + "-half-off");
        }
    }

    if (const auto folder = juce::SystemStats::getEnvironmentVariable ("VORDA_SNAPSHOTS", {}); folder.isNotEmpty())
    {
        juce::FileOutputStream out (juce::File (folder).getChildFile ("panels-sheet.png"));
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (sheet, out);
    }
}

} // namespace
