#include "ui/mainwindow/VyrCommandTable.h"

namespace vyr
{

namespace
{
enum class Category
{
    general,
    preset,
    rhythmPlayer,
    backingTrack,
    ideasRecorder,
    loopStation
};

enum Flags
{
    none = 0,
    hidden = 1,       ///< not in the key editor
    untranslated = 2, ///< the text stays as it is
    standalone = 4,   ///< not in the plug-in
};

constexpr int ctrl = juce::ModifierKeys::commandModifier, shift = juce::ModifierKeys::shiftModifier;

struct Key
{
    int code = 0, modifiers = 0;
};

struct Row
{
    juce::CommandID id;
    const char* text;
    Category category;
    Key key;
    int flags = none;
};

const auto deleteKey = juce::KeyPress::deleteKey, upKey = juce::KeyPress::upKey, downKey = juce::KeyPress::downKey,
           homeKey = juce::KeyPress::homeKey, endKey = juce::KeyPress::endKey, f1 = juce::KeyPress::F1Key,
           f2 = juce::KeyPress::F2Key, f3 = juce::KeyPress::F3Key;

using namespace commands;
using enum Category;

// clang-format off
const Row rows[] {
    { editor,                "Editor",                                            general,       {},                       hidden },
    { initOnStartup,         "InitOnStartup",                                     preset,        {},                       hidden | untranslated },
    { factoryReset,          "Reset to Factory Defaults",                         general,       {} },
    { createBackup,          "Create a presets backup",                           general,       { 'b', ctrl | shift } },
    { restoreBackup,         "Restore a presets backup",                          general,       { 'r', ctrl | shift } },
    { showTuner,             "Show tuner",                                        general,       { 't', ctrl } },
    { options,               "Options",                                           general,       { f2 } },
    { audioDevices,          "Audio devices",                                     general,       { f3 },                   standalone },
    { midiOptions,           "MIDI options",                                      preset,        {},                       hidden },
    { help,                  "Help",                                              general,       { f1 } },
    { importPreset,          "Import the preset data from a file",                preset,        { 'i', ctrl } },
    { exportPreset,          "Export the preset data to a file",                  preset,        { 'e', ctrl } },
    { controllerAssign,      "Controller",                                        preset,        {},                       hidden },
    { copyPresetReport,      "Copy the preset settings to the Clipboard",         preset,        {},                       hidden },
    { cutPreset,             "Cut the preset data and put it on the Clipboard",   preset,        { 'x', ctrl } },
    { copyPreset,            "Copy the preset data and put it on the Clipboard",  preset,        { 'c', ctrl } },
    { pastePreset,           "Paste the contents of the Clipboard",               preset,        { 'v', ctrl } },
    { clearPreset,           "Clear current preset",                              preset,        { deleteKey, ctrl } },
    { removeEffect,          "Remove the effect",                                 preset,        {},                       hidden },
    { selectedEffectOptions, "Selected effect options",                           preset,        {},                       hidden },
    { saveChanges,           "Save changes",                                      preset,        { 's', ctrl } },
    { undo,                  "Undo a last change",                                preset,        { 'z', ctrl } },
    { redo,                  "Redo a last change",                                preset,        { 'y', ctrl } },
    { discardChanges,        "Discard all changes",                               preset,        { 'z', ctrl | shift } },
    { renamePreset,          "Rename the preset",                                 preset,        {},                       hidden | untranslated },
    { editPresetDescription, "Edit the preset description",                       preset,        {},                       hidden | untranslated },
    { nextPreset,            "Next preset",                                       preset,        { downKey, shift } },
    { prevPreset,            "Prev preset",                                       preset,        { upKey, shift } },
    { nextBank,              "Next bank",                                         preset,        { downKey, ctrl } },
    { prevBank,              "Prev bank",                                         preset,        { upKey, ctrl } },
    { bankPresetA,           "Bank preset A",                                     preset,        { '1', ctrl } },
    { bankPresetA + 1,       "Bank preset B",                                     preset,        { '2', ctrl } },
    { bankPresetA + 2,       "Bank preset C",                                     preset,        { '3', ctrl } },
    { bankPresetD,           "Bank preset D",                                     preset,        { '4', ctrl } },
    { checkForUpdates,       "Check for Updates",                                 general,       {},                       hidden },
    { communityForum,        "Korvane Community Forum",                           general,       {},                       hidden },
    { quickStartWizard,      "Show quick start wizard",                           general,       {},                       hidden },
    { onlineGuideWizard,     "Show online guide wizard",                          general,       {},                       hidden },
    { devicesScanLog,        "Show devices scan log",                             general,       {},                       hidden },
    { impulsesManager,       "Show impulses manager",                             general,       {},                       hidden },
    { saveChainAsPreset,     "Save current effects chain as a preset",            general,       { 's', ctrl | shift } },
    { effectDragStarted,     "Effect drag started",                               general,       {},                       hidden },
    { effectDragEnded,       "Effect drag ended",                                 general,       {},                       hidden },
    { globalOutput,          "Global output On/Off",                              general,       { 'm', ctrl },            standalone },
    { rhythmPlayback,        "Toggle rhythm playback",                            rhythmPlayer,  { 'd', ctrl },            standalone },
    { metronome,             "Toggle metronome",                                  rhythmPlayer,  {},                       standalone },
    { drums,                 "Toggle drums",                                      rhythmPlayer,  {},                       standalone },
    { tapTempo,              "Tap tempo",                                         rhythmPlayer,  {},                       standalone },
    { looperRecordOrPlay,    "Toggle looper rec/play",                            loopStation,   { 'o', ctrl },            standalone | untranslated },
    { stopLooper,            "Stop looper",                                       loopStation,   { 'o', ctrl | shift },    standalone | untranslated },
    { backingTrackPlayback,  "Toggle backing track playback",                     backingTrack,  { 'a', ctrl },            standalone },
    { restartBackingTrack,   "Restart from beginning",                            backingTrack,  { 'a', ctrl | shift },    standalone },
    { goToStart,             "Goto start",                                        backingTrack,  { homeKey, ctrl },        standalone },
    { goToEnd,               "Goto end",                                          backingTrack,  { endKey, ctrl },         standalone },
    { audioLoop,             "Toggle audio loop",                                 backingTrack,  { 'l', ctrl },            standalone },
    { resetLoop,             "Reset loop",                                        backingTrack,  { 'l', ctrl | shift },    standalone },
    { assignLoopStart,       "Assign loop start",                                 backingTrack,  { '[', ctrl },            standalone },
    { assignLoopEnd,         "Assign loop end",                                   backingTrack,  { ']', ctrl },            standalone },
    { ideasRecording,        "Toggle ideas recording",                            ideasRecorder, { 'r', ctrl },            standalone | untranslated },
    { stopEverything,        "Stop any playback & recording",                     general,       {},                       standalone | untranslated },
    { showAudition,          "Show Audition",                                     general,       { 'u', ctrl },            standalone | untranslated },
};
// clang-format on

bool isIn (const Row& row, bool isPlugIn)
{
    return ! isPlugIn || (row.flags & standalone) == 0;
}

juce::String getCategoryName (Category category)
{
    switch (category)
    {
        case general:
            return "General";
        case preset:
            return "Preset";
        case rhythmPlayer:
            return VyrCommandTable::getToolCategory (0);
        case backingTrack:
            return VyrCommandTable::getToolCategory (1);
        case ideasRecorder:
            return VyrCommandTable::getToolCategory (2);
        case loopStation:
            break;
    }

    return VyrCommandTable::getToolCategory (3);
}

juce::String getText (const Row& row, bool isPlugIn)
{
    if (row.id == controllerAssign)
        return isPlugIn ? juce::translate ("Controller") + "/" + juce::translate ("Automation") + " "
                              + juce::translate ("assign")
                        : juce::translate ("Controller") + " " + juce::translate ("assign");

    return (row.flags & untranslated) != 0 ? juce::String (row.text) : juce::translate (row.text);
}
} // namespace

juce::Array<juce::CommandID> VyrCommandTable::getCommands (bool isPlugIn)
{
    juce::Array<juce::CommandID> ids;

    for (const auto& row : rows)
        if (isIn (row, isPlugIn))
            ids.add (row.id);

    return ids;
}

std::optional<juce::ApplicationCommandInfo> VyrCommandTable::getInfo (juce::CommandID id, bool isPlugIn, bool canPaste)
{
    const auto* row = std::ranges::find (rows, id, &Row::id);

    if (row == std::end (rows) || ! isIn (*row, isPlugIn))
        return std::nullopt;

    juce::ApplicationCommandInfo info (id);
    info.setInfo (getText (*row, isPlugIn), id == editor ? juce::translate ("Preset editor mode") : juce::String(),
                  getCategoryName (row->category), 0);

    if ((row->flags & hidden) != 0)
        info.flags = juce::ApplicationCommandInfo::hiddenFromKeyEditor;

    if (row->key.code != 0)
        info.addDefaultKeypress (row->key.code, row->key.modifiers);

    info.setActive (id != pastePreset || canPaste);
    return info;
}

const juce::String& VyrCommandTable::getToolTitle (int tool)
{
    static const std::array titles { juce::translate ("Rhythm player"), juce::translate ("Backing track"),
                                     juce::translate ("Ideas recorder"), juce::translate ("Loop station") };
    return titles[(size_t) juce::jlimit (0, 3, tool)];
}

juce::String VyrCommandTable::getToolCategory (int tool)
{
    return "Tools : " + getToolTitle (tool);
}

} // namespace vyr
