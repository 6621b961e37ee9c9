#include "engine/CreateEffect.h"

#include "engine/VyrSplitter2.h"
#include "models/PassThroughModel.h"
#include "models/VyrUnknownEffect.h"
#include "models/amps/VyrAmpFourteen.h"
#include "models/amps/VyrAmpModelsHead.h"
#include "models/amps/VyrBassSvt.h"
#include "models/cabsdrives/VyrCompressor.h"
#include "models/cabsdrives/VyrDriveTubeOd.h"
#include "models/cabsdrives/VyrEdgeDrive.h"
#include "models/cabsdrives/VyrGain.h"
#include "models/cabsdrives/VyrGraphEqGuitar.h"
#include "models/cabsdrives/VyrHpf.h"
#include "models/cabsdrives/VyrImpulseResponse.h"
#include "models/cabsdrives/VyrIrCabGuitarMono.h"
#include "models/cabsdrives/VyrIrCabGuitarMonoEx.h"
#include "models/cabsdrives/VyrLoudness.h"
#include "models/cabsdrives/VyrNoiseReduction.h"
#include "models/cabsdrives/VyrShelvingHighEq.h"
#include "models/cabsdrives/VyrShreder.h"
#include "models/cabsdrives/VyrVolumePedal.h"
#include "models/cabsdrives/VyrVordaDist.h"
#include "models/cabsdrives/VyrWickedRat.h"
#include "models/cabsdrives/VyrZulusDrive.h"
#include "models/timefx/VyrBiChorus.h"
#include "models/timefx/VyrModDelay.h"
#include "models/timefx/VyrPhaserBlkOrg.h"
#include "models/timefx/VyrReverbPlate.h"
#include "models/timefx/VyrReverbSpace.h"
#include "models/timefx/VyrReverbSpring.h"
#include "models/tubepreamp/VyrTubePreamp.h"

