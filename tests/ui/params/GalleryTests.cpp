#include "ParamFixtures.h"
#include "ui/params/PopupDisplayComponent.h"

#include "res/Panels.h"

using namespace test;
using namespace vyr;

namespace
{

struct ParamGallery : ParamTest
{
    ~ParamGallery() override { VyrParamEditorBase::fitParamFont (0, 0); }

    /** Three columns, as on the preset page. */
    void showGrid (const VyrEffectInfo& shown, int width, int height)
    {
        constexpr int columns = 3, gap = 5;

        editors.clear();
        VyrParamEditorBase::fitParamFont (width, height);
        window.setSize (columns * (width + gap) + gap, 3 * (height + gap) + gap);

        for (int i = 0; i < std::min (shown.getNumParams(), columns * 3); ++i)
            show (shown.getParam (i),
                  { gap + i % columns * (width + gap), gap + i / columns * (height + gap), width, height });
    }
};

TEST_F (ParamGallery, ControlsStayInsideTheirCells)
{
    effect->getParam (impulse)->setData (makeBlock ("Closed back 4x12"));

    for (const auto& [width, height] : { std::pair (230, 50), { 310, 90 }, { 440, 170 } })
    {
        for (const auto synced : { false, true })
        {
            effect->setParamValue (time, synced ? 2006 : 454);
            effect->setParamValue (bright, synced ? 1 : 0);
            showGrid (*effect, width, height);
            takeSnapshot (window, "grid-" + juce::String (height) + (synced ? "-synced" : ""));

            for (const auto& editor : editors)
                for (const auto* part : editor->getChildren())
                    EXPECT_TRUE (editor->getLocalBounds().contains (part->getBounds()) && ! part->getBounds().isEmpty())
                        << editor->getParameter()->getName() << " at height " << height;
        }
    }
}

TEST_F (ParamGallery, LightsGoOutWithTheEffect)
{
    const auto countColoured = [] (const juce::Image& image)
    {
        auto count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto pixel = image.getPixelAt (x, y);
                    pixel.getSaturation() > 0.5f && pixel.getBrightness() > 0.5f)
                    ++count;

        return count;
    };

    for (const auto typeId : { EffectTypeId::ampComet, EffectTypeId::splitter2, EffectTypeId::modDelay })
    {
        const auto shown = makeEffect (typeId);
        showGrid (*shown, 250, 70);
        EXPECT_GT (countColoured (takeSnapshot (window, shown->getName() + "-on")), 0);

        shown->setOn (false);
        EXPECT_EQ (countColoured (takeSnapshot (window, shown->getName() + "-off")), 0);
    }
}

TEST_F (ParamGallery, AControlOnAPanelShowsTheFrameOfItsValue)
{
    const std::pair<Param, cmn::ResourceId> cases[] {
        { level, res::bogdanKnobStrip },
        { voice, res::cabinetFaderStrip },
        { bright, res::bogdanSwitchStrip },
    };

    for (const auto& [position, stripId] : cases)
    {
        auto& editor = show (effect->getParam (position), { 120 * (int) editors.size(), 0, 120, 120 });
        editor.setImageStrip (std::make_unique<VyrControlImageStrip> (stripId));
        editor.setIntValue (editor.getParameter()->getMaximum());

        const auto& strip = *editor.getImageStrip();
        juce::Image lastFrame (juce::Image::ARGB, 120, 120, true);
        juce::Graphics g (lastFrame);
        strip.drawFrame (g, strip.getFrameCount() - 1, lastFrame.getBounds().toFloat());

        const auto shown = takeSnapshot (editor, "strip-" + editor.getParameter()->getName());
        auto differing = 0;

        for (int y = 0; y < shown.getHeight(); ++y)
            for (int x = 0; x < shown.getWidth(); ++x)
                differing += shown.getPixelAt (x, y) != lastFrame.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0) << editor.getParameter()->getName();
    }
}

TEST_F (ParamGallery, ABubbleGoesWhereThereIsRoom)
{
    for (const auto y : { 10, 190 })
    {
        window.setSize (300, 300);
        editors.clear();

        auto& editor = show (effect->getParam (bass), { 100, y, 100, 100 });
        editor.setImageStrip (std::make_unique<VyrControlImageStrip> (res::bogdanKnobStrip));

        auto& control = find<VyrParamNumControl> (editor);
        control.setPopupDisplayEnabled (true, &window);
        control.popupOutlineColour = juce::Colour (0xffe28234);
        control.popupOutlineThickness = 2.0f;

        click (control);
        takeSnapshot (window, "bubble-" + juce::String (y));
        EXPECT_TRUE (window.getLocalBounds().contains (find<PopupDisplayComponent> (window).getBounds()));
    }
}

} // namespace
