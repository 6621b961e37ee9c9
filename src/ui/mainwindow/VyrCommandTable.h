#pragma once

#include "base/VyrCommands.h"

#include <optional>

namespace vyr
{

/** The main window's commands with their texts, categories and default keys, for both deliverables.

    The plug-in has neither the audio devices page nor the practice tools. Message thread, as the texts are translated.
*/
struct VyrCommandTable
{
    /** In the order that the key editor and the controller lists show them. */
    static juce::Array<juce::CommandID> getCommands (bool isPlugIn);

    /** Nothing for an id that is no command of the window. */
    static std::optional<juce::ApplicationCommandInfo> getInfo (juce::CommandID, bool isPlugIn, bool canPaste);

    /** The title of a tool's page: 0 rhythm player, 1 backing track, 2 ideas recorder, 3 loop station. Translated
        once. */
    static const juce::String& getToolTitle (int tool);

    /** The category of the tool's commands, "Tools : " and its title. */
    static juce::String getToolCategory (int tool);
};

} // namespace vyr
