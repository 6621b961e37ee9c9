#include "plugin/PluginApplication.h"

namespace vyr
{

PluginApplication::PluginApplication()
{
    for (const auto* kind : { "vyr.backup", "vyr.preset", "vyr.impulse" })
        registerRecentKind (kind);

    initialise();
    startApplication ({});
}

PluginApplication::~PluginApplication()
{
    closeApplication();
    midiCtrlManager.reset();
    shutdown();
}

} // namespace vyr
