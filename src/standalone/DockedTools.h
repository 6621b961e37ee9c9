#pragma once

#include "tools/panel/VyrToolsManager.h"
#include "ui/editor/VyrEditorManager.h"

namespace vyr
{

/** The practice tools that the program docks under its editor view, on the program's transport, collapsed or
    expanded as the user left them: the rhythm player, the backing track, the ideas recorder and the loop station.
    The view is the panel's parent, and the transport may be null. Message thread.
*/
std::shared_ptr<VyrToolsManager> makeDockedTools (VyrEditorManager& view, std::shared_ptr<VyrTransport> transport,
                                                  juce::AudioDeviceManager& devices);

} // namespace vyr
