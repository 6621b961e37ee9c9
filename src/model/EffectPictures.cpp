#include "model/EffectPictures.h"

namespace vyr
{
namespace
{

/** Effect types with consecutive ids whose pictures are consecutive too. */
struct PictureRun
{
    EffectTypeId first, last;
    cmn::ResourceId firstPicture;
};

using enum EffectTypeId;

// clang-format off
constexpr PictureRun pictureRuns[] {
    // first type       last type         first picture
    { graphEqGuitar,    graphEqGuitar,    { 1051 } },
    { graphEqBass,      compressorRack,   { 1056 } },
    { noiseReduction,   noiseReduction,   { 1052 } },
    { noiseGate,        phaseShifter,     { 1059 } },
    { gain,             gain,             { 1053 } },
    { compressor,       compressor,       { 1054 } },
    { acoustic,         wahAuto,          { 1062 } },
    { pickup,           pickup,           { 1055 } },
    { driveTrebleBoost, bassDrive,        { 1037 } },
    { edgeDrive,        zulusDrive,       { 1033 } },
    { vordaDist,        vordaDist,        { 1032 } },
    { ampCstClean,      ampVxAc30Tb,      {  991 } },
    { ampMsJTM45,       ampMsJCM800,      {  986 } },
    { ampMsJCM900,      ampMsJCM2000,     {  989 } },
    { ampMsJVM410,      ampDzHerbert,     { 1000 } },
    { ampModelsHead,    ampModelsHead,    { 1005 } },
    { ampPvNum,         ampFourteenRed,   {  980 } },
    { ampFourteen,      ampFourteen,      {  985 } },
    { ampMegaBlackface, ampMegaBlackface, {  979 } },
    { bassSvt,          bassSvt,          { 1006 } },
    { tubePreamp,       tubePreamp,       { 1007 } },
    { irCabGuitarMono,  irCabReserved2,   { 1008 } },
    { irCabBassMono,    cabSim,           { 1012 } },
    { phaserUVibe,      phaserUVibe,      { 1076 } },
    { phaserBlkOrg,     phaserBlkOrg,     { 1069 } },
    { ringModulator,    chorusClassic,    { 1078 } },
    { chorusStereo,     chorusStereo,     { 1070 } },
    { biChorus,         biChorus,         { 1068 } },
    { multiTapChorus,   tremolo,          { 1072 } },
    { rotary,           duoPhase,         { 1081 } },
    { analogDelay,      stereoDelay,      { 1027 } },
    { reverseDelay,     holdDelay,        { 1021 } },
    { reverbSpring,     reverbStudio,     { 1091 } },
    { reverbArena,      reverbGate,       { 1086 } },
    { reverbRoomEx,     reverbHallEx,     { 1088 } },
    { impulseResponse,  impulseResponse,  { 1066 } },
    { splitter2,        splitter2,        { 1046 } },
    { dblTrack,         dblTrack,         { 1067 } },
    { unknown,          unknown,          { 1103 } },
};
// clang-format on

constexpr cmn::ResourceId generalPicture { 1102 };

} // namespace

cmn::ResourceId getEffectImageResourceId (EffectTypeId typeId) noexcept
{
    constexpr int modelStride = 0x100;
    constexpr int familyStride = 0x10000;

    for (const auto& [first, last, firstPicture] : pictureRuns)
    {
        if (typeId < first || typeId > last)
            continue;

        const auto offset = static_cast<int> (typeId) - static_cast<int> (first);
        const auto spansFamilies = static_cast<int> (last) - static_cast<int> (first) >= familyStride;
        const auto stride = spansFamilies ? familyStride : modelStride;

        if (offset % stride == 0)
            return { firstPicture.manifestId + offset / stride };
    }

    return generalPicture;
}

juce::Image createImageShadow (const juce::Image& picture)
{
    constexpr juce::uint8 highestUntouchedAlpha = 48;
    const auto shade = picture.isRGB() ? juce::Colours::black : juce::Colour (0x80000000);

    auto shadow = picture.createCopy();

    if (! shadow.isARGB() && ! shadow.isRGB())
        return shadow;

    const juce::Image::BitmapData pixels (shadow, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour (x, y).getAlpha() > highestUntouchedAlpha)
                pixels.setPixelColour (x, y, shade);

    return shadow;
}

juce::Image createEffectImageStrip (const juce::Image& picture)
{
    juce::Image strip (juce::Image::ARGB, 2 * picture.getWidth(), picture.getHeight(), true);
    juce::Graphics g (strip);
    g.drawImageAt (picture, 0, 0);
    g.drawImageAt (createImageShadow (picture), picture.getWidth(), 0);
    return strip;
}

} // namespace vyr
