#include "engine/MidiCommands.h"

namespace vyr
{
namespace
{

struct CommandTexts
{
    MidiCommand::Id id;
    const char* name;
    const char* description;
};

// clang-format off
constexpr CommandTexts navigationCommands[] {
    { MidiCommand::previousBank,   "Prev bank",     "Select the Prev preset bank" },
    { MidiCommand::nextBank,       "Next bank",     "Select the Next preset bank" },
    { MidiCommand::bankPresetA,    "Bank preset A", "Select the preset 'A' from the current bank" },
    { MidiCommand::bankPresetB,    "Bank preset B", "Select the preset 'B' from the current bank" },
    { MidiCommand::bankPresetC,    "Bank preset C", "Select the preset 'C' from the current bank" },
    { MidiCommand::bankPresetD,    "Bank preset D", "Select the preset 'D' from the current bank" },
    { MidiCommand::previousPreset, "Prev preset",   "Select the Prev preset" },
    { MidiCommand::nextPreset,     "Next preset",   "Select the Next preset" },
    { MidiCommand::volumePedal,    "Volume Pedal",  "Controls the openness/position of the volume." },
    { MidiCommand::wahPedal,       "Wah Pedal",     "Controls the openness/position of the wah." },
    { MidiCommand::inputLevel,     "Input level",   "Controls the input level." },
    { MidiCommand::outputLevel,    "Output level",  "Controls the output level." },
};
// clang-format on

} // namespace

std::vector<MidiCommandEntry> getEngineMidiCommands()
{
    using juce::translate;
    std::vector<MidiCommandEntry> commands;

    for (const auto& [id, name, description] : navigationCommands)
        commands.push_back ({ translate ("Presets navigation"), id, translate (name), translate (description) });

    for (int control = 0; control < numControls; ++control)
    {
        const auto name = "Control " + juce::String (control + 1);
        commands.push_back ({ translate ("Effects chain"), MidiCommand::firstControl + control, name,
                              translate ("Controls the param assigned to") + " '" + name + "'." });
    }

    return commands;
}

} // namespace vyr
