#include "ui/editor/SideEditorScreen.h"
#include "ui/editor/VyrBpmEditor.h"
#include "ui/editor/VyrEffectsListEditor.h"
#include "ui/editor/VyrImpulsesListEditor.h"
#include "ui/editor/VyrLeftSideBar.h"
#include "ui/editor/VyrPresetListEditor.h"
#include "ui/editor/VyrRightSideBar.h"

#include <gmock/gmock.h>

namespace
{

using namespace vyr;

/** The editor view's frame around the chain: the strip at the top, the preset list at the left, the catalogue and the
    impulses at the right. */
class SideBarGallery : public testing::Test
{
protected:
    SideBarGallery()
    {
        for (int cell = 0; cell < 12; cell += 3)
        {
            auto preset = test::makeRichPreset();
            preset->setName ("Rich preset " + juce::String (cell));
            engine.load (preset, cell);
        }

        info.buildControls();
        tempo.buildControls();
        presets->buildControls();
        host.addAndMakeVisible (info);
        host.addAndMakeVisible (tempo);
        left.restoreState (cmn::BaseDockingPanel::Side::left);
        right.restoreState (cmn::BaseDockingPanel::Side::right);

        engine->selectPreset (3, nullptr);
        info.setCell (3, VyrPresetManager::getCellNumberText (3));
        info.setName ("Rich preset 3");
        info.setDescription ("A drive, an amplifier in a splitter with an impulse, a reverb and a delay.");
        tempo.setMode (VyrBpmEditor::fixedValue, false);
        tempo.setTempo (120);
        presets->setCurrentCell (3, false);
        test::deliverPostedMessages();
    }

    void layOut (int width, int height)
    {
        host.setSize (width, height);
        auto area = host.getLocalBounds();
        left.layoutInArea (area, VyrLeftSideBar::getPanelWidth());
        right.layoutInArea (area, VyrRightSideBar::getPanelWidth());

        auto strip = area.removeFromTop (VyrPresetInfoEditor::getPreferredHeight());
        tempo.setBounds (strip.removeFromRight (tempo.getPreferredWidth()));
        info.setBounds (strip);
        host.chain.setBounds (area);
        presets->setCurrentCell (-1, false);
        presets->setCurrentCell (3, false);
        test::letChainSettle();
    }

    test::ScopedLook look;
    test::HeadlessEngine engine;
    test::SideHost host { *engine.processor };
    VyrPresetInfoEditor info { *engine.processor };
    VyrBpmEditor tempo { *engine.processor };
    std::shared_ptr<VyrPresetListEditor> presets = std::make_shared<VyrPresetListEditor> (host, *engine.processor);
    VyrLeftSideBar left { host, presets };
    VyrRightSideBar right { host };
};

TEST_F (SideBarGallery, TheBarsKeepTheirWholeToolbarsAtEverySize)
{
    for (const auto& [name, width, height] :
         { std::tuple { "small", 960, 560 }, std::tuple { "default", 1260, 720 }, std::tuple { "large", 1600, 1000 } })
    {
        for (const auto page : { VyrRightSideBar::effectsPage, VyrRightSideBar::impulsesPage })
        {
            right.setCurrentPage (page);
            layOut (width, height);
            test::takeSnapshot (host, juce::String ("side-bars-") + name + "-" + juce::String (page));

            for (auto* toolbar : test::findAll<cmn::AppToolbar> (host))
            {
                if (! toolbar->isShowing())
                    continue;

                // Nothing has had to move under "More...".
                for (auto* button : test::findAll<juce::Button> (*toolbar))
                    EXPECT_FALSE (button->getTooltip() == juce::translate ("More...") && button->isVisible()) << name;
            }
        }

        EXPECT_GT (presets->getListBox().getHeight(), 10 * VyrPresetListEditor::getRowHeight()) << name;
    }
}

} // namespace
