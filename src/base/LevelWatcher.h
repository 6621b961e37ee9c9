#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Turns audio into levels for meters, and does nothing while no meter is attached.

    The producer only copies samples; one thread, shared by all watchers, does the arithmetic. The buffers live as long
    as the watcher, so meters may come and go under running audio.
*/
class LevelWatcher
{
public:
    /** The side of a meter that its watcher sees. */
    class Meter
    {
    public:
        virtual ~Meter() = default;

        /** The meter has been detached and must forget its watcher. */
        virtual void watcherDeleted() = 0;

        /** Message thread. A channel has left the floor, after every channel was there. Only a watcher that
            announcesSound() calls this, so a meter may rest at the floor only for such a watcher. */
        virtual void soundArrived() {}
    };

    // Defined by the widget kit.
    class MeterCompBase;
    class MeterComp;

    struct ChannelLevel
    {
        double level = 0.0; ///< Linear, from 0 to 1.1.
        bool clip = false;
    };

    LevelWatcher (const juce::String& name, int numChannels);
    virtual ~LevelWatcher();

    const juce::String& getName() const noexcept { return name; }
    int getNumChannels() const noexcept { return (int) channels.size(); }

    //==============================================================================
    // One producing thread at a time, usually the audio thread. Nothing here locks or allocates.

    void pushSamples (const juce::AudioBuffer<float>&) noexcept;
    void pushChannel (const float* samples, int numSamples, int channel) noexcept;

    //==============================================================================
    // Any thread, the audio thread too.

    /** Levels only move while samples arrive, so a producer that stops asks for a reset. It takes effect shortly. */
    void resetChannel (int channel) noexcept;
    void resetLevels() noexcept;

    /** 0 and no clip for a channel out of range, or while no meter is attached. */
    virtual double getLevel (int channel, bool& clip) const;

    /** The mean of the channels' levels, in which a clip counts 0.1 more. */
    double getAverageLevel() const;

    /** Whether the meters hear of a channel leaving the floor. One that gets its levels elsewhere does not. */
    virtual bool announcesSound() const { return true; }

    //==============================================================================
    // Message thread.

    void addMeter (Meter*);
    void removeMeter (Meter*);

    /** When set, these shape the gain slider of every compact meter that attaches. */
    std::function<float (juce::Slider&)> thumbSizeHook;
    std::function<void (juce::Graphics&, bool, juce::Rectangle<float>&, bool, bool, bool, bool)> thumbPaintHook;

protected:
    /** Called for the first meter and after the last. A watcher that gets its levels elsewhere makes both do nothing.
     */
    virtual void activate();
    virtual void deactivate();

private:
    struct Channel;
    class CalcTread;

    /** Carries the news of sound from the calculating thread to the meters. */
    struct SoundAnnouncer : juce::AsyncUpdater
    {
        explicit SoundAnnouncer (LevelWatcher& w) : watcher (w) {}
        ~SoundAnnouncer() override { cancelPendingUpdate(); }
        void handleAsyncUpdate() override;
        LevelWatcher& watcher;
    };

    Channel* getActiveChannel (int index) const noexcept;

    const juce::String name;
    std::vector<std::unique_ptr<Channel>> channels;
    std::atomic<bool> active { false }, resetDone { false };
    juce::Array<Meter*> meters;
    SoundAnnouncer soundAnnouncer { *this };
    std::optional<juce::SharedResourcePointer<CalcTread>> calcThread;

    JUCE_DECLARE_NON_COPYABLE (LevelWatcher)
};

} // namespace cmn
