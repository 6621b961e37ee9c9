#include "ui/chain/ChainScreen.h"

using namespace test;
using enum vyr::EffectTypeId;

using ChainGallery = ChainScreen;

TEST_F (ChainGallery, TheSelectionStaysVisibleInChainsOfEveryShapeAtEveryZoom)
{
    vyr::EffectList many;

    for (const auto typeId : { noiseReduction, compressor, volumePedal, wickedRat, ampFourteen, irCabGuitarMono,
                               graphEqGuitar, biChorus, phaserBlkOrg, modDelay, reverbSpring })
        many.push_back (makeEffect (typeId));

    many[3]->setOn (false);
    showBypassSwitches();
    moveMouse (Spot (page, { 600, 500 }));

    const std::pair<const char*, std::shared_ptr<vyr::VyrPresetData>> presets[] {
        { "short", makePreset ({ makeEffect (driveTubeOd), makeEffect (ampComet), makeEffect (irCabGuitarMono) }) },
        { "long", makePreset (many) },
        { "nested", makeRichPreset() }
    };

    for (const auto& [name, preset] : presets)
    {
        preset->setSelection (1);
        show (preset);

        for (const auto percent : { 100, 70, 40 })
        {
            editor.setZoom ((float) percent / 100.0f);
            const auto picture = takeSnapshot (editor, name + ("-" + juce::String (percent)));
            EXPECT_GT (countPixels (picture, look->accentColour), 100) << name << " at " << percent;
        }
    }
}
