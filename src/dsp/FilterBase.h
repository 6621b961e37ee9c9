#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace cmn
{

/** A self-contained stereo effect block with numbered integer parameters and numbered presets.

    A block is built for one sample rate. After that nothing allocates, so the audio thread may set
    parameters between blocks; one thread at a time.
*/
class FilterBase
{
public:
    /** The top of most parameters' range, and what 1.0 means in the normalised view. */
    static constexpr int fullScale = 127;

    enum class RightInput
    {
        secondChannel,
        firstChannel
    };

    virtual ~FilterBase() = default;

    /** Retimes the parameter ramps. The filters stay tuned to the rate that the block was built for. */
    virtual void setSampleRate (float) = 0;

    virtual void reset() = 0;

    /** The right input and output may be null. The outputs may be the inputs. */
    virtual void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                          int count) noexcept = 0;

    /** Processes a buffer of one or two channels in place, and leaves any other alone. */
    void processBuffer (juce::AudioBuffer<float>&, RightInput = RightInput::secondChannel) noexcept;

    /** A parameter that does not exist reads as 0. */
    virtual void setParameter (int index, int value) = 0;
    virtual int getParameter (int index) const = 0;

    void setParameterNormalised (int index, float value);
    float getParameterNormalised (int index) const;

    /** Does nothing for an unknown preset, or for the one loaded last even if it has been edited since. */
    virtual void loadPreset (int number) = 0;

protected:
    static constexpr double driveRampSeconds = 0.05;

    static constexpr float toFraction (int value) noexcept { return static_cast<float> (value) / fullScale; }

    /** Sets the parameters from one row of a table, in order. Returns false if there was nothing to do. */
    template <size_t numPresets, size_t numValues>
    bool applyPreset (const int (&presets)[numPresets][numValues], int number)
    {
        if (number == currentPreset || ! juce::isPositiveAndBelow (number, numPresets))
            return false;

        for (size_t index = 0; index < numValues; ++index)
            setParameter (static_cast<int> (index), presets[number][index]);

        currentPreset = number;
        return true;
    }

private:
    int currentPreset = -1;
};

} // namespace cmn
