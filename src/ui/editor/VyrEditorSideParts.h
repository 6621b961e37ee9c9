#pragma once

#include "ui/editor/VyrEditorManager.h"

namespace vyr
{

/** Builds the editor view's side parts, the information and tempo editors, the preset list in the left side bar and
    the catalogue and impulses in the right one, and connects them to the view in both directions.

    The program docks its practice tools under the page as the tools panel, which carries out the tool commands too;
    the plug-in has neither. The parts live as long as the view holds them. Message thread only.
*/
void attachSideParts (VyrEditorManager&, std::shared_ptr<juce::Component> toolsPanel = {},
                      ToolCommands* toolCommands = nullptr);

} // namespace vyr
