#pragma once

namespace vyr
{

/** What the main window asks of the standalone program's transport. The plug-in has none. Message thread. */
class TransportControl
{
public:
    virtual ~TransportControl() = default;

    virtual bool isOutputOff() const = 0;
    virtual void setOutputOff (bool off, bool notify) = 0;
    void toggleOutputOff() { setOutputOff (! isOutputOff(), true); }

    /** In dB, from -100 (silence) up. */
    virtual float getMasterGainDb() const = 0;
    virtual void setMasterGainDb (float) = 0;

    /** Lets go of the played processor, before it is freed. */
    virtual void clearProcessor() = 0;

    /** Stops the rhythm, the backing track, the recorder and the looper, those that exist. */
    virtual void stopAllPlayers() = 0;
};

} // namespace vyr
