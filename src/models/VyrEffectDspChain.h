#pragma once

#include "models/Crossfade.h"
#include "models/HandOver.h"
#include "models/ParameterRamp.h"
#include "models/VyrEffectDsp.h"

namespace vyr
{

/** The base of the mono models that are a list of stages. When a parameter changes the structure, the model
    builds a new list, which is prepared on the model's own thread and then faded in.

    A subclass must give the outputGain ramp a target, or it stays silent.
*/
class VyrEffectDspChain : public VyrEffectDsp
{
public:
    /** One mono stage. It is prepared off the audio thread before it first processes. */
    class Dsp
    {
    public:
        explicit Dsp (VyrEffectDspChain& ownerModel, double stageLevel = 1.0) : owner (ownerModel), level (stageLevel)
        {
        }
        virtual ~Dsp() = default;

        /** Clears the signal state. The chain never calls this; a stage with state does, from prepare(). */
        virtual void reset() {}
        virtual void prepare (double sampleRate, int blockSize) = 0;

        /** The output may be the input. */
        virtual void process (const juce::MidiBuffer&, const float* input, float* output, int numSamples) = 0;

    protected:
        VyrEffectDspChain& owner;
        const double level;
    };

    class DspEq;        // models/DspEq.h
    class DspConvolver; // models/DspConvolver.h

    /** In processing order, without empty entries. An empty list passes the signal through. */
    using StageList = std::vector<std::shared_ptr<Dsp>>;

    explicit VyrEffectDspChain (double initialSampleRate);
    ~VyrEffectDspChain() override;

    EffectTypeId getTypeId() const override { return EffectTypeId::effectDspChain; }
    void setParameter (int, float) override {}

    /** The list last given to updateFilterChain() plays from the next block on, without a fade. */
    void prepare (double newSampleRate, int newBlockSize) override;
    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) override;

    /** From the thread that sets parameters: whether new stages have yet to be handed to the audio thread. */
    bool isUpdating() const { return pool != nullptr && pool->getNumJobs() > 0; }

    /** Index of the ramp that scales the output. The ramps below it are the subclass's own. */
    static constexpr size_t outputGain = 6;

    /** The model sets their targets and its stages read them. */
    std::array<ParameterRamp, outputGain + 1> ramps;

protected:
    /** From the thread that sets parameters. With useJob, a prepared model fades to the new stages, dropping any
        list that still waits. Without it they replace the list at once, which is only allowed while no audio
        runs. Before the first prepare() the stages are simply kept. They must be new, not those that are playing. */
    void updateFilterChain (StageList stages, bool useJob);

    /** Returns when no stage is being prepared in the background. A subclass whose stages read its members in
        Dsp::prepare() calls this from its destructor. */
    void stopUpdates();

private:
    class UpdateFilterChainJob;

    void installLatestStages();

    StageList latestStages;
    HandOver<StageList> handOver;
    Crossfade crossfade;
    std::vector<float> previousOutput;
    bool prepared = false;

    /** Made on first use: most models never change their structure while they play. */
    std::unique_ptr<juce::ThreadPool> pool;
};

} // namespace vyr
