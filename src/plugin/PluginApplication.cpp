#include "plugin/PluginApplication.h"

namespace vyr
{

PluginApplication::PluginApplication() : VyrMain ({ getEngineMidiCommands, nullptr })
{
    initialise();
    startApplication ({});
}

PluginApplication::~PluginApplication()
{
    closeApplication();
    shutdown();
}

} // namespace vyr
