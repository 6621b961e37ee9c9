#pragma once

#include <juce_events/juce_events.h>

namespace cmn
{

/** The display that a TunerFilter serves. It sends a change message whenever its reference frequency or
    its wish for silence changes. Message thread only.
*/
class TunerInterface : public juce::ChangeBroadcaster
{
public:
    static constexpr int noNote = -1;
    static constexpr int noCents = -200;

    ~TunerInterface() override { *alive = false; }

    /** The note counts semitones, 0 to 11, up from the reference. Silence is noNote with noCents. */
    virtual void update (float level, int note, int cents) = 0;

    /** Whether the output should be silent while the display is open. */
    virtual bool isOutputMuted() const = 0;

    /** The frequency of note 0, in Hz. */
    virtual float getReferenceFrequency() const = 0;

    /** Message thread. Takes the display off the screen; it goes on a later turn of the message loop. */
    virtual void close() {}

private:
    friend class TunerFilter;

    /** For the threads that may not look through a weak reference. */
    const std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);

    JUCE_DECLARE_WEAK_REFERENCEABLE (TunerInterface)
};

} // namespace cmn
