#include "app/Application.h"
#include "standalone/VyrStandaloneMain.h"

namespace vyr
{
namespace
{
struct StandaloneApplication : cmn::Application
{
    StandaloneApplication() : Application (std::make_unique<VyrStandaloneMain>()) {}
};
} // namespace
} // namespace vyr

START_JUCE_APPLICATION (vyr::StandaloneApplication)
