#pragma once

#include "base/ProgressJob.h"
#include "engine/VyrDevice.h"

namespace vyr
{

/** Puts the factory presets and impulses back, behind a progress window, and tells the user how it went. The first
    failure, or a cancellation, leaves the rest as it was. Message thread. */
std::unique_ptr<cmn::ProgressJob> launchFactoryReset (std::shared_ptr<VyrDevice>);

} // namespace vyr
