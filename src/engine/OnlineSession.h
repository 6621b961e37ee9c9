#pragma once

namespace vyr
{

/** What the device manager keeps for the online screens: made by them on first use, it lives as long as the
    processor, so that a log-in and any request under way outlast each editor window. Message thread. */
class OnlineSession
{
public:
    virtual ~OnlineSession() = default;
};

} // namespace vyr
