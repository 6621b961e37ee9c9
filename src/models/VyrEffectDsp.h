#pragma once

#include "models/BiquadCoeffs.h"
#include "models/EffectTypeId.h"
#include "models/ParamDefRow.h"
#include "models/VyrNamedMemBlock.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>
#include <span>

namespace vyr
{

/** The base of every effect model: channel layout, parameter table and values, and common filter designs.

    A model's constructor sets up its own members and then calls setParameterTable(). It is prepared before it
    plays, and never while it plays. process() runs on the audio thread; one other thread may set parameters
    meanwhile, so a model must tolerate a change at any time (see ParameterRamp).

    For an index outside the table, getters return 0 and setters do nothing.
*/
class VyrEffectDsp
{
public:
    explicit VyrEffectDsp (double initialSampleRate);
    virtual ~VyrEffectDsp() = default;

    virtual EffectTypeId getTypeId() const = 0;

    /** The model takes the new plain value of a parameter and recomputes what depends on it. */
    virtual void setParameter (int index, float value) = 0;

    /** Stores the block size and calls setSampleRate(). An override calls this first. */
    virtual void prepare (double newSampleRate, int newBlockSize);

    /** Audio thread; at most blockSize samples. The inputs are left, right and the untouched mono input of the
        whole chain; the outputs are left and right, and may be the same arrays as the inputs. */
    virtual void process (const juce::MidiBuffer& midi, const float* const* inputs, float* const* outputs,
                          int numSamples) = 0;

    virtual void setSampleRate (float newSampleRate) { sampleRate = newSampleRate; }

    /** Whether the audio thread may move the parameter itself, through setParameterOnAudioThread(). */
    virtual bool takesValuesOnAudioThread (int) const noexcept { return false; }

    /** Audio thread, between blocks: a plain value as setParameter() takes it, for a parameter that it takes there.
        It bypasses the stored values, which stay those that the other thread set. */
    virtual void setParameterOnAudioThread (int, float) noexcept {}

    /** Sets a parameter from the step that a preset stores. The step is not clamped. */
    virtual void setCurrentStep (int index, int step);
    virtual int getCurrentStep (int index) const;

    /** Attaches a block, or none, to a data parameter. */
    virtual void setParameterData (int index, SharedMemBlock block);
    SharedMemBlock getParameterData (int index = 0) const;

    int getNumInputs() const noexcept { return numInputs; }
    int getNumOutputs() const noexcept { return numOutputs; }
    float getSampleRate() const noexcept { return sampleRate; }

    int getNumParameters() const noexcept { return static_cast<int> (paramTable.size()); }
    std::span<const ParamDefRow> getParameterTable() const noexcept { return paramTable; }
    float getParameterMin (int index) const noexcept { return getRow (index).minValue; }
    float getParameterMax (int index) const noexcept { return getRow (index).maxValue; }
    float getParameterStep (int index) const noexcept { return getRow (index).step; }
    float getParameterDefault (int index) const noexcept { return getRow (index).defaultValue; }
    float getParameterRange (int index) const noexcept { return getParameterMax (index) - getParameterMin (index); }

    /** The highest step: 100 for 0..100 in steps of 1. */
    int getNumSteps (int index) const noexcept;

    /** Maps a plain value to 0..1, clamping it to the row's range. */
    float normaliseParameter (int index, float value) const noexcept;

    /** Stores a plain value, or a position 0..1 in the row's range, and hands it to setParameter(). */
    void setParameterValue (int index, float value, bool isNormalised);
    float getParameterValue (int index) const noexcept;

    /** A second value a row, which only the model writes: as a rule the normalised value it last applied. */
    void setNormalisedParameter (int index, float value) noexcept;
    float getNormalisedParameter (int index) const noexcept;

    /** The bits of a value slot, where a data parameter keeps the hash of its block. */
    void setParameterRawValue (int index, std::int32_t bits) noexcept;
    std::int32_t getParameterRawValue (int index) const noexcept;

    // Filter designs for the current sample rate. Frequencies are in Hz.

    BiquadCoeffs calcPeakCoeffs (float frequency, float gainDb, float q) const noexcept;

    /** First-order high shelves whose transition starts (low corner) or ends (high corner) at the frequency. */
    BiquadCoeffs calcHighShelfLowCorner (float frequency, float gainDb) const noexcept;
    BiquadCoeffs calcHighShelfHighCorner (float frequency, float gainDb) const noexcept;

    /** The low-corner shelf in two parts, for a model that keeps the part that a knob leaves alone: the corner, which
        takes a sine and a cosine, and the gain in decibels, which takes a power. */
    struct ShelfCorner
    {
        double root;
    };

    struct ShelfGain
    {
        double factor;
        bool cuts;
    };

    ShelfCorner calcShelfCorner (float frequency) const noexcept;
    static ShelfGain calcShelfGain (float gainDb) noexcept;
    static BiquadCoeffs calcHighShelfLowCorner (ShelfCorner, ShelfGain) noexcept;

    /** The same designs for a stage that runs at another rate. */
    static BiquadCoeffs calcPeakCoeffs (float frequency, float gainDb, float q, double rate) noexcept;
    static BiquadCoeffs calcHighShelfLowCorner (float frequency, float gainDb, double rate) noexcept;
    static BiquadCoeffs calcHighShelfHighCorner (float frequency, float gainDb, double rate) noexcept;

    BiquadCoeffs calcLowShelf (float frequency, float gainDb) const noexcept;

    /** A resonance with a single zero, at 0 Hz. */
    BiquadCoeffs calcBandPassCoeffs (float frequency, float q) const noexcept;
    BiquadCoeffs calcOnePoleLowPass (float frequency) const noexcept;
    BiquadCoeffs calcOnePoleHighPass (float frequency) const noexcept;

    /** The factor a sample by which a value falls 60 dB in the given time. */
    float calcDecayCoefficient (float milliseconds) const noexcept;

protected:
    /** Bytes at the start of every state block: the vector constants and the common runtime area. */
    static constexpr size_t sharedStateSize = 516;

    /** The bytes of an embedded resource; none for an invalid id. */
    static juce::MemoryBlock loadResource (int resourceId);

    /** Builds a state block of stateSize bytes: the shared tables, the model's own data, then zeros. */
    void initStateBlock (size_t stateSize, const juce::MemoryBlock& ownData = {});

    /** Installs a table that outlives the model and applies every default through setParameter(). */
    void setParameterTable (std::span<const ParamDefRow> rows);

    /** With one input the model is fed the mono mix; with one output its left channel goes to both sides. */
    int numInputs = 1;
    int numOutputs = 1;

    float sampleRate;
    int blockSize = 0;

    /** 60 dB in 40 ms at the rate of construction; set by initStateBlock(). */
    float decayCoefficient = 0.0f;

    /** True while the base applies a default, a step or a value. */
    bool internalChange = false;

    /** The state block from the end of the shared tables on. */
    std::span<float> modelData;

private:
    bool hasParameter (int index) const noexcept { return juce::isPositiveAndBelow (index, getNumParameters()); }
    const ParamDefRow& getRow (int index) const noexcept;

    std::span<const ParamDefRow> paramTable;
    std::vector<float> values;
    std::vector<float> normalisedValues;
    std::vector<float> stateBlock;
    std::map<int, SharedMemBlock> dataParams;

    JUCE_DECLARE_NON_COPYABLE (VyrEffectDsp)
};

} // namespace vyr