namespace vyr
{
namespace
{

/** Constructs a model from the sample rate and any further arguments. A class that serves several ids takes the
    id in front of these. */
template <typename Model, auto... arguments>
std::shared_ptr<VyrEffectDsp> make (EffectTypeId typeId, double sampleRate)
{
    if constexpr (std::is_constructible_v<Model, EffectTypeId, double, decltype (arguments)...>)
        return std::make_shared<Model> (typeId, sampleRate, arguments...);
    else
        return std::make_shared<Model> (sampleRate, arguments...);
}

using Id = EffectTypeId;

// clang-format off
constexpr ModelEntry models[] {
    // Equalisers, dynamics and utility pedals
    { Id::graphEqGuitar, "VyrGraphEqGuitar", make<VyrGraphEqGuitar> },
    { Id::noiseReduction, "VyrNoiseReduction", make<VyrNoiseReduction> },
    { Id::gain, "VyrGain", make<VyrGain> },
    { Id::compressor, "VyrCompressor", make<VyrCompressor> },
    { Id::volumePedal, "VyrVolumePedal", make<VyrVolumePedal> },

    // Drives
    { Id::driveTubeOd, "VyrDriveTubeOd", make<VyrDriveTubeOd> },
    { Id::edgeDrive, "VyrEdgeDrive", make<VyrEdgeDrive> },
    { Id::shreder, "VyrShreder", make<VyrShreder> },
    { Id::wickedRat, "VyrWickedRat", make<VyrWickedRat> },
    { Id::zulusDrive, "VyrZulusDrive", make<VyrZulusDrive> },
    { Id::vordaDist, "VyrVordaDist", make<VyrVordaDist> },

    // Amplifier heads
    { Id::ampCstClean, "VyrAmpCstClean", make<VyrAmpModelBase> },
    { Id::ampCstOverd, "VyrAmpCstOverd", make<VyrAmpModelBase> },
    { Id::ampFdDeluxe, "VyrAmpFdDeluxe", make<VyrAmpModelBase> },
    { Id::ampFdTwin, "VyrAmpFdTwin", make<VyrAmpModelBase> },
    { Id::ampFdBassman, "VyrAmpFdBassman", make<VyrAmpModelBase> },
    { Id::ampVxAC15, "VyrAmpVxAC15", make<VyrAmpModelBase> },
    { Id::ampVxAC15Tb, "VyrAmpVxAC15Tb", make<VyrAmpModelBase> },
    { Id::ampVxAc30, "VyrAmpVxAc30", make<VyrAmpModelBase> },
    { Id::ampVxAc30Tb, "VyrAmpVxAc30Tb", make<VyrAmpModelBase> },
    { Id::ampMsJTM45, "VyrAmpMsJTM45", make<VyrAmpModelBase> },
    { Id::ampMsPlexi, "VyrAmpMsPlexi", make<VyrAmpModelBase> },
    { Id::ampMsJCM800, "VyrAmpMsJCM800", make<VyrAmpModelBase> },
    { Id::ampMsJCM900, "VyrAmpMsJCM900", make<VyrAmpModelBase> },
    { Id::ampMsJCM2000, "VyrAmpMsJCM2000", make<VyrAmpModelBase> },
    { Id::ampMsJVM410, "VyrAmpMsJVM410", make<VyrAmpModelBase> },
    { Id::ampMbRectifier, "VyrAmpMbRectifier", make<VyrAmpModelBase> },
    { Id::ampSlo100, "VyrAmpSlo100", make<VyrAmpModelBase> },
    { Id::ampBgEcstasy, "VyrAmpBgEcstasy", make<VyrAmpModelBase> },
    { Id::ampDzHerbert, "VyrAmpDzHerbert", make<VyrAmpModelBase> },
    { Id::ampPvNum, "VyrAmpPvNum", make<VyrAmpModelBase> },
    { Id::ampComet, "VyrAmpComet", make<VyrAmpModelBase> },
    { Id::ampBogdan, "VyrAmpBogdan", make<VyrAmpModelBase> },
    { Id::ampPantera, "VyrAmpPantera", make<VyrAmpModelBase> },
    { Id::ampFourteenBlue, "VyrAmpFourteenBlue", make<VyrAmpModelBase> },
    { Id::ampFourteenRed, "VyrAmpFourteenRed", make<VyrAmpModelBase> },
    { Id::ampMegaBlackface, "VyrAmpMegaBlackface", make<VyrAmpModelBase> },
    { Id::ampFourteen, "VyrAmpFourteen", make<VyrAmpFourteen> },
    { Id::ampModelsHead, "VyrAmpModelsHead", make<VyrAmpModelsHead> },

    // Bass amplifier and tube preamp
    { Id::bassSvt, "VyrBassSvt", make<VyrBassSvt> },
    { Id::tubePreamp, "VyrTubePreamp", make<VyrTubePreamp> },

    // Cabinets and impulse loaders
    { Id::irCabGuitarMono, "VyrIrCabGuitarMono", make<VyrIrCabGuitarMono> },
    { Id::irCabGuitarMonoEx, "VyrIrCabGuitarMonoEx", make<VyrIrCabGuitarMonoEx> },
    { Id::impulseResponse, "VyrImpulseResponse", make<VyrImpulseResponse> },

    // Modulation
    { Id::phaserBlkOrg, "VyrPhaserBlkOrg", make<VyrPhaserBlkOrg> },
    { Id::biChorus, "VyrBiChorus", make<VyrBiChorus> },

    // Delays
    { Id::modDelay, "VyrModDelay", make<VyrModDelay> },

    // Reverbs
    { Id::reverbSpring, "VyrReverbSpring", make<VyrReverbSpring> },
    { Id::reverbPlate, "VyrReverbPlate", make<VyrReverbPlate> },
    { Id::reverbRoom, "VyrReverbRoom", make<VyrReverbSpace> },
    { Id::reverbChamber, "VyrReverbChamber", make<VyrReverbSpace> },
    { Id::reverbHall, "VyrReverbHall", make<VyrReverbSpace> },
    { Id::reverbArena, "VyrReverbArena", make<VyrReverbSpace> },
    { Id::reverbCanyon, "VyrReverbCanyon", make<VyrReverbSpace> },

    // Utility filters
    { Id::hpf, "VyrHpf", make<VyrHpf> },
    { Id::shelvingHighEqEmphasis, "VyrShelvingHighEqEmphasis", make<VyrShelvingHighEq> },
    { Id::shelvingHighEqDeEmphasis, "VyrShelvingHighEqDeEmphasis", make<VyrShelvingHighEq> },
    { Id::loudness, "VyrLoudness", make<VyrLoudness> },

    // Routing
    { Id::splitter2, "VyrSplitter2", make<VyrSplitter2> },
    { Id::unknown, "VyrUnknownEffect", make<VyrUnknownEffect> },

    // Outside the catalogue and without a sound, with the number of their parameters
    { Id::cabAd120Vtx, "VyrCabAd120Vtx", make<PassThroughModel> },
    { Id::cabBlack2X10, "VyrCabBlack2X10", make<PassThroughModel> },
    { Id::cabBlack2X12, "VyrCabBlack2X12", make<PassThroughModel> },
    { Id::cabTweed1X8, "VyrCabTweed1X8", make<PassThroughModel> },
    { Id::cabTweed1X12, "VyrCabTweed1X12", make<PassThroughModel> },
    { Id::cabTweed4X10, "VyrCabTweed4X10", make<PassThroughModel> },
    { Id::cabUkH304X12, "VyrCabUkH304X12", make<PassThroughModel> },
    { Id::cabUkT754X12, "VyrCabUkT754X12", make<PassThroughModel> },
    { Id::cabUsV304X12, "VyrCabUsV304X12", make<PassThroughModel> },
    { Id::cabVoxAc15, "VyrCabVoxAc15", make<PassThroughModel> },
    { Id::cabVoxAc30, "VyrCabVoxAc30", make<PassThroughModel> },
    { Id::cabVoxAd412, "VyrCabVoxAd412", make<PassThroughModel> },
    { Id::graphEqBass, "VyrGraphEqBass", make<PassThroughModel> },
    { Id::graphEqRack, "VyrGraphEqRack", make<PassThroughModel, 12> },
    { Id::compressorRack, "VyrCompressorRack", make<PassThroughModel, 6> },
    { Id::noiseGate, "VyrNoiseGate", make<PassThroughModel, 7> },
    { Id::phaseShifter, "VyrPhaseShifter", make<PassThroughModel, 2> },
    { Id::screamer, "VyrScreamer", make<PassThroughModel, 1> },
    { Id::acoustic, "VyrAcoustic", make<PassThroughModel, 4> },
    { Id::wahPedal, "VyrWahPedal", make<PassThroughModel, 8> },
    { Id::wahAuto, "VyrWahAuto", make<PassThroughModel, 8> },
    { Id::pickup, "VyrPickup", make<PassThroughModel, 14> },
    { Id::driveTrebleBoost, "VyrDriveTrebleBoost", make<PassThroughModel, 18> },
    { Id::driveSuperOd, "VyrDriveSuperOd", make<PassThroughModel, 18> },
    { Id::driveBoutique, "VyrDriveBoutique", make<PassThroughModel, 18> },
    { Id::driveFatDist, "VyrDriveFatDist", make<PassThroughModel, 18> },
    { Id::driveOrangeDist, "VyrDriveOrangeDist", make<PassThroughModel, 18> },
    { Id::driveFuzz, "VyrDriveFuzz", make<PassThroughModel> },
    { Id::driveOctaFuzz, "VyrDriveOctaFuzz", make<PassThroughModel, 18> },
    { Id::bassDrive, "VyrBassDrive", make<PassThroughModel> },
    { Id::overdrive, "VyrOverdrive", make<PassThroughModel, 9> },
    { Id::stomp, "VyrStomp", make<PassThroughModel, 6> },
    { Id::irCabBassMono, "VyrIrCabBassMono", make<PassThroughModel> },
    { Id::cabSim, "VyrCabSim", make<PassThroughModel, 2> },
    { Id::phaserUVibe, "VyrPhaserUVibe", make<PassThroughModel, 4> },
    { Id::ringModulator, "VyrRingModulator", make<PassThroughModel, 4> },
    { Id::octaver, "VyrOctaver", make<PassThroughModel, 4> },
    { Id::chorusClassic, "VyrChorusClassic", make<PassThroughModel, 6> },
    { Id::chorusStereo, "VyrChorusStereo", make<PassThroughModel, 6> },
    { Id::multiTapChorus, "VyrMultiTapChorus", make<PassThroughModel, 6> },
    { Id::chorusDelay, "VyrChorusDelay", make<PassThroughModel, 8> },
    { Id::chorusFlanger, "VyrChorusFlanger", make<PassThroughModel, 9> },
    { Id::tremolo, "VyrTremolo", make<PassThroughModel, 6> },
    { Id::rotary, "VyrRotary", make<PassThroughModel, 7> },
    { Id::pitchShifter, "VyrPitchShifter", make<PassThroughModel, 6> },
    { Id::filtron, "VyrFiltron", make<PassThroughModel, 7> },
    { Id::talkMod, "VyrTalkMod", make<PassThroughModel, 7> },
    { Id::duoPhase, "VyrDuoPhase", make<PassThroughModel, 7> },
    { Id::analogDelay, "VyrAnalogDelay", make<PassThroughModel, 6> },
    { Id::echoPlus, "VyrEchoPlus", make<PassThroughModel, 7> },
    { Id::sweepDelay, "VyrSweepDelay", make<PassThroughModel, 7> },
    { Id::stereoDelay, "VyrStereoDelay", make<PassThroughModel, 9> },
    { Id::reverseDelay, "VyrReverseDelay", make<PassThroughModel, 8> },
    { Id::crossDelay, "VyrCrossDelay", make<PassThroughModel, 9> },
    { Id::rhythmDelay, "VyrRhythmDelay", make<PassThroughModel, 10> },
    { Id::twoTapDelay, "VyrTwoTapDelay", make<PassThroughModel, 10> },
    { Id::multiHeadDelay, "VyrMultiHeadDelay", make<PassThroughModel, 7> },
    { Id::holdDelay, "VyrHoldDelay", make<PassThroughModel, 8> },
    { Id::reverbBounce, "VyrReverbBounce", make<PassThroughModel, 6> },
    { Id::reverbGarage, "VyrReverbGarage", make<PassThroughModel, 6> },
    { Id::reverbSlap, "VyrReverbSlap", make<PassThroughModel, 6> },
    { Id::reverbStudio, "VyrReverbStudio", make<PassThroughModel, 6> },
    { Id::reverbGate, "VyrReverbGate", make<PassThroughModel, 7> },
    { Id::reverbRoomEx, "VyrReverbRoomEx", make<PassThroughModel, 22> },
    { Id::reverbChamberEx, "VyrReverbChamberEx", make<PassThroughModel, 22> },
    { Id::reverbHallEx, "VyrReverbHallEx", make<PassThroughModel, 22> },
    { Id::irLoaderMono, "VyrIrLoaderMono", make<PassThroughModel, 2> },
    { Id::dblTrack, "VyrDblTrack", make<PassThroughModel, 8> },
};
// clang-format on

} // namespace

std::span<const ModelEntry> getModelTable()
{
    return models;
}

std::shared_ptr<VyrEffectDsp> createEffect (EffectTypeId typeId, double sampleRate)
{
    const auto* const entry = std::ranges::find (models, typeId, &ModelEntry::typeId);

    if (entry == std::end (models))
        return std::make_shared<VyrUnknownEffect> (sampleRate);

    return entry->create (typeId, sampleRate);
}

} // namespace vyr
