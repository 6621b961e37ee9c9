#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr::commands
{

// The application commands of the main window. Keys, menus, toolbars and MIDI controllers all reach the program's
// actions through these ids.
inline constexpr juce::CommandID editor = 10000;
inline constexpr juce::CommandID createBackup = 10003;
inline constexpr juce::CommandID restoreBackup = 10004;
inline constexpr juce::CommandID showTuner = 10005;
inline constexpr juce::CommandID options = 10008;
inline constexpr juce::CommandID audioDevices = 10009;
inline constexpr juce::CommandID midiOptions = 10010;
inline constexpr juce::CommandID help = 10011;
inline constexpr juce::CommandID importPreset = 10015;
inline constexpr juce::CommandID exportPreset = 10016;
inline constexpr juce::CommandID cutPreset = 10019;
inline constexpr juce::CommandID copyPreset = 10020;
inline constexpr juce::CommandID pastePreset = 10021;
inline constexpr juce::CommandID clearPreset = 10022;
inline constexpr juce::CommandID removeEffect = 10024;
inline constexpr juce::CommandID selectedEffectOptions = 10025;
inline constexpr juce::CommandID discardChanges = 10027;
inline constexpr juce::CommandID saveChanges = 10028;
inline constexpr juce::CommandID nextPreset = 10029;
inline constexpr juce::CommandID prevPreset = 10030;
inline constexpr juce::CommandID nextBank = 10031;
inline constexpr juce::CommandID prevBank = 10032;
inline constexpr juce::CommandID bankPresetA = 10033;
inline constexpr juce::CommandID bankPresetD = 10036;
inline constexpr juce::CommandID copyPresetReport = 10037;
inline constexpr juce::CommandID checkForUpdates = 10039;
inline constexpr juce::CommandID communityForum = 10040;
inline constexpr juce::CommandID quickStartWizard = 10041;
inline constexpr juce::CommandID onlineGuideWizard = 10042;
inline constexpr juce::CommandID devicesScanLog = 10043;
inline constexpr juce::CommandID impulsesManager = 10044;
inline constexpr juce::CommandID saveChainAsPreset = 10045;
inline constexpr juce::CommandID factoryReset = 10046;
inline constexpr juce::CommandID controllerAssign = 10047;
inline constexpr juce::CommandID undo = 10050;
inline constexpr juce::CommandID redo = 10051;
inline constexpr juce::CommandID renamePreset = 10052;
inline constexpr juce::CommandID editPresetDescription = 10053;
inline constexpr juce::CommandID initOnStartup = 10100;
inline constexpr juce::CommandID effectDragStarted = 10101;
inline constexpr juce::CommandID effectDragEnded = 10102;

// The practice tools, in the standalone program only.
inline constexpr juce::CommandID globalOutput = 10150;
inline constexpr juce::CommandID rhythmPlayback = 10151;
inline constexpr juce::CommandID backingTrackPlayback = 10152;
inline constexpr juce::CommandID ideasRecording = 10153;
inline constexpr juce::CommandID metronome = 10154;
inline constexpr juce::CommandID drums = 10155;
inline constexpr juce::CommandID tapTempo = 10156;
inline constexpr juce::CommandID restartBackingTrack = 10157;
inline constexpr juce::CommandID audioLoop = 10158;
inline constexpr juce::CommandID assignLoopStart = 10159;
inline constexpr juce::CommandID assignLoopEnd = 10160;
inline constexpr juce::CommandID resetLoop = 10161;
inline constexpr juce::CommandID goToStart = 10162;
inline constexpr juce::CommandID goToEnd = 10163;
inline constexpr juce::CommandID stopEverything = 10164;
inline constexpr juce::CommandID looperRecordOrPlay = 10165;
inline constexpr juce::CommandID stopLooper = 10166;
inline constexpr juce::CommandID showAudition = 10167;

} // namespace vyr::commands
