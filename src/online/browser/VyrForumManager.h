#pragma once

#include "engine/VyrDeviceManager.h"
#include "online/ForumManager.h"

namespace vyr
{

/** The forum client of one processor, kept by its device manager as its online session, so that the log-in and the
    attachment cache outlast each browser and each editor window. The device's opening and closing change nothing of
    it. Message thread.
*/
class VyrForumManager final : public cmn::ForumManager, public OnlineSession, private VyrDeviceManagerListener
{
public:
    explicit VyrForumManager (VyrDeviceManager&);
    ~VyrForumManager() override;

    /** The device manager's, made on first use. */
    static VyrForumManager* of (VyrDeviceManager&);

private:
    VyrDeviceManager& deviceManager;
};

} // namespace vyr
