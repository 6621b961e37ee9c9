#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace cmn
{

/** One band of a parametric equaliser: a biquad for each of two channels.

    Any settings give a stable filter, and changing them keeps the filters' state. Gains are linear
    factors. There is no lock: the owner keeps changes and processing apart.
*/
class EQBand
{
public:
    /** The numbers are stored in settings files. Any other number acts as allPass. */
    enum class Type
    {
        lowPass = 1,
        highPass = 2,
        bandPass = 3,
        notch = 4,
        allPass = 5,
        lowShelf = 6,
        highShelf = 7,
        peak = 8
    };

    static constexpr int numChannels = 2;
    static constexpr double defaultQ = 0.7071;
    static constexpr double defaultSampleRate = 44100.0;

    /** A flat peak in the middle of the span, in Hz, that the band covers in the editor. */
    explicit EQBand (double rangeLow = 20.0, double rangeHigh = 20000.0);

    /** A band whose span is just its own frequency. -100 dB and less is a gain of 0. */
    static EQBand at (Type, double sampleRate, double frequency, double q, double gainDb);

    void setType (Type);
    void setQ (double);
    void setGain (double);
    void setFrequencyAndGain (double newFrequency, double newGain);
    void setSampleRate (double);
    void setParameters (Type, double newSampleRate, double newFrequency, double newQ, double newGain);

    Type getType() const noexcept { return type; }
    double getFrequency() const noexcept { return frequency; }
    double getQ() const noexcept { return q; }
    double getGain() const noexcept { return gain; }
    double getRangeLow() const noexcept { return rangeLow; }
    double getRangeHigh() const noexcept { return rangeHigh; }

    /** What the band does to the sound. Only shelves and peaks heed their gain. */
    double getMagnitude (double atFrequency) const noexcept;

    /** The curve that the editor draws, which follows the gain for every type. */
    double getMagnitudeWithGain (double atFrequency) const noexcept;

    void process (int channel, float* samples, int count) noexcept;

    /** Write and read the attributes of a "band" element. The span and the rate are not among them. */
    void saveState (juce::XmlElement&) const;
    void loadState (const juce::XmlElement&);

private:
    void updateCoefficients();

    Type type = Type::peak;
    double rangeLow, rangeHigh, frequency;
    double sampleRate = defaultSampleRate, q = defaultQ, gain = 1.0;

    juce::IIRCoefficients coefficients;
    std::array<juce::SingleThreadedIIRFilter, numChannels> filters;
};

} // namespace cmn
