#pragma once

#include <cstdint>

namespace vyr
{

/** Identifies an effect model: the family in bits 16 to 23, the model in bits 8 to 15. Presets store these
    numbers, so they never change. An enumerator is its model's class name without the prefix. */
enum class EffectTypeId : std::int32_t
{
    none = 0,

    // Speaker cabinets
    cabAd120Vtx = 0x000114,
    cabBlack2X10 = 0x000116,
    cabBlack2X12 = 0x000117,
    cabTweed1X8 = 0x000118,
    cabTweed1X12 = 0x000119,
    cabTweed4X10 = 0x00011A,
    cabUkH304X12 = 0x00011B,
    cabUkT754X12 = 0x00011C,
    cabUsV304X12 = 0x00011D,
    cabVoxAc15 = 0x00011E,
    cabVoxAc30 = 0x00011F,
    cabVoxAd412 = 0x000120,

    // Equalisers, dynamics and utility pedals
    graphEqGuitar = 0x010000,
    graphEqBass = 0x010100,
    graphEqRack = 0x010200,
    compressorRack = 0x010300,
    noiseReduction = 0x020000,
    noiseGate = 0x020100,
    phaseShifter = 0x020200,
    gain = 0x030000,
    screamer = 0x040000,
    compressor = 0x050000,
    acoustic = 0x060000,
    volumePedal = 0x070000,
    wahPedal = 0x080000,
    wahAuto = 0x090000,
    pickup = 0x0A0000,

    // Drives
    driveTrebleBoost = 0x0B0100,
    driveTubeOd = 0x0B0200,
    driveSuperOd = 0x0B0300,
    driveBoutique = 0x0B0400,
    driveFatDist = 0x0B0500,
    driveOrangeDist = 0x0B0600,
    driveFuzz = 0x0B0700,
    driveOctaFuzz = 0x0B0800,
    bassDrive = 0x0B0900,
    overdrive = 0x0B0A00,
    stomp = 0x0B0B00,
    edgeDrive = 0x0B0C00,
    shreder = 0x0B0D00,
    wickedRat = 0x0B0E00,
    zulusDrive = 0x0B0F00,
    vordaDist = 0x0C0000,

    // Amplifiers
    ampCstClean = 0x0D0100,
    ampCstOverd = 0x0D0200,
    ampFdDeluxe = 0x0D0300,
    ampFdTwin = 0x0D0400,
    ampFdBassman = 0x0D0500,
    ampVxAC15 = 0x0D0600,
    ampVxAC15Tb = 0x0D0700,
    ampVxAc30 = 0x0D0800,
    ampVxAc30Tb = 0x0D0900,
    ampMsJTM45 = 0x0D0A00,
    ampMsPlexi = 0x0D0B00,
    ampMsJCM800 = 0x0D0C00,
    ampMsJCM900 = 0x0D0E00,
    ampMsJCM2000 = 0x0D0F00,
    ampMsJVM410 = 0x0D1000,
    ampMbRectifier = 0x0D1100,
    ampSlo100 = 0x0D1200,
    ampBgEcstasy = 0x0D1300,
    ampDzHerbert = 0x0D1400,
    ampModelsHead = 0x0E0100,
    ampPvNum = 0x0E0200,
    ampComet = 0x0E0300,
    ampBogdan = 0x0E0400,
    ampPantera = 0x0E0500,
    ampFourteenBlue = 0x0E0600,
    ampFourteenRed = 0x0E0700,
    ampFourteen = 0x0E0800,
    ampMegaBlackface = 0x0E0C00,
    bassSvt = 0x0F0100,
    tubePreamp = 0x100000,

    // Impulse-response cabinets
    irCabGuitarMono = 0x120000,
    irCabGuitarMonoEx = 0x120100,
    irCabBassMono = 0x130000,
    cabSim = 0x140000,

    // Modulation
    phaserUVibe = 0x150000,
    phaserBlkOrg = 0x160000,
    ringModulator = 0x170000,
    octaver = 0x180000,
    chorusClassic = 0x190000,
    chorusStereo = 0x1A0000,
    biChorus = 0x1B0000,
    multiTapChorus = 0x1C0000,
    chorusDelay = 0x1D0000,
    chorusFlanger = 0x1E0000,
    tremolo = 0x1F0000,
    rotary = 0x200000,
    pitchShifter = 0x210000,
    filtron = 0x220000,
    talkMod = 0x230000,
    duoPhase = 0x240000,

    // Delays
    analogDelay = 0x250000,
    echoPlus = 0x260000,
    modDelay = 0x270000,
    sweepDelay = 0x280000,
    stereoDelay = 0x290000,
    reverseDelay = 0x2A0000,
    crossDelay = 0x2B0000,
    rhythmDelay = 0x2C0000,
    twoTapDelay = 0x2D0000,
    multiHeadDelay = 0x2E0000,
    holdDelay = 0x2F0000,

    // Reverbs
    reverbSpring = 0x300000,
    reverbBounce = 0x310000,
    reverbCanyon = 0x320000,
    reverbChamber = 0x330000,
    reverbGarage = 0x340000,
    reverbHall = 0x350000,
    reverbPlate = 0x360000,
    reverbRoom = 0x370000,
    reverbSlap = 0x380000,
    reverbStudio = 0x390000,
    reverbArena = 0x3A0000,
    reverbGate = 0x3B0000,
    reverbRoomEx = 0x3C0100,
    reverbChamberEx = 0x3C0200,
    reverbHallEx = 0x3C0300,

    // Impulse loaders
    irLoaderMono = 0x3D0300,
    impulseResponse = 0x3E0000,

    // Utility filters and routing
    hpf = 0x500100,
    shelvingHighEqEmphasis = 0x500300,
    shelvingHighEqDeEmphasis = 0x500400,
    loudness = 0x500500,
    splitter2 = 0x500600,
    dblTrack = 0x500700,

    // Reserved for two further cabinets, which have a picture but no model
    irCabReserved1 = 0x120200,
    irCabReserved2 = 0x120300,

    // Family bases; these never occur in a preset
    cabinetBase = 0x000115,
    delayBase = 0x000123,
    echoBase = 0x000124,
    holdBase = 0x000126,
    wahBase = 0x000143,
    chorusBase = 0x000146,
    phaserBase = 0x00014F,
    talkBase = 0x000155,
    reverbBase = 0x000159,
    effectDspChain = 0x000176,
    irCabBase = 0x000178,
    driveBase = 0x0B0000,
    ampBase = 0x0D0000,
    reverbExBase = 0x3C0000,
    shelvingBase = 0x500200,

    // Stands in for every id that no model knows
    unknown = 0x10000000,
};

} // namespace vyr
