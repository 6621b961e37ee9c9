#pragma once

#include "dsp/CascadeFilter.h"
#include "dsp/FilterBase.h"
#include "dsp/WaveShaper.h"

namespace cmn
{

/** A drive stage with a choice of curves: pre-gain, a band limit before or after the waveshaper, a
    sub-octave, then cross-mix, level and balance. It has six presets and starts with number 2.
*/
class FilterOverdrive final : public FilterBase
{
public:
    enum Parameter
    {
        resetSwitch, // 0 resets the filters
        balance,     // 127 is all left
        channelMix,  // 127 swaps the channels
        drive,
        level,             // -40 to +20 dB
        curve,             // a ShaperCurve
        invert,            // a switch
        lowPassFrequency,  // Hz
        highPassFrequency, // Hz
        stereo,            // a switch; when off, the sum of the inputs is shaped
        filtersFirst,      // a switch
        subOctaveMix = 12,
        numParameters
    };

    explicit FilterOverdrive (float sampleRate);

    void setSampleRate (float) override;
    void reset() override;
    void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                  int count) noexcept override;
    void setParameter (int index, int value) override;
    int getParameter (int index) const override;
    void loadPreset (int number) override;

private:
    struct Channel
    {
        explicit Channel (float sampleRate);

        float subOctave (float x) noexcept;

        CascadeFilter lowPass, highPass, subOctaveLowPass, outputHighPass;
        WaveShaper shaper;
        juce::SmoothedValue<float> driveRamp;
        float previous = -1.0f, subOctaveSign = 1.0f;
    };

    void distort (Channel&, float* samples, int count) noexcept;
    void mixOutputs (float* outLeft, float* outRight, int count) noexcept;

    std::array<int, numParameters> values {};
    Channel left, right;
};

} // namespace cmn
