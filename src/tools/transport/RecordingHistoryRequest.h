#pragma once

namespace vyr
{

/** What the transport and its players ask of the recorder that keeps the recording history: to show it. The
    transport only knows its recorder as a player, and reaches it through this.
*/
class RecordingHistoryRequest
{
public:
    virtual ~RecordingHistoryRequest() = default;

    /** Opens the history dialog on a later turn of the message loop; with playNewest the newest recording, which the
        dialog opens on, plays at once. Message thread. */
    virtual void requestHistory (bool playNewest) = 0;
};

} // namespace vyr
