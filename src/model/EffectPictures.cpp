#include "model/EffectPictures.h"

#include "base/VyrBmpLoader.h"
#include "res/Panels.h"

namespace vyr
{
namespace
{

struct Picture
{
    EffectTypeId typeId;
    cmn::ResourceId resource;
};

using enum EffectTypeId;

// clang-format off
constexpr Picture pictures[] {
    { ampMegaBlackface,  res::megaBlackPicture },
    { ampPvNum,          res::pvNumPicture },
    { ampComet,          res::cometPicture },
    { ampBogdan,         res::bogdanPicture },
    { ampPantera,        res::panteraPicture },
    { ampFourteenBlue,   res::fourteenBluePicture },
    { ampFourteenRed,    res::fourteenPicture },
    { ampFourteen,       res::fourteenPicture },
    { ampCstClean,       res::jcCleanPicture },
    { irCabGuitarMono,   res::cabinetPicture },
    { irCabGuitarMonoEx, res::hdCabinetPicture },
    { modDelay,          res::modDelayPicture },
    { vordaDist,         res::vordaDistPicture },
    { edgeDrive,         res::edgeDrivePicture },
    { shreder,           res::shrederPicture },
    { wickedRat,         res::wickedRatPicture },
    { zulusDrive,        res::zulusPicture },
    { driveTubeOd,       res::tScreamPicture },
    { splitter2,         res::splitterPicture },
    { graphEqGuitar,     res::guitarEqPicture },
    { noiseReduction,    res::noiseReducerPicture },
    { gain,              res::boosterPicture },
    { compressor,        res::compressorPicture },
    { volumePedal,       res::volumePicture },
    { impulseResponse,   res::impulsePicture },
    { biChorus,          res::chorusPicture },
    { phaserBlkOrg,      res::phaserPicture },
    { reverbArena,       res::arenaReverbPicture },
    { reverbSpring,      res::springReverbPicture },
    { reverbCanyon,      res::canyonReverbPicture },
    { reverbChamber,     res::chamberReverbPicture },
    { reverbHall,        res::hallReverbPicture },
    { reverbPlate,       res::plateReverbPicture },
    { reverbRoom,        res::roomReverbPicture },
    { unknown,           res::unknownPicture },
};
// clang-format on

} // namespace

cmn::ResourceId getEffectImageResourceId (EffectTypeId typeId) noexcept
{
    const auto* const picture = std::ranges::find (pictures, typeId, &Picture::typeId);
    return picture != std::end (pictures) ? picture->resource : res::generalPicture;
}

juce::Image createEffectImageStrip (const juce::Image& picture)
{
    juce::Image strip (juce::Image::ARGB, 2 * picture.getWidth(), picture.getHeight(), true);
    juce::Graphics g (strip);
    g.drawImageAt (picture, 0, 0);
    g.drawImageAt (VyrBmpLoader::createShadowImage (picture), picture.getWidth(), 0);
    return strip;
}

} // namespace vyr
