#pragma once

#include "dsp/EQBand.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <vector>

namespace cmn
{

/** The stereo parametric equaliser of the practice tools, with an on/off switch and an output gain.

    The audio thread calls process, and any thread setSampleRate; the rest belongs to the message thread.
    They share a lock that nobody holds for longer than it takes to retune the bands. Gains are in dB,
    and a band's index must exist.
*/
class MultiBandEQ : private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The bands have been replaced, perhaps by a different number of them. */
        virtual void bandsReset (MultiBandEQ*) {}

        /** Comes once, 250 ms after the last of a burst of changes. */
        virtual void bandsChanged (MultiBandEQ*) {}
    };

    /** The only layout there is so far. It has ten bands when asked for ten, and otherwise six. */
    static constexpr int standardLayout = 1;

    /** A count of 0 leaves the equaliser empty, for addBand. */
    explicit MultiBandEQ (int bandCount);
    ~MultiBandEQ() override;

    void setSampleRate (double);
    double getSampleRate() const;

    /** Filters the first two channels in place. */
    void process (juce::AudioBuffer<float>&) noexcept;

    void setActive (bool shouldBeActive) noexcept { active = shouldBeActive; }
    bool isActive() const noexcept { return active; }

    /** At most +40 dB. Ramps over 50 ms while the equaliser is running. */
    void setOutputGainDb (float);
    float getOutputGainDb() const;

    void addBand (EQBand::Type, float frequency, float q, float gainDb);

    /** Returns to flat bands and no output gain. A count of 0 keeps the present number. */
    void resetBands (int layout, int count, bool notify);

    int getNumBands() const;
    float getMinFrequency() const noexcept { return minFrequency; }

    /** How far up or down the editor and a stored state may take a band. */
    static constexpr float getGainLimitDb() noexcept { return 24.0f; }

    EQBand::Type getBandType (int index) const;
    double getBandFrequency (int index) const;
    double getBandQ (int index) const;
    double getBandGainDb (int index) const;
    juce::Range<double> getBandRange (int index) const;

    /** EQBand::getMagnitudeWithGain and EQBand::getMagnitude. */
    double getBandMagnitude (int index, double frequency) const;
    double getBandResponse (int index, double frequency) const;

    void setBandType (int index, EQBand::Type);
    void setBandQ (int index, double q);
    void setBandGain (int index, double gainDb);
    void setBandFrequencyAndGain (int index, double frequency, double gainDb);

    void addListener (Listener*);
    void removeListener (Listener*);

    /** Appends an "eq_fx" element to the parent. */
    void saveState (juce::XmlElement& parent) const;

    /** Reads the parent's first "eq_fx" element; without one, resets the bands. */
    void loadState (const juce::XmlElement& parent);

private:
    template <typename Getter, typename... Arguments>
    auto readBand (int index, Getter, Arguments...) const;

    double getBandGain (int index) const;
    void changeBand (int index, EQBand::Type, double frequency, double q, double gain);
    void replaceBands (std::vector<EQBand>);
    void notifyReset();
    void timerCallback() override;

    std::atomic<bool> active { true };
    float minFrequency = 20.0f;
    juce::ListenerList<Listener> listeners;

    // A change to the bands takes both locks, in this order. So reading their settings, which the editor does for every
    // point of its curve, needs only the first and never holds up the audio thread, which takes only the second.
    juce::CriticalSection settingsLock, bandLock;
    std::vector<EQBand> bands;
    juce::SmoothedValue<float> outputGain { 1.0f };
    double sampleRate = EQBand::defaultSampleRate;
};

} // namespace cmn
