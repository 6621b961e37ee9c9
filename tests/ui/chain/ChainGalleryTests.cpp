#include "ui/chain/ChainScreen.h"
#include "ui/chain/EffectTile.h"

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

TEST_F (ChainGallery, AnEffectSwitchedOffShowsItsPictureDarkened)
{
    auto& factory = engine.getDevice().getEffectFactory();
    const auto effect = factory.getEffectInfo (driveTubeOd);
    ASSERT_NE (effect, nullptr);

    const auto paintTile = [&] (bool active)
    {
        juce::Image tile (juce::Image::RGB, 240, 180, true);
        juce::Graphics g (tile);
        vyr::drawEffectTileImage (g, tile.getBounds().toFloat(), *effect, factory.getEffectImage (driveTubeOd), active);
        return tile;
    };

    // Brightness over the middle of the picture: its mean, and how far it strays from that.
    const auto measure = [] (const juce::Image& tile)
    {
        juce::StatisticsAccumulator<double> brightness;

        for (int y = 60; y < 120; ++y)
            for (int x = 80; x < 160; ++x)
                brightness.addValue (tile.getPixelAt (x, y).getPerceivedBrightness());

        return std::pair (brightness.getAverage(), brightness.getStandardDeviation());
    };

    const auto [litMean, litSpread] = measure (paintTile (true));
    const auto [offMean, offSpread] = measure (paintTile (false));

    EXPECT_LT (offMean, 0.7 * litMean);
    EXPECT_GT (offSpread, 0.3 * litSpread) << "not a flat silhouette";
}
