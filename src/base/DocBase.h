#pragma once

#include <juce_events/juce_events.h>

namespace cmn
{

/** The data that a screen works on, always held by a shared pointer. Listeners hear of changes asynchronously. */
class DocBase : public juce::ChangeBroadcaster, public std::enable_shared_from_this<DocBase>
{
public:
    virtual bool isModified() const { return modified; }

    /** Tells the listeners even when the document was modified already. */
    virtual void markModified()
    {
        modified = true;
        sendChangeMessage();
    }

    /** Tells the listeners only when the flag changes. */
    virtual void setModified (bool isNowModified)
    {
        if (modified.exchange (isNowModified) != isNowModified)
            sendChangeMessage();
    }

private:
    std::atomic<bool> modified { false };
};

} // namespace cmn
