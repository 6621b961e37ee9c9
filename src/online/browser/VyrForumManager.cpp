#include "online/browser/VyrForumManager.h"

namespace vyr
{

VyrForumManager::VyrForumManager (VyrDeviceManager& manager) : deviceManager (manager)
{
    deviceManager.addListener (this);
}

VyrForumManager::~VyrForumManager()
{
    deviceManager.removeListener (this);
}

VyrForumManager* VyrForumManager::of (VyrDeviceManager& manager)
{
    return dynamic_cast<VyrForumManager*> (
        manager.getOnlineSession ([] (VyrDeviceManager& owner) { return std::make_shared<VyrForumManager> (owner); }));
}

} // namespace vyr
